/*
 * Answers questions about dress assets from their catalogue rows. An asset id leads to a row, the
 * row to a slot type id, and that id to the slot type's own row, which holds the main type and the
 * slots covered. Cloth2ClothingConf flattens a cloth row and its slot type into one record.
 * Nothing is kept between calls.
 */
#include "avatar/model/actor_tools.h"

#include <algorithm>

#include "base/numbers.h"
#include "catalog/pavra_schema.pb.h"
#include "catalog/schema.pb.h"
#include "catalog/schema_tool.h"
#include "services/assets/service_asset_mgr.h"

namespace diorama {
namespace {

constexpr int kBodyMainType = 2;
// Stands for a row of none of the asked types, which is different from a row whose slot type id is
// 0.
constexpr int kNoSlotType = -1;

enum SlotTypeId : int {
    kFace = 1001,
    kEye = 1003,
    kNose = 1004,
    kMouth = 1005,
    kEars = 1006,
    kHair = 1017,
    kMoustache3D = 2026,
};

/// The slot type of a row that is one of `Rows`.
template <class... Rows>
int SlotTypeIdOf(const ServiceAssetMgr::Row* row) {
    // Tries a cast to each type in turn, and the one that fits sets the id. A null row fits none,
    // so it gives kNoSlotType.
    int id = kNoSlotType;
    const auto read = [&id](const auto* typed) {
        if (typed) id = typed->slots_type_id();
    };
    (read(dynamic_cast<const Rows*>(row)), ...);
    return id;
}

const cfg::SlotType* FindSlotType(int id) {
    return SchemaTool::GetTableItem<cfg::TbSlotType, int>(id);
}

}  // namespace

const cfg::SlotType* ActorTools::GetSlotConfigByAssetId(std::string_view assetId) {
    const int id =
        SlotTypeIdOf<::Asset::Cloth, ::Asset::Sticker, ::Asset::Facial, ::Asset::FaceOrnament>(
            ServiceAssetMgr::Instance()->GetConf(assetId));
    return id == kNoSlotType ? nullptr : FindSlotType(id);
}

bool ActorTools::CheckIsBodyOrHairOrMoustache(const cfg::SlotType& data) {
    // Hair and the 3D moustache are matched by id, so 1017 and 2026 pass whatever their main type
    // is.
    return data.maintype() == kBodyMainType || data.id() == kHair || data.id() == kMoustache3D;
}

bool ActorTools::CheckIsWuGuan(const cfg::SlotType& data) {
    return std::ranges::count(std::array{kFace, kEye, kNose, kMouth, kEars}, data.id()) > 0;
}

AssetIds ActorTools::GetHandTypeCloth(const AssetIds& assetIds) {
    AssetIds posing;
    // The result keeps the order and the duplicates of the input. Ids that are unknown or are not
    // clothes are left out.
    for (const std::string& assetId : assetIds) {
        const auto* cloth = ServiceAssetMgr::Instance()->GetConfAs<::Asset::Cloth>(assetId);
        if (cloth && !cloth->hand_hold_params().empty()) posing.push_back(assetId);
    }
    return posing;
}

float ActorHelper::HeadBsWeight(const ::Asset::Cloth& item) {
    return ParseNumber<float>(item.head_bs_value()).value_or(0);
}

Ref<ClothingConf> ActorHelper::Cloth2ClothingConf(const ::Asset::Cloth* item, std::string assetId) {
    if (!item) return nullptr;
    const auto conf = New<ClothingConf>();
    conf->assetId = std::move(assetId);
    conf->clothState = item->cloth_state();
    conf->boneJointName = item->bone_joint_name();
    conf->handHoldParams = item->hand_hold_params();
    conf->footType = item->foot_type();
    conf->needHeadBs = item->need_head_bs();
    conf->isHair = item->is_hair();
    conf->isHat = item->is_hat();
    conf->isNormalOnQXModel = item->is_normal_on_qxmodel();
    conf->footThres = item->foot_thres();
    conf->legWaistThres = item->legwaist_thres();
    conf->bodyThres = item->body_thres();
    conf->armThres = item->arm_thres();
    conf->handThres = item->hand_thres();
    // Without a blend shape name headBSType keeps its default. The weight loses its fraction, so
    // "70.9" is stored as 70.
    if (!item->head_bs_vname().empty()) {
        conf->headBSType = {.BsName = item->head_bs_vname(),
                            .Value = TruncateToInt(HeadBsWeight(*item))};
    }

    // The text for a cloth without a slot. It stays if the id is 0 or has no row in the slot
    // table, and the other slot fields then keep their defaults.
    conf->slots = "0";
    if (const auto* slot = item->slots_type_id() ? FindSlotType(item->slots_type_id()) : nullptr) {
        conf->slotsId = item->slots_type_id();
        // The same text is stored twice, parsed into bits here and as it came in the next line.
        conf->longSlots = SlotBites::FromString(slot->slotid());
        conf->slots = slot->slotid();
        conf->mainType = slot->maintype();
        conf->hideHair = slot->hidehair() == 1;
    }
    return conf;
}

}  // namespace diorama
