#pragma once

#include <utility>
#include <vector>

#include "engine/timeline/timeline.h"

namespace diorama {

/// The index of a mixer's layer.
BOOST_DEFINE_ENUM_CLASS(AniRoleLayer, Default, Default1, Default2, Default3, Default4, Default5,
                        Default6, Default7, Default8, Default9)

/// What one play overrides in the clips of a track. The nodes of a chain share it.
struct TimelineRecordData final : Object {
    AniRoleLayer layer = AniRoleLayer::Default;
    bool mirror = false;
    bool endFade = false;
    bool crossFade = false;
};

/// A track as one director plays it: directors share their timelines.
struct TimelineAniPlayRecordKey {
    TimelineAniPlayRecordKey(const engine::Director& director, const engine::Track& track);
    bool operator==(const TimelineAniPlayRecordKey&) const = default;

    int pd_hashCode;
    int track_hashCode;
};

/// The records of the tracks that are bound to an avatar's body or head, on which it lies.
class AniPlayParams final : public engine::Component {
public:
    using Key = TimelineAniPlayRecordKey;

    /// The record that `part` has for the clip's track, or null.
    static const TimelineRecordData* RecordFor(const engine::Node& part,
                                               const engine::ClipContext& context);

    /// Replaces the record that the key had.
    void AddRecord(Key key, Ref<TimelineRecordData> record);
    const TimelineRecordData* GetRecord(Key key) const;
    void ClearRecord(Key key);
    void ClearRecords() {
        params_.clear();
        ++changes_;
    }

    /// Counts the calls that add or take away records: a reader that found one may keep it while
    /// this stays the same.
    std::uint32_t Changes() const { return changes_; }

private:
    void OnDestroy() override { ClearRecords(); }

    std::vector<std::pair<Key, Ref<TimelineRecordData>>> params_;  // A handful at most.
    std::uint32_t changes_ = 0;
};

}  // namespace diorama
