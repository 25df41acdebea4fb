#pragma once

#include "avatar/animation/play_options.h"
#include "avatar/animation/tracks/ani_play_params.h"
#include "engine/timeline/body_mask.h"
#include "engine/timeline/director.h"

namespace diorama {

class IAvatarContentProvider;

/// The overrides of one play, for each stream of an avatar's timelines.
struct TrackRecords {
    /// Fresh records for a play on that layer of the body. `options` may be empty.
    static TrackRecords ForPlay(int layer, const Ref<OrmAnimPlayOptions>& options);

    Ref<TimelineRecordData> body;
    Ref<TimelineRecordData> face;
    Ref<TimelineRecordData> transfer;
};

/// Points one director's tracks at an avatar, and starts, holds and resumes it. It does nothing
/// once the director is destroyed, but for taking its records back.
class HumanTimeline {
public:
    static constexpr std::string_view BodyTrack = "body";
    static constexpr std::string_view FaceTrack = "face";
    static constexpr std::string_view TransferRoleTrack = "transfer_role";
    static constexpr std::string_view EventTrack = "Event";
    static constexpr std::string_view EventTrackName = "Event Expand Track";

    explicit HumanTimeline(Ref<engine::Director> director) : director_(std::move(director)) {}

    const Ref<engine::Director>& GetDirector() const { return director_; }

    /// Tracks of other names stay as they were authored. `timelineParam` may be empty.
    void BindTimeline(const IAvatarContentProvider& avatar, const TrackRecords& records,
                      const Ref<TimelineEventParams>& timelineParam);

    /// Frees the avatar, and deactivates the director's node. Event tracks stay bound.
    void UnBindTimeline();

    /// An empty mask lets the layer move the whole body.
    static void RefreshAvatarMask(const IAvatarContentProvider& avatar, int layer,
                                  const Ref<engine::BodyMask>& avatarMask);

    /// Without options it starts from 0, and ends as the director was authored to.
    void Play(const Ref<OrmAnimPlayOptions>& playOptions, bool isLoop);

    /// Holds the present pose, with the mixers that it drives.
    void Pause();

    /// Goes on from where it was paused, even if its node was deactivated meanwhile. After a stop
    /// it starts over.
    void Resume();

    /// Also deactivates the director's node.
    void Stop();

    void SetActive(bool active) const;

private:
    struct Place {
        float time;
        float speed;
    };

    void BindPart(const Ref<engine::Track>& track, const Ref<engine::Node>& part,
                  const Ref<TimelineRecordData>& data);
    void BindingEvent(const Ref<engine::Track>& track,
                      const Ref<TimelineEventParams>& params) const;
    void ClearTimelineAniPlayRecord();

    void Start(const OrmAnimPlayOptions& options, bool isLoop);
    void Run(float time, float speed);
    void Hold(float time);
    void SetMixerSpeed(float speed) const;

    Ref<engine::Director> director_;
    std::vector<std::pair<TimelineAniPlayRecordKey, Weak<AniPlayParams>>> aniPlayRecords_;
    std::optional<Place> pausedAt_;
};

}  // namespace diorama
