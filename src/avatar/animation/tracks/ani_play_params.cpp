/*
 * Stores the records of a node's tracks by director and track, and counts changes so that a reader
 * can keep a record's pointer until the count moves.
 */
#include "avatar/animation/tracks/ani_play_params.h"

#include "engine/timeline/director.h"

namespace diorama {

TimelineAniPlayRecordKey::TimelineAniPlayRecordKey(const engine::Director& director,
                                                   const engine::Track& track)
    : pd_hashCode(director.InstanceId()), track_hashCode(track.InstanceId()) {}

const TimelineRecordData* AniPlayParams::RecordFor(const engine::Node& part,
                                                   const engine::ClipContext& context) {
    const auto params = part.GetComponent<AniPlayParams>();
    return params ? params->GetRecord({context.director, context.track}) : nullptr;
}

void AniPlayParams::AddRecord(Key key, Ref<TimelineRecordData> record) {
    // GetRecord returns the first match, so an old record left in place would hide the new one. A
    // replacement counts twice, but readers only compare for equality.
    ClearRecord(key);
    params_.emplace_back(key, std::move(record));
    ++changes_;
}

const TimelineRecordData* AniPlayParams::GetRecord(Key key) const {
    for (const auto& [each, record] : params_) {
        if (each == key) return record.get();
    }
    return nullptr;
}

void AniPlayParams::ClearRecord(Key key) {
    std::erase_if(params_, [key](const auto& entry) { return entry.first == key; });
    // Counts even if nothing matched, which costs readers no more than another lookup.
    ++changes_;
}

}  // namespace diorama
