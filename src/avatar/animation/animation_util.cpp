/*
 * Works out from the part sets of catalogue rows which animations exclude each other, and prepares
 * mixer layers by joining masks and fading. An empty part set is the widest one, so it conflicts
 * with everything. An empty mask is likewise the widest.
 */
#include "avatar/animation/animation_util.h"

#include "avatar/model/actor_interfaces.h"
#include "catalog/pavra_schema.pb.h"
#include "engine/timeline/animation_mixer.h"

namespace diorama::AnimationUtil {

SlotBites PartsOf(const ::Asset::Animation& animation) {
    return SlotBites::FromString(animation.avatar_mask_part());
}

bool IsConflic(SlotBites src, SlotBites newAni) {
    // Parts {1, 2} and {2, 3} conflict through 2, while {1} and {3} do not; an empty set conflicts
    // even with another empty one.
    return src.IsZero() || newAni.IsZero() || src.Conflict(newAni);
}

bool IsConflic(const ::Asset::Animation& src, const ::Asset::Animation& newAni) {
    return IsConflic(PartsOf(src), PartsOf(newAni));
}

bool TryGetConflicResultAnims(const ::Asset::Animation* animationAsset,
                              const std::vector<const ::Asset::Animation*>& srcAnims,
                              std::vector<const ::Asset::Animation*>& dstAnims) {
    dstAnims = srcAnims;
    // Without an animation the result is false and `dstAnims` stays a full copy.
    return animationAsset && std::erase_if(dstAnims, [&](const ::Asset::Animation* row) {
                                 return row && IsConflic(*row, *animationAsset);
                             }) > 0;
}

Ref<engine::BodyMask> CombineMasks(std::span<const Ref<engine::BodyMask>> masks) {
    const auto combined = New<engine::BodyMask>();
    combined->SetName("CombineMask");
    for (const Ref<engine::BodyMask>& mask : masks) {
        // One whole-body member makes the union whole-body; joining only the others would narrow
        // it.
        if (!mask) return nullptr;
        combined->paths.insert(combined->paths.end(), mask->paths.begin(), mask->paths.end());
    }
    return combined;
}

void EndLayer(const Ref<IAvatarContentProvider>& avatar, int layer) {
    using engine::AnimationMixer;
    const Ref<engine::Node> body = avatar ? avatar->GetBody() : nullptr;
    if (!body) return;
    body->GetOrAddComponent<AnimationMixer>()->Layer(layer)->FadeTo(
        0, AnimationMixer::kDefaultFadeSeconds);
}

}  // namespace diorama::AnimationUtil
