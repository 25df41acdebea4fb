/*
 * Loads a garment, attaches it to the body or to a single bone, and applies or undoes its effects
 * on the rest of the avatar. `OnAdd` has to finish first, because the steps of `PutOn` work on the
 * model it stores. Hair and hat depend on each other: hair looks for a hat when it takes the
 * head's shapes, and a hat that does not hide the hair asks it to do so again. The shape weights
 * live on the head and are copied from there to the worn skins.
 */
#include "avatar/model/items/cloth_item.h"

#include "avatar/model/actor_tools.h"
#include "avatar/model/avatar.h"
#include "avatar/model/dressup_const.h"
#include "base/numbers.h"
#include "catalog/pavra_schema.pb.h"
#include "catalog/schema.pb.h"
#include "catalog/schema_tool.h"
#include "services/assets/res_load_result.h"

namespace diorama {
namespace {

using namespace DressupConst;
using engine::ShadowCastingMode;

constexpr float kFullWeight = 100;

/// The pose in the row of a hand or foot table that `id` spells, if there is one.
template <class Table>
std::optional<BodyHandBonePose_ExtInfo> FindPose(std::string_view id) {
    const auto number = ParseNumber<int>(id);
    // An id that does not parse is treated like one without a row, and the callers then leave the
    // limb as it is.
    const auto* row = number ? SchemaTool::GetTableItem<Table, int>(*number) : nullptr;
    if (!row) return std::nullopt;
    return BodyHandBonePose::Parse(row->bonedata()).ext_info;
}

std::string_view ColorTagOf(int slotTypeId) {
    switch (slotTypeId) {
        case BodyParts::Hair: return HairColorTag;
        case BodyParts::Eye: return EyeColorTag;
        case BodyParts::Eyebrow: return EyeBrowColorTag;
        // The empty tag tells `SetColor` that this slot takes no colour from the avatar.
        default: return {};
    }
}

}  // namespace

ClothItem::ClothItem(std::string assetId, Avatar& avatar, const ::Asset::Cloth& data)
    : DressUpItemBase(std::move(assetId), avatar), data_(data) {}

Task<> ClothItem::OnAdd() {
    const auto asset = co_await LoadAsset();
    // The avatar may have gone during the wait, and `Body` and `Owner` below dereference it.
    if (IsUnLoaded()) co_return;
    if (asset && asset->HasCompatibilityError()) {
        Body().ShowUpdateTip();
        // Leaves before any model is made, so an incompatible asset never reaches the body.
        co_return Owner().UnLoad({AssetId()});
    }

    const std::string& boneName = data_.bone_joint_name();
    // An empty bone name marks a model skinned to the whole body; a name that the body lacks is an
    // error.
    const Ref<Node> parent = boneName.empty() ? Body().Holder() : Body().GetBone(boneName);
    if (!parent) throw Error("the body has no bone \"{}\"", boneName);
    model_.root = asset ? asset->GetDefaultInstance(parent) : nullptr;
    if (!model_.root) throw Error("it has no model");

    if (boneName.empty()) {
        // A skinned model has its bones bound to the body's, while one hung on a bone needs only
        // to be its child to follow it.
        model_ = Bind(model_.root);
    } else {
        Prepare(model_.root, parent);
    }
}

void ClothItem::PutOn() {
    if (Slot().HidesHair()) ShowHair(false);
    SetHandShape();
    SetFootsShape();
    // Comes before `SetBsFormHead`, which copies the head's shapes to the model; the other way
    // round, the copy would miss the weight set here. In a `HairItem` that next call runs the
    // override, which also deals with a hat.
    SetHeadBs(true);
    SetBsFormHead();
    SetColor();
    SetShadow();
    SetLod(model_.root);
    if (Slot().Id() == BodyParts::TouMing) ShowHead(false);
}

void ClothItem::TakeOff() {
    if (Slot().Id() == BodyParts::TouMing) return ShowHead(true);
    if (Slot().HidesHair()) ShowHair(true);
    // Reset only when this row names a pose, so that taking off an item without one does not
    // disturb the hand.
    if (!data_.hand_hold_params().empty() && Hand()) Hand()->SetDefaultShape();
    for (auto* foot : {&Body().FootLeft, &Body().FootRight}) {
        if (!data_.foot_type().empty() && *foot) (*foot)->SetDefaultShape();
    }
    SetHeadBs(false);
}

void ClothItem::ShowHair(bool show) {
    if (const auto hair = Owner().GetHair()) hair->Model().SetActive(show);
}

void ClothItem::ShowHead(bool show) {
    GetHead().ShowOrHideHeadSMR(show);
    // The teeth are a separate model and have to be hidden and shown along with the head.
    Body().tooth.ShowOrHideHeadSMR(show);
}

std::optional<HandOrFootShape>& ClothItem::Hand() const {
    // A capital L anywhere in the bone name picks the left hand; every other name, an empty one
    // included, picks the right.
    return Contains(data_.bone_joint_name(), "L") ? Body().HandLeft : Body().HandRight;
}

void ClothItem::SetHandShape() {
    const auto pose = FindPose<cfg::TbHandTypeData>(data_.hand_hold_params());
    if (pose && Hand()) Hand()->SetShapeData(pose->handBone.Mapping());
}

void ClothItem::SetFootsShape() {
    const auto pose = FindPose<cfg::TbFootTypeData>(data_.foot_type());
    if (!pose) return;
    const BonePoseMap bones = pose->footShapeBones.Mapping();
    for (auto* foot : {&Body().FootLeft, &Body().FootRight}) {
        if (*foot) (*foot)->SetShapeData(bones);
    }
}

void ClothItem::SetHeadBs(bool worn) {
    if (data_.head_bs_vname().empty()) return;
    // Taking the item off drives the shape back to 0, not to the weight it had before.
    const float weight = worn ? ActorHelper::HeadBsWeight(data_) : 0;
    GetHead().SetBlendShape(data_.head_bs_vname(), weight);
}

void ClothItem::SetBsFormHead() {
    if (data_.need_head_bs()) GetHead().ApplyBlendShape(model_.FirstSkin());
}

void ClothItem::SetColor() {
    const std::string_view tag = ColorTagOf(data_.slots_type_id());
    // Without a tag or a stored colour, the model keeps the colours it came with.
    if (const ColorInfo* pair = tag.empty() ? nullptr : Owner().GetItemColorInfo(tag)) {
        ColorHelper::SetColor(model_.root, *pair, Owner().QxModel(), data_.is_normal_on_qxmodel());
    }
}

void ClothItem::SetShadow() {
    const cfg::SlotType* slot = Slot().slotType;
    // The avatar's shadow setting selects which of the two columns counts, and 0 in that column
    // means that the item casts. A slot without a row casts nothing.
    const bool casts =
        slot && (Body().IsShowShadow() ? slot->isshadowoffa() : slot->isshadowoffb()) == 0;
    for (const auto& renderer : model_.root->GetComponentsInChildren<engine::Renderer>()) {
        ShadowCastingMode& mode = renderer->shadowCastingMode;
        // Renderers in any other mode keep it.
        if (mode != ShadowCastingMode::On && mode != ShadowCastingMode::Off) continue;
        mode = casts ? ShadowCastingMode::On : ShadowCastingMode::Off;
    }
}

void HairItem::SetBsFormHead() {
    if (!Data().need_head_bs()) return;
    // Runs first, so that the hat weights below are set after the head's shapes have been copied
    // and are not overwritten by them.
    ClothItem::SetBsFormHead();
    if (!Owner().GetHat()) return ResetHairBlendShape();

    Head::SetBlendShape(model_.FirstSkin(), HAIR_BS_HAT, kFullWeight);
    // The second shape is added to the first, and only while the head's own big shape has a weight
    // above 0.
    if (GetHead().GetBlendShapeValue(HEAD_BS_MOD_BIG) > 0) {
        Head::SetBlendShape(model_.FirstSkin(), HAIR_BS_BIG_HAT, kFullWeight);
    }
}

void HairItem::ResetHairBlendShape() {
    Head::SetBlendShape(model_.FirstSkin(), HAIR_BS_HAT, 0);
    Head::SetBlendShape(model_.FirstSkin(), HAIR_BS_BIG_HAT, 0);
}

void HatItem::PutOn() {
    SetHair(true);
    SetHeadBs(true);
    SetBsFormHead();
    SetShadow();
    SetLod(model_.root);
}

void HatItem::TakeOff() {
    SetHair(false);
    SetHeadBs(false);
}

void HatItem::SetHair(bool isTake) {
    const auto hair = Owner().GetHair();
    if (!hair) return;
    if (Slot().HidesHair()) {
        // A hat that hides the hair switches the whole model off and leaves its blend shapes
        // untouched.
        hair->Model().SetActive(!isTake);
    } else if (isTake) {
        hair->SetBsFormHead();
    } else {
        // Flattens nothing and clears both hat shapes directly, without asking whether the avatar
        // still has a hat.
        hair->ResetHairBlendShape();
    }
}

}  // namespace diorama
