/*
 * Turns the lists of assets and colours that an actor hands over into loaded, worn and painted
 * items. UpdateAsset and UpdateColor only store what is wanted and set a flag; Update, run each
 * frame once Init has finished, starts a Refresh when the actor has no change running. Refresh
 * loads the new items, swaps them for the old ones, tells the actor, and then paints. The avatar
 * can be destroyed at any wait, so code that resumes checks destoryed_ before it touches the
 * scene.
 */
#include "avatar/model/avatar.h"

#include <algorithm>

#include "avatar/animation/animation_mgr.h"
#include "avatar/model/avatar_shader_constants.h"
#include "avatar/model/dressup_const.h"
#include "avatar/model/items/cloth_item.h"
#include "avatar/model/items/face_items.h"
#include "avatar/model/items/item_factory.h"
#include "base/log.h"
#include "base/numbers.h"
#include "base/random.h"
#include "catalog/pavra_schema.pb.h"
#include "engine/physics/colliders.h"
#include "kit/layer_utility.h"
#include "kit/lifecycle_monitor.h"
#include "services/assets/service_asset_mgr.h"
#include "services/users/init_actor_data_component.h"

namespace diorama {
namespace {

using engine::Node;

constexpr float kStencilValue = 150;
constexpr float kColliderHeight = 2.18309f;
constexpr Vector3 kColliderCenter{-0.003014505f, 1.007331f, -0.009502888f};
constexpr int kMustacheLayer = 5;

bool Lists(const AssetIds& ids, const std::string& id) {
    return std::ranges::find(ids, id) != ids.end();
}

/// "12" is that angle, and "10,20" one of its bounds or, for type 2, any between them.
float GetAngle(const ::Asset::StatusAnimationZorSpaceInfo& info) {
    // A part that is no number counts as 0. "10,20" gives 10 or 20 with even odds, or a value
    // between them for type 2. "20,10" has its bounds the wrong way round and gives the default
    // angle.
    const auto parts = Split(info.idea_direction(), ',');
    const float min = ParseNumber<float>(parts[0]).value_or(0);
    if (parts.size() == 1) return min;

    const float max = ParseNumber<float>(parts[1]).value_or(0);
    if (max < min) return Avatar::AvatarDefaultDegree;
    if (max == min) return min;
    if (info.idea_type() == 2) return Random::Shared().Range(min, max);
    return Random::Shared().Range(0, 100) < 50 ? min : max;
}

float YawOf(const ::Asset::Status& status, int animIndex) {
    const auto& pools = status.status_animation();
    if (pools.empty()) return Avatar::AvatarDefaultDegree;
    // FloorMod also wraps negative indexes: with three pools, 3 gives pool 0 and -1 gives pool 2.
    // Only the first animation of the pool is asked for its direction.
    const auto& pool = pools[FloorMod(animIndex, pools.size())].animation_list();
    if (pool.empty() || !pool[0].has_zor_space_info()) return Avatar::AvatarDefaultDegree;
    return GetAngle(pool[0].zor_space_info());
}

float CheckAndCompareValue(std::string_view text, float value) {
    // Text without a number leaves the value as it is, since the value is then compared with
    // itself.
    return std::min(value, ParseNumber<float>(text).value_or(value));
}

}  // namespace

Avatar::Avatar(const Ref<Actor>& actor)
    : actor_(actor), root_(Node::Create("Actor_" + actor->UserId())) {
    root_->SetEulerAngles({0, -180, 0});
    const Ref<Node> holder = Node::Create("Child", root_);
    body_ = New<AvatarBody>(*this, holder);

    const auto monitor = GetLifecycleMonitor(root_);
    monitor->Updated += {this, &Avatar::Update};
    monitor->LateUpdated += {this, &Avatar::LateUpdate};
    // The handler holds both the actor and this avatar, so they live as long as the root does,
    // although actor_ itself is weak.
    monitor->Destroyed += [actor, self = Ref(this)] { self->OnDestroyed(); };

    // Stays inactive until the first change has ended, so that no half-dressed body is seen.
    holder->SetActive(false);
    SetLayer(root_);
}

Task<> Avatar::Init() {
    co_await body_->Init();
    if (destoryed_) co_return;
    ResetAnim();
    // Set last, because it lets Update and LateUpdate use the body, the head and the player.
    isReady_ = true;
}

void Avatar::ResetAnim() {
    // The old player is disposed of before its successor is made. After destruction there is no
    // root, and the player stays null.
    if (const auto old = std::exchange(player_, nullptr)) old->Dispose();
    if (!root_) return;
    player_ = OrmAnimationMgr::Instance()->CreateAvatarAnimationWrap(
        std::to_string(root_->InstanceId()), this);
}

void Avatar::Destory() {
    // Kept in a local, because OnDestroyed clears root_.
    const Ref<Node> root = root_;
    OnDestroyed();
    if (root) root->Destroy();
}

void Avatar::OnDestroyed() {
    // This is reached from Destory and from the root's monitor, and only the first call does the
    // work.
    if (std::exchange(destoryed_, true)) return;
    if (const auto player = std::exchange(player_, nullptr)) player->Dispose();
    body_->Destroy();
    dressUpItems_.clear();
    // Tokens still waiting are dropped without being reported to the actor.
    changeTaskToken_.clear();
    root_ = nullptr;
    actor_->AvatarWasDestroyed();
}

void Avatar::Update() {
    if (!isReady_ || destoryed_) return;
    // IsChanged holds back a second Refresh while one is running. Whatever is stored meanwhile
    // keeps its flag and is taken up in a later frame.
    if (IsSwitching() && actor_->IsChanged()) Refresh();
    // Refresh may already have run callbacks that destroyed the avatar, so the flag is read again.
    if (!destoryed_) body_->GetHead().Update();
}

void Avatar::LateUpdate() {
    if (isReady_ && !destoryed_) body_->LateUpdate();
}

// Changes of dress

void Avatar::UpdateAsset(AssetIds assetIds, Any token) {
    if (destoryed_) return;
    // A newer list replaces one that has not started, but tokens add up: if two lists come before
    // the next frame, only the second is shown and both tokens end with it.
    isChange_ = true;
    assetIdsCache_ = std::move(assetIds);
    if (!token.IsNull()) changeTaskToken_.push_back(std::move(token));
}

Task<> Avatar::Refresh() {
    // A strong reference for the length of the coroutine, since actor_ is weak.
    const Ref<Actor> actor = actor_;
    // Cleared before the wait, so that a list arriving during the load sets it again and is not
    // lost.
    if (std::exchange(isChange_, false)) {
        co_await ChangeDressup(std::move(assetIdsCache_));
        if (destoryed_) co_return;

        // An item that failed has left a gap, unless a newer list is about to fill it.
        AssetIds filled = WornAssetIds();
        actor->Data().CheckDefaultCloth(filled);
        // Runs only if the defaults added something: seven items left of eight, filled up to
        // eight, start one more change. That change is not repeated if its items fail too.
        if (!isChange_ && filled.size() > dressUpItems_.size()) {
            co_await ChangeDressup(std::move(filled));
        }
    }
    // Each finished change sets this flag, so new items are painted right after they are put on. A
    // change of colour alone comes straight here.
    if (!destoryed_ && std::exchange(isColorDirty_, false)) ChangeColor();
}

Task<> Avatar::ChangeDressup(AssetIds wanted) {
    actor_->DressupIsChanging();
    // Taken before the load, so that tokens arriving later belong to the next change.
    const Actor::Tokens tokens = std::exchange(changeTaskToken_, {});
    try {
        // With A and B worn and B and C wanted, A is to go, C is to come, and B is not touched.
        AssetIds del = WornAssetIds();
        std::erase_if(del, [&](const std::string& id) { return Lists(wanted, id); });

        AssetIds add;
        Items items;
        // An id listed twice is found in the map the second time and skipped, as is an id for
        // which the factory has no item.
        for (const std::string& id : wanted) {
            const auto item =
                dressUpItems_.contains(id) ? nullptr : ItemFactory::GetItem(id, *this);
            if (!item) continue;
            dressUpItems_[id] = item;
            add.push_back(id);
            items.push_back(item);
        }

        co_await Load(std::move(items));
        if (destoryed_) co_return;
        // The old items stay on until the new ones have loaded, so there is no bare moment. They
        // are taken off before the new ones go on, and removed last.
        TakeOff(del);
        PutOn(add);
        UnLoad(del);
        // Comes after UnLoad, so that removed clothes no longer clip the skin.
        RefreshBodyClipToShader();
    } catch (...) {
        Log::Exception();
    }
    // Runs after an error too, otherwise those waiting for this change would not be told that it
    // ended.
    if (!destoryed_) FinishChange(tokens);
}

Task<> Avatar::Load(Items dressups) {
    // Every asset is here before any item instantiates its own, so that they all arrive together.
    std::vector<Task<Ref<ResLoadResult>>> assets;
    for (const auto& item : dressups) {
        assets.push_back(ServiceAssetMgr::Instance()->GetAssetAndConfAsync(item->AssetId()));
    }
    for (const auto& asset : assets) {
        try {
            co_await asset;
        } catch (const Error&) {  // The item's own load meets the same failure, and reports it.
        }
    }
    if (destoryed_) co_return;

    std::vector<Task<>> loads;
    // All the items load side by side. LoadItem handles its own errors, so one bad item does not
    // end the change for the rest.
    for (const auto& item : dressups) loads.push_back(LoadItem(item));
    co_await WhenAll(std::move(loads));
}

Task<> Avatar::LoadItem(Ref<DressUpItemBase> item) {
    try {
        co_await item->OnAdd();
    } catch (...) {
        Log::Error("the dress item {} did not load: {}", item->AssetId(), DescribeError().message);
        // The item was entered in the map before its load, so it has to come out again. PutOn then
        // finds nothing under its id and skips it.
        UnLoad({item->AssetId()});
    }
}

void Avatar::FinishChange(const Actor::Tokens& tokens) {
    const Ref<Actor> actor = actor_;
    // Newly loaded pieces have not been painted yet, so Refresh goes on to ChangeColor.
    isColorDirty_ = true;
    Holder()->SetActive(true);
    if (!actor->IsCompleted()) actor->InitIsCompleted();
    actor->DressupIsChanged(tokens);
    // New pieces were loaded on the hidden layer, and this brings the whole tree to the root's
    // own. The root is checked because a callback may just have destroyed the avatar.
    if (root_) LayerUtility::SetLayer(root_, root_->Layer());
}

void Avatar::PutOn(const AssetIds& ids) {
    for (const std::string& id : ids) {
        // Guarded one by one, so that an item that throws does not keep the others from being put
        // on.
        if (const auto item = dressUpItems_.Get(id)) Guarded([&] { item->OnPutOn(); });
    }
}

void Avatar::TakeOff(const AssetIds& ids) {
    for (const std::string& id : ids) {
        if (const auto item = dressUpItems_.Get(id)) item->OnTakeoff();
    }
}

void Avatar::UnLoad(const AssetIds& ids) {
    for (const std::string& id : ids) {
        if (const auto item = dressUpItems_.Get(id)) item->OnRemove();
        dressUpItems_.erase(id);
    }
}

void Avatar::RefreshBodyClipToShader() {
    BodyClipData clip;
    for (const auto& cloth : ItemsOf<ClothItem>()) {
        const ::Asset::Cloth& row = cloth->Data();
        // Each region takes the lowest threshold of all the clothes: 0.4 and 0.2 give 0.2, if the
        // starting value is not lower still.
        clip.foots = CheckAndCompareValue(row.foot_thres(), clip.foots);
        clip.legs = CheckAndCompareValue(row.legwaist_thres(), clip.legs);
        clip.body = CheckAndCompareValue(row.body_thres(), clip.body);
        clip.arms = CheckAndCompareValue(row.arm_thres(), clip.arms);
        clip.hands = CheckAndCompareValue(row.hand_thres(), clip.hands);
    }
    body_->SetSkinClipToShader(clip);
}

// Colours

void Avatar::UpdateColor(std::vector<ColorInfo> colorProperties, int qxModel) {
    colorProperties_ = std::move(colorProperties);
    qxModel_ = qxModel;
    isColorDirty_ = true;
}

void Avatar::ChangeColor() {
    try {
        // Defaults go first and the record's colours after them. Only pairs that were really
        // applied are remembered for GetItemColorInfo.
        for (const ColorInfo& pair : DefaultColorsLeftOut()) {
            if (ApplyColor(pair)) colorDatas_[pair.firstColor->tag] = pair;
        }
        for (const ColorInfo& pair : colorProperties_) {
            if (pair.firstColor && ApplyColor(pair)) colorDatas_[pair.firstColor->tag] = pair;
        }
    } catch (const Error&) {  // A malformed key ends the pass, and the rest keep their colours.
    }
}

// Materials keep what was last painted on them, and a pooled avatar has been painted in the
// default look, so a colour that the record leaves out is the default look's, as it is when the
// user's dress data is completed: whether the avatar is new or has worn someone else's dress, it
// shows the same. The record itself is left as it came.
std::vector<ColorInfo> Avatar::DefaultColorsLeftOut() const {
    const bool isBoy = actor_->Sex() == kBoySex;
    const auto defaults = InitActorDataComponent::GetDefaultDressupInfoClass(isBoy).property_list;
    std::vector<ColorInfo> leftOut;
    for (const ColorProperty& color : defaults->color_info) {
        // A pair without a first colour does not count as set. If the record names only skin and
        // hair, every other default colour is returned.
        const bool set = std::ranges::any_of(colorProperties_, [&](const ColorInfo& pair) {
            return pair.firstColor && pair.firstColor->tag == color.tag;
        });
        if (!set) leftOut.push_back({color, std::nullopt});
    }
    return leftOut;
}

bool Avatar::ApplyColor(const ColorInfo& pair) {
    // The first colour must be present; ChangeColor checks that for the record's pairs.
    const ColorProperty& color = *pair.firstColor;
    Head& head = body_->GetHead();
    if (color.tag == DressupConst::EyeColorTag) {
        ColorHelper::SetColor(GetItemFormSlotId(BodyParts::Eye), color);
    } else if (color.tag == DressupConst::EyeBrowColorTag) {
        ColorHelper::SetColor(GetItemFormSlotId(BodyParts::Eyebrow), color);
    } else if (color.tag == DressupConst::MustacheColorTag) {
        const Ref<StickerConfig>& mustache = head.CurrentStickers[kMustacheLayer];
        // The one case that gives false. A tag that matches no branch, or a hair colour without
        // hair, still gives true and is remembered.
        if (!mustache) return false;
        ColorHelper::SetStickerColor(*mustache, color);
        head.RefreshStickerTexture();
    } else if (color.tag == DressupConst::SkinColorTag) {
        ColorHelper& helper = body_->colorHelper;
        helper.UpdateSkinColor(head.SkinnedMesh(), color, head.SkinDefaultTexture(), Business(),
                               true);
        helper.UpdateSkinColor(body_->SkinnedMesh(), color, body_->SkinDefaultTexture(), Business(),
                               false);
        // The stickers lie over the head's skin, so they are bound to the recoloured base before
        // their texture is drawn again.
        head.stickerHelper.ReBindOriginBase();
        head.RefreshStickerTexture();
    } else if (const auto hair = color.tag == DressupConst::HairColorTag ? GetHair() : nullptr) {
        ColorHelper::SetColor(hair->Model().root, pair, qxModel_,
                              hair->Data().is_normal_on_qxmodel());
    }
    return true;
}

// Items

template <class Item>
std::vector<Ref<Item>> Avatar::ItemsOf() const {
    std::vector<Ref<Item>> items;
    for (const auto& [id, item] : dressUpItems_) {
        if (auto typed = item.template As<Item>()) items.push_back(std::move(typed));
    }
    return items;
}

template <class Item>
Ref<Item> Avatar::FirstWorn() const {
    for (const auto& item : ItemsOf<Item>()) {
        // An item that was taken off stays in the map until UnLoad. During a swap the old hair
        // comes first in order, and this check lets the new one be found.
        if (!item->IsTakeOff()) return item;
    }
    return nullptr;
}

AssetIds Avatar::WornAssetIds() const {
    // Includes items that are still loading, since they enter the map before their load.
    AssetIds ids;
    for (const auto& [id, item] : dressUpItems_) ids.push_back(id);
    return ids;
}

Avatar::Items Avatar::GetDressupFromAssetIds(const AssetIds& assetIds) const {
    Items items;
    // The result follows the order of the map, not that of `assetIds`, and an id given twice
    // yields one item.
    for (const auto& [id, item] : dressUpItems_) {
        if (Lists(assetIds, id)) items.push_back(item);
    }
    return items;
}

Ref<Node> Avatar::GetItemFormSlotId(int slotId) const {
    for (const auto& [id, item] : dressUpItems_) {
        // Some items have no slot type, so that is checked before the id is read.
        if (item->Slot().slotType && item->Slot().Id() == slotId) return item->Model().root;
    }
    return nullptr;
}

Ref<HairItem> Avatar::GetHair() const {
    return FirstWorn<HairItem>();
}

Ref<HatItem> Avatar::GetHat() const {
    return FirstWorn<HatItem>();
}

std::vector<Ref<ClothItem>> Avatar::GetNeedHeadBS() const {
    auto clothes = ItemsOf<ClothItem>();
    std::erase_if(clothes, [](const Ref<ClothItem>& cloth) {
        return !cloth->Data().need_head_bs() || cloth->Data().is_hat();
    });
    return clothes;
}

std::vector<Ref<FaceOrnamentItem>> Avatar::GetAllFaceOrnament() const {
    return ItemsOf<FaceOrnamentItem>();
}

// The scene

void Avatar::SetLayer(const Ref<Node>& object) {
    LayerUtility::SetLayer(object, engine::NameToLayer("hidden_player"));
}

void Avatar::SetRenderMeshStencil(engine::Renderer& renderer) {
    using namespace AvatarShaderConstants;
    for (const auto& material : renderer.Materials()) {
        if (!material) continue;
        // Shaders differ in what they offer, so each property is set only where the material has
        // it.
        if (material->HasProperty(Stencil)) material->SetFloat(Stencil, kStencilValue);
        if (material->HasProperty(StencilOp)) {
            material->SetFloat(StencilOp, static_cast<float>(engine::StencilOp::Replace));
        }
    }
}

void Avatar::SetRenderMeshStencil(const Ref<Node>& object) {
    for (const auto& renderer : object->GetComponentsInChildren<engine::Renderer>()) {
        SetRenderMeshStencil(*renderer);
    }
}

void Avatar::UpdateCollider(float radius) {
    // Does nothing until both the body and its mesh are there.
    if (!GetBody() || !body_->SkinnedMesh()) return;
    // Colliders on the body's mesh and on the face give way to the one capsule on the body root,
    // which later calls reuse with a new radius.
    if (const auto old = body_->SkinnedMesh()->GetComponent<engine::CapsuleCollider>()) {
        old->DestroyNow();
    }
    const auto capsule = GetBody()->GetOrAddComponent<engine::CapsuleCollider>();
    capsule->radius = radius > 0 ? radius : 1;
    capsule->height = kColliderHeight;
    capsule->center = kColliderCenter;

    const auto& face = body_->GetHead().SkinnedMesh();
    if (const auto sphere = face ? face->GetComponent<engine::SphereCollider>() : nullptr) {
        sphere->Destroy();
    }
}

Vector3 Avatar::SetAvatarRotate(const ::Asset::Status& status, int animIndex) {
    const Vector3 angles{0, YawOf(status, animIndex), 0};
    if (root_) root_->SetLocalEulerAngles(angles);
    // The angles are returned even if the root is gone and nothing was turned.
    return angles;
}

}  // namespace diorama
