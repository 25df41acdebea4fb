/*
 * Answers questions about avatars from the asset catalogue and the room's entities: which ids
 * belong together, how large an avatar is, how many variants an asset offers and how long one
 * plays. The catalogue lookups cast an asset's row to one schema type after another and take the
 * first that fits. The two InteractConflic overloads build on them: they test the avatar's motions
 * and furniture against the new animation and return a changed copy, so applying the result is up
 * to the caller. SetAvatarDefaultMotion, by contrast, edits the component it is given.
 */
#include "space/interaction/avatar_helper.h"

#include "avatar/animation/animation_util.h"
#include "base/error.h"
#include "catalog/pavra_schema.pb.h"
#include "engine/timeline/director.h"
#include "entity/cobject.h"
#include "services/assets/service_asset_mgr.h"
#include "space/document/element_components.h"
#include "space/elements/avatar_interact_component.h"
#include "space/elements/cso_faster.h"
#include "space/interaction/avatar_builder.h"
#include "space/interaction/avatar_components.h"
#include "space/interaction/avatar_faster.h"

namespace diorama::AvatarHelper {
namespace {

// The row has the catalogue's base type, so callers find its kind with dynamic_cast. A cast of a
// null row gives null as well, which is why they need no separate test for an asset without a row.
const ServiceAssetMgr::Row* Conf(std::string_view assetId) {
    return ServiceAssetMgr::Instance()->GetConf(assetId);
}

// Cuts fractions off toward zero: 4.9 by 11.2 by 4 becomes {4, 11, 4}.
Vector3Int Truncated(const ::Asset::Vector3& size) {
    return {static_cast<int>(size.x()), static_cast<int>(size.y()), static_cast<int>(size.z())};
}

/// The size that the catalogue gives a motion, if it gives one.
std::optional<::Asset::Vector3> MotionSize(std::string_view assetId) {
    // Rhythm dances are not covered here. IsStatusOrPostureOrEmotion adds them itself, while
    // CalculateAvatarSize passes over such a motion.
    const auto* row = Conf(assetId);
    if (const auto* status = dynamic_cast<const ::Asset::Status*>(row)) {
        return status->status_common_info().size();
    }
    if (const auto* posture = dynamic_cast<const ::Asset::Posture*>(row)) {
        return posture->common_info().size();
    }
    if (const auto* emotion = dynamic_cast<const ::Asset::Emotion*>(row)) {
        return emotion->emotion_common_info().size();
    }
    return std::nullopt;
}

// Null for a missing room, an empty or unknown id, and a child already destroyed, so callers need
// a single test.
Ref<CObject> FurnitureIn(const Ref<CObject>& room, std::string_view objectId) {
    if (!room || objectId.empty()) return nullptr;
    const auto found = room->GetChildByKey<ObjectIdComponent>(objectId);
    return found && !found->Destroyed() ? found : nullptr;
}

std::string AssetOf(const Ref<CObject>& element) {
    const auto asset = Fast(element).AssetId();
    return asset ? asset->AssetId() : std::string();
}

/// Sit entries, then hold entries: furniture id and variant.
std::vector<std::pair<std::string, int>> Bindings(const SpaceSitMap& sit,
                                                  const SpaceHoldMap& hold) {
    // An id can come up twice, once from each map, and each variant is then tested by itself. The
    // list is a copy, so callers may erase from their maps while they walk it.
    std::vector<std::pair<std::string, int>> pairs;
    for (const auto& [id, model] : sit) pairs.emplace_back(id, model.AnimIndex);
    for (const auto& [id, model] : hold) pairs.emplace_back(id, model.AnimIndex);
    return pairs;
}

}  // namespace

std::string RealUid2SpaceUid(std::string_view uid, std::string_view spaceId) {
    return fmt::format("{}_{}", spaceId, uid);
}

std::string SpaceUid2RealUid(std::string_view uid) {
    // "77_8cnab_2" gives start 3 and ends at the next "_", which leaves "8cnab". The "_" in the
    // search skips a space id that itself begins with "8cn": "8cnx_8cny" gives "8cny". With no
    // further "_" the length overshoots and substr stops at the end of the id.
    for (auto at = uid.find("_8cn"); at != std::string_view::npos; at = uid.find("_8cn", at + 1)) {
        const auto start = at + 1;
        return std::string(uid.substr(start, uid.find('_', start) - start));
    }
    // "77_ab" gives "ab", and an id that ends in "_" gives an empty string.
    const auto last = uid.rfind('_');
    return std::string(last == std::string_view::npos ? uid : uid.substr(last + 1));
}

std::string GetSpaceAvatarUid(const Ref<CObject>& avatar) {
    const auto id = FastAvatar(avatar).AvatarUserId();
    return id ? SpaceUid2RealUid(id->UserId()) : std::string();
}

Vector3Int GetAvatarDefaultSize() {
    return {4, 11, 4};
}

Vector3Int GetAvatarSize(int animIndex) {
    switch (animIndex) {
        case 0: return {4, 6, 6};
        case 1: return {4, 6, 4};
        default: return GetAvatarDefaultSize();
    }
}

Vector3Int CalculateAvatarSize(const SpaceAvatarModel& model) {
    if (!model.Motion || model.Motion->empty()) return GetAvatarDefaultSize();
    Vector3Int size(0);
    int best = 0;
    for (const auto& [assetId, motion] : *model.Motion) {
        const auto found = MotionSize(assetId);
        if (!found) continue;
        // Sizes compete by volume, not axis by axis: of 4x6x6 (144) and 4x11x4 (176) the second
        // wins whole, though the first is deeper. Fractions count in the volume and are cut off
        // only in the size returned.
        const double volume = double(found->x()) * found->y() * found->z();
        if (volume >= best) {
            size = Truncated(*found);
            best = static_cast<int>(volume);
        }
    }
    return size;
}

Vector3Int CalculateAvatarSize(const Ref<CObject>& avatar) {
    return CalculateAvatarSize(*AvatarBuilder::Export(avatar));
}

const ::Asset::Animation* TryGetAnimation(std::string_view assetId, int index, int sitIndex) {
    // Negative indices never reach GetAnimation. Only Error is caught below, so other exceptions
    // pass through to the caller.
    if (index < 0 || sitIndex < 0) return nullptr;
    try {
        return GetAnimation(assetId, index, sitIndex);
    } catch (const Error&) {
        // A seat that the prop lacks, or a prop that is neither held nor sat on.
        return nullptr;
    }
}

bool Conflicts(const ::Asset::Animation* a, const ::Asset::Animation* b) {
    // The null tests must come first, because IsConflic takes references. It follows that a motion
    // or furniture whose animation cannot be found is kept by the callers that drop conflicts.
    return a && b && AnimationUtil::IsConflic(*a, *b);
}

bool IsHoldProp(std::string_view assetId, const ::Asset::Prop** prop) {
    const auto* row = dynamic_cast<const ::Asset::Prop*>(Conf(assetId));
    // Written before the verdict, so a false result can still hand out the row of a prop to sit
    // on. An asset that is no prop sets null.
    if (prop) *prop = row;
    return row && !row->hold().avatar_anim().empty();
}

bool IsSitProp(std::string_view assetId, const ::Asset::Prop** prop) {
    const auto* row = dynamic_cast<const ::Asset::Prop*>(Conf(assetId));
    if (prop) *prop = row;
    // Lacking hold animations is the whole test. A prop without seats passes too, so code that
    // reads a seat has to check the seat list itself.
    return row && row->hold().avatar_anim().empty();
}

bool IsStatusOrPostureOrEmotion(std::string_view assetId, Vector3Int* size) {
    const auto* row = Conf(assetId);
    std::optional<::Asset::Vector3> found = MotionSize(assetId);
    if (const auto* dance = dynamic_cast<const ::Asset::RhythmDance*>(row)) {
        found = dance->common_info().size();
    }
    // Written on failure too, so no earlier value of the caller's survives.
    if (size) *size = found ? Truncated(*found) : Vector3Int(0);
    return found.has_value();
}

int GetAnimationCountByAssetID(std::string_view assetId, int sitIndex) {
    const auto* row = Conf(assetId);
    if (const auto* prop = dynamic_cast<const ::Asset::Prop*>(row)) {
        // Hold animations win over seats. For such a prop sitIndex is not looked at, even when it
        // is out of range.
        if (!prop->hold().avatar_anim().empty()) return prop->hold().avatar_anim_size();
        if (sitIndex < 0 || sitIndex >= prop->seat_list_size()) return 0;
        return prop->seat_list(sitIndex).avatar_anim_size();
    }
    if (const auto* status = dynamic_cast<const ::Asset::Status*>(row)) {
        return status->common_animation().animations_size();
    }
    if (const auto* emotion = dynamic_cast<const ::Asset::Emotion*>(row)) {
        return emotion->common_animation().animations_size();
    }
    if (const auto* posture = dynamic_cast<const ::Asset::Posture*>(row)) {
        return posture->common_animation().animations_size();
    }
    // Anything else, including an asset without a row, counts as one variant.
    return 1;
}

bool CheckIsOnlyAnimation(std::string_view assetId) {
    ::Asset::AssetType type{};
    // The type is fetched with the row, so that a prop whose row does not cast can throw instead
    // of passing for some other asset.
    const auto* row = ServiceAssetMgr::Instance()->GetConf(assetId, &type);
    if (type == ::Asset::AssetType_Prop) {
        const auto* prop = dynamic_cast<const ::Asset::Prop*>(row);
        if (!prop) throw Error("assetId is not hold or sit prop:{}", assetId);
        if (!prop->hold().avatar_anim().empty()) return prop->hold().avatar_anim_size() == 1;
        // Seat 0 stands for the whole prop, and a prop without seats gives false.
        return !prop->seat_list().empty() && prop->seat_list(0).avatar_anim_size() == 1;
    }
    if (const auto* status = dynamic_cast<const ::Asset::Status*>(row)) {
        // One entry with one animation is needed: two entries with one animation each give false.
        return status->status_animation_size() == 1 &&
               status->status_animation(0).animation_list_size() == 1;
    }
    if (dynamic_cast<const ::Asset::Emotion*>(row)) return true;
    if (const auto* posture = dynamic_cast<const ::Asset::Posture*>(row)) {
        // A posture without animations also counts as single here.
        return posture->common_animation().animations_size() < 2;
    }
    return false;
}

double GetAnimPlaySeconds(const Ref<engine::Node>& obj, std::string_view assetId, int animIndex,
                          int seatIndex) {
    const auto* animation = TryGetAnimation(assetId, animIndex, seatIndex);
    const auto timelines = obj && animation ? obj->FindDeep("Timelines") : nullptr;
    if (!timelines) return 0;
    double seconds = 0;
    // The steps are added up as if played one after another: 1.5 and 2 seconds give 3.5. A step
    // whose timeline or director is missing adds nothing.
    for (const auto& step : animation->animation_graph()) {
        const auto child = timelines->Find(step.timeline_name());
        const auto director = child ? child->GetComponent<engine::Director>() : nullptr;
        if (director) seconds += director->Duration();
    }
    return seconds;
}

void SetAvatarDefaultMotion(AvatarMotionComponent& motion) {
    const auto* pose = TryGetAnimation(kDefaultPosture, kDefaultPostureIndex, 0);
    // Erasing comes before SetMotionInfo, so the fresh entry is never tested against its own
    // animation. If the catalogue lacks the default posture, pose is null and nothing is erased.
    motion.EditMotion().EraseIf([pose](const auto& entry) {
        return Conflicts(TryGetAnimation(entry.first, entry.second.AnimIndex, 0), pose);
    });
    motion.SetMotionInfo(kDefaultPosture, kDefaultPostureIndex, false);
}

AvatarAnimStatus CheckAvatarAnimStatus(const Ref<CObject>& avatar) {
    const auto interact = FastAvatar(avatar).AvatarInteract();
    // Sitting alone decides: an avatar that merely holds something is OnPose, and so is one
    // without the interact component.
    return interact && !interact->Sit.empty() ? AvatarAnimStatus::OnFurniture
                                              : AvatarAnimStatus::OnPose;
}

Ref<SpaceAvatarModel> InteractConflic(const Ref<CObject>& room, const SpaceAvatarModel& avatar,
                                      std::string_view assetId, int index) {
    const auto* newAnim = TryGetAnimation(assetId, index, 0);
    const auto copy = AvatarBuilder::CopyModel(avatar);
    // Walks the caller's model and erases from the copy, which keeps the iteration valid.
    for (const auto& [motionId, motion] : avatar.Motion.value_or(SpaceMotionMap())) {
        if (Conflicts(TryGetAnimation(motionId, motion.AnimIndex, 0), newAnim)) {
            copy->Motion->erase(motionId);
        }
    }
    for (const auto& [id, animIndex] :
         Bindings(avatar.SitOn.value_or(SpaceSitMap()), avatar.HoldOn.value_or(SpaceHoldMap()))) {
        const auto furniture = FurnitureIn(room, id);
        // Without the furniture its asset is unknown and no conflict can be tested, so its binding
        // stays.
        if (!furniture) continue;
        if (!Conflicts(TryGetAnimation(AssetOf(furniture), animIndex, 0), newAnim)) continue;
        copy->BagFurniture->erase(id);
        copy->HoldOn->erase(id);
        copy->SitOn->erase(id);
    }
    // A prop is not entered among the motions; for it, this function just drops what conflicts. An
    // asset still listed here keeps its entry and its variant.
    if (IsStatusOrPostureOrEmotion(assetId) && !copy->Motion->Find(assetId)) {
        copy->Motion->insert_or_assign(assetId, {.AnimIndex = index});
    }
    return copy;
}

ConflicResult InteractConflic(const Ref<CObject>& room, const Ref<CObject>& avatar,
                              std::string_view assetId, int index) {
    const auto model = AvatarBuilder::Export(avatar);
    ConflicResult result;
    // The result starts as the full present state, and the loops below take the conflicts out of
    // it.
    result.sit = model->SitOn.value_or(SpaceSitMap());
    result.hold = model->HoldOn.value_or(SpaceHoldMap());
    result.motion = model->Motion.value_or(SpaceMotionMap());
    result.bagFurniture = model->BagFurniture.value_or(SpaceSitMap());
    result.candidates.emplace_back(assetId);

    const auto* newAnim = TryGetAnimation(assetId, index, 0);
    const bool isEmotion = dynamic_cast<const ::Asset::Emotion*>(Conf(assetId)) != nullptr;
    for (const auto& [motionId, motion] : model->Motion.value_or(SpaceMotionMap())) {
        if (Conflicts(TryGetAnimation(motionId, motion.AnimIndex, 0), newAnim)) {
            result.motion.erase(motionId);
        } else if (!isEmotion) {
            // When the new asset is an emotion, the motions that stay are left out of the
            // candidates. Props to sit on are listed either way.
            result.candidates.push_back(motionId);
        }
    }
    for (const auto& [id, animIndex] : Bindings(*model->SitOn, *model->HoldOn)) {
        const auto furniture = FurnitureIn(room, id);
        if (!furniture) continue;
        const std::string furnitureAsset = AssetOf(furniture);
        if (Conflicts(TryGetAnimation(furnitureAsset, animIndex, 0), newAnim)) {
            // Must run before the erase below, which removes the entry it looks for. That also
            // keeps a furniture that is both sat on and held from being listed twice: on the
            // second pass its bag entry is gone.
            if (result.bagFurniture.Find(id)) result.needRemoveFurnitures.push_back(furniture);
            result.hold.erase(id);
            result.sit.erase(id);
            result.bagFurniture.erase(id);
        } else if (IsSitProp(furnitureAsset)) {
            result.candidates.push_back(furnitureAsset);
        }
    }
    if (IsStatusOrPostureOrEmotion(assetId) && !result.motion.Find(assetId)) {
        result.motion.insert_or_assign(assetId, {.AnimIndex = index});
    }
    // Only motions go into this model, so furniture has no say in the size. If no motion is left,
    // as with a prop that drove out the last one, the default {4, 11, 4} comes back.
    SpaceAvatarModel resolved;
    resolved.Motion = result.motion;
    result.size = CalculateAvatarSize(resolved);
    return result;
}

}  // namespace diorama::AvatarHelper
