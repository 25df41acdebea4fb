#pragma once

#include <span>
#include <vector>

#include "catalog/forward.h"
#include "engine/timeline/body_mask.h"
#include "services/users/slot_bites.h"

namespace diorama {

class IAvatarContentProvider;

/// The rules of body parts. A set of them has bit n for ::Asset::AvatarPart n.
namespace AnimationUtil {

/// The parts that it moves; none stands for the whole body.
SlotBites PartsOf(const ::Asset::Animation& animation);

/// Whether the two cannot play together: they share a part, or either takes the whole body.
bool IsConflic(SlotBites src, SlotBites newAni);
bool IsConflic(const ::Asset::Animation& src, const ::Asset::Animation& newAni);

/// Sets `dstAnims` to those of `srcAnims` that may play beside the animation, and tells whether
/// that left any out. Null rows conflict with nothing.
bool TryGetConflicResultAnims(const ::Asset::Animation* animationAsset,
                              const std::vector<const ::Asset::Animation*>& srcAnims,
                              std::vector<const ::Asset::Animation*>& dstAnims);

/// Their union, as a new mask; empty if any of them is.
Ref<engine::BodyMask> CombineMasks(std::span<const Ref<engine::BodyMask>> masks);

/// Fades out a layer of the avatar's body, if it has one.
void EndLayer(const Ref<IAvatarContentProvider>& avatar, int layer);

}  // namespace AnimationUtil
}  // namespace diorama
