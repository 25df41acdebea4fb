/*
 * Finds the catalogue animation that an asset plays. GetAnimation fetches the asset's row, tells
 * its kind by casts and picks a variant. For props, statuses and emotions this yields only an
 * animation id, which FindAnimation resolves in the same row's common list. The results point into
 * the catalogue's data, so callers do not own them.
 */
#include "avatar/animation/animation_lookup.h"

#include "base/random.h"
#include "catalog/pavra_schema.pb.h"
#include "services/assets/service_asset_mgr.h"

namespace diorama::AvatarHelper {
namespace {

template <class List>
const auto& Item(const List& list, int index) {
    if (index < 0 || index >= list.size()) ThrowIndexOutOfRange(index, list.size());
    return list[index];
}

/// Null for an empty list, which offers no variant to wrap round.
template <class List>
const auto* Variant(const List& list, int index) {
    // With 3 variants, index 5 gives 5 % 3 = 2, the last of them.
    return list.empty() ? nullptr : &Item(list, index % list.size());
}

const ::Asset::Animation* PropAnimation(const ::Asset::Prop& prop, std::string_view assetId,
                                        int index, int sitIndex) {
    const auto& held = prop.hold().avatar_anim();
    // Held animations come first: a prop that has them never reaches its seats, and sitIndex is
    // ignored. The list is not empty here, so Variant cannot give null.
    if (!held.empty())
        return FindAnimation(Variant(held, index)->animation_id(), prop.common_animation());
    if (prop.seat_list().empty()) throw Error("assetId is not hold or sit prop:{}", assetId);
    // The seat does not wrap round as the variant does: sitIndex 2 on a prop with two seats
    // throws.
    const auto* seat = Variant(Item(prop.seat_list(), sitIndex).avatar_anim(), index);
    return seat ? FindAnimation(seat->animation_id(), prop.common_animation()) : nullptr;
}

}  // namespace

const ::Asset::Animation* GetAnimation(std::string_view assetId, int index, int sitIndex) {
    const ServiceAssetMgr::Row* row = ServiceAssetMgr::Instance()->GetConf(assetId);
    // Casting a null pointer gives null, so a null row falls through every case to the last
    // return.
    if (const auto* prop = dynamic_cast<const ::Asset::Prop*>(row)) {
        return PropAnimation(*prop, assetId, index, sitIndex);
    }
    if (const auto* status = dynamic_cast<const ::Asset::Status*>(row)) {
        const auto* group = Variant(status->status_animation(), index);
        if (!group || group->animation_list().empty()) return nullptr;
        const auto& pool = group->animation_list();
        // Drawn anew on each call, so the same arguments can give different animations.
        return FindAnimation(Item(pool, Random::Shared().Range(0, pool.size())).animation_id(),
                             status->common_animation());
    }
    if (const auto* emotion = dynamic_cast<const ::Asset::Emotion*>(row)) {
        if (!emotion->has_emotion_animation()) return nullptr;
        return FindAnimation(emotion->emotion_animation().animation_id(),
                             emotion->common_animation());
    }
    if (const auto* posture = dynamic_cast<const ::Asset::Posture*>(row)) {
        // The index picks straight from the common list here, with no id to resolve.
        return Variant(posture->common_animation().animations(), index);
    }
    if (const auto* dance = dynamic_cast<const ::Asset::RhythmDance*>(row)) {
        return Variant(dance->common_animation().animations(), index);
    }
    return nullptr;
}

const ::Asset::Animation* FindAnimation(std::string_view id, const ::Asset::CommonAnimation& list) {
    const ::Asset::Animation* found = nullptr;
    for (const ::Asset::Animation& animation : list.animations()) {
        // The scan goes on after a match, so of the ids A, B, A the third entry is found for A.
        if (animation.animation_id() == id) found = &animation;
    }
    return found;
}

}  // namespace diorama::AvatarHelper
