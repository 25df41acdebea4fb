#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "avatar/animation/animation_lookup.h"
#include "engine/scene/node.h"
#include "entity/forward.h"
#include "space/document/space_models.h"

// The rules of avatars in a space, beside the catalogue lookups of the avatar module: their ids in
// a room, their sizes on its grid, the variants that an asset offers, and what a new animation
// makes an avatar give up.

namespace diorama {

class AvatarMotionComponent;

/// An avatar's state of play.
enum class AvatarAnimStatus { NoOnStage, OnPose, OnFurniture, OnHostFurniture };

namespace AvatarHelper {

/// The posture that an avatar falls back to, and its variant.
inline constexpr char kDefaultPosture[] = "203894894882910209";
inline constexpr int kDefaultPostureIndex = 0;

/// The box in which a free floor spot is sought for a visitor, in grid units.
inline constexpr Vector3Int DefaultSize{4, 9, 4};

// Ids

/// "<space id>_<user id>"; a missing part counts as empty.
std::string RealUid2SpaceUid(std::string_view uid, std::string_view spaceId);
/// The user id inside an avatar id: the first run after a "_" that starts with "8cn", else the part
/// after the last "_", else the whole id.
std::string SpaceUid2RealUid(std::string_view uid);
/// The user id of an avatar entity; empty without an avatar id.
std::string GetSpaceAvatarUid(const Ref<CObject>& avatar);

// Sizes, in grid units

/// Of an avatar without a sizing motion.
Vector3Int GetAvatarDefaultSize();
/// By pose: 0 sits wide, 1 sits, and anything else stands.
Vector3Int GetAvatarSize(int animIndex);
/// The size of the largest status, posture or emotion that it plays, the later one winning a tie;
/// zero if it plays motions, none of which has a size; the default without motions.
Vector3Int CalculateAvatarSize(const SpaceAvatarModel& model);
Vector3Int CalculateAvatarSize(const Ref<CObject>& avatar);

// Lookups

/// GetAnimation for indices from documents, which may be anything: null where it would throw.
const ::Asset::Animation* TryGetAnimation(std::string_view assetId, int index, int sitIndex);

/// Whether both have animations that cannot play together. A missing one conflicts with nothing.
bool Conflicts(const ::Asset::Animation* a, const ::Asset::Animation* b);

/// Each gives the prop's row whenever the asset is a prop. A held prop has hold animations; any
/// other prop counts as one to sit on.
bool IsHoldProp(std::string_view assetId, const ::Asset::Prop** prop = nullptr);
bool IsSitProp(std::string_view assetId, const ::Asset::Prop** prop = nullptr);
/// A status, posture, emotion or rhythm dance, with its size truncated; else zero.
bool IsStatusOrPostureOrEmotion(std::string_view assetId, Vector3Int* size = nullptr);

/// How many variants it offers; 0 for a seat that the prop lacks.
int GetAnimationCountByAssetID(std::string_view assetId, int sitIndex);
/// Whether it offers a single variant. Throws Error for a prop that is neither held nor sat on.
bool CheckIsOnlyAnimation(std::string_view assetId);
/// Seconds: the timelines of the animation's steps under the object's "Timelines".
double GetAnimPlaySeconds(const Ref<engine::Node>& obj, std::string_view assetId, int animIndex,
                          int seatIndex);

/// Drops what conflicts with the default posture, without a notice, and plays that posture.
void SetAvatarDefaultMotion(AvatarMotionComponent& motion);
/// OnPose standing, else OnFurniture.
AvatarAnimStatus CheckAvatarAnimStatus(const Ref<CObject>& avatar);

// What a new animation makes an avatar give up

/// A copy of the model without what conflicts with the asset's animation, playing the asset if it
/// is a motion. `room` holds the furniture.
Ref<SpaceAvatarModel> InteractConflic(const Ref<CObject>& room, const SpaceAvatarModel& avatar,
                                      std::string_view assetId, int index);

/// The avatar's state once it takes the asset, and its bag furniture that must go.
struct ConflicResult {
    Vector3Int size;  ///< CalculateAvatarSize of the resolved state.
    SpaceSitMap sit;
    SpaceHoldMap hold;
    SpaceMotionMap motion;
    SpaceSitMap bagFurniture;
    std::vector<Ref<CObject>> needRemoveFurnitures;
    /// Sit props that stay, and the asset itself first: what the room form sizes the avatar by.
    std::vector<std::string> candidates;
};

/// The same rules on an avatar entity, whose furniture are the children of `room`. Changes
/// nothing.
ConflicResult InteractConflic(const Ref<CObject>& room, const Ref<CObject>& avatar,
                              std::string_view assetId, int index);

}  // namespace AvatarHelper
}  // namespace diorama
