#pragma once

#include <optional>
#include <string>

#include "avatar/sound/audio_source.h"
#include "base/ordered_map.h"
#include "entity/ability.h"
#include "services/users/content_info.h"
#include "space/document/space_models.h"

namespace diorama {

/// What a space can play: its background music and the playlist of its music wall.
struct SpaceAudio : Object {
    Ref<SpaceBgmModel> bgm;
    std::optional<ContentList> musicList;  ///< Edited in place by the host's notices.
    int currPlayMusicIndex = 0;            ///< -1 after a switch to a content it lacks.
    Ref<CObject> musicCso;                 ///< The music wall that owns the playlist.

    /// The music wall's space id; empty without one.
    std::string SpaceId() const;

    /// The playlist has a first content with music.
    bool HasMusic() const;
    /// Back to the first track when the index has run past the end.
    void CheckMusic(bool isPlaying);
    void RandomMusic();
    /// Null for an empty list or an index outside it.
    Ref<new_content_info> GetCurrMusicContentInfo() const;
    const Music* GetCurrMusic() const;
    Ref<new_content_info> GetNextMusicContentInfo() const;
    const Music* GetNextMusic() const;
    void PlayNextMusic();
    /// -1 if the list lacks that content.
    void SwitchMusic(std::string_view contentId);
    int IndexOf(std::string_view contentId) const;
    int Count() const { return musicList ? static_cast<int>(musicList->size()) : 0; }
};

/// The root's player of space sound, of which at most one source plays: a space's looping
/// background music, or its music wall's playlist, track after track. It follows the host's notices
/// of added, deleted and switched tracks, pre-downloads the next track, and pauses and resumes when
/// the host asks. Records stay per space id until removed; leaving a zone only stops the sound.
class SpaceAudioAbilityComponent : public CSOAbilityComponent {
public:
    static constexpr std::string_view UpdatePlayingMusicMsg = "UpdatePlayingMusic";
    static constexpr std::string_view PlaySpaceAudioEvent = "xPlaySpaceAudio";
    static constexpr std::string_view StopSpaceAudioEvent = "xStopSpaceAudio";

    const Ref<IAudioSource>& AudioSource() const { return audioSource_; }
    const Ref<SpaceAudio>& CurPlaySpaceAudio() const { return curPlaySpaceAudio_; }

    void SetBgm(const std::string& spaceId, Ref<SpaceBgmModel> bgm);
    /// Keeps the playing track if the new list still has it.
    void SetMusic(const std::string& spaceId, const Ref<CObject>& musicCso, ContentList list);
    /// The space's music posts; nothing if the request fails.
    Task<std::optional<ContentList>> RequestMusicList(std::string spaceId);

    /// The playlist, else the background music.
    void Play(const std::string& spaceId);
    void PlayBgm(const std::string& spaceId);
    void StopMusic(const std::string& spaceId);
    void StopAll();
    void PlayNextMusic();
    void PauseMusic();
    void ResumeMusic();
    bool IsPlaying() const;

    Ref<SpaceAudio> GetSpaceAudio(std::string_view spaceId) const;
    void RemoveSpaceAudio(const std::string& spaceId);
    void DestroyAllAudio();

    void PreDownloadMusic(const std::string& url) const;

    /// The host's switch: 0 stops, 1 plays that content, 2 reloads the playlist.
    Task<> UpdateMusic(std::string contentId, std::string spaceId, int type);
    void OnAddMusicNotification(const Ref<new_content_info>& content);
    void OnDeleteMusicNotification(const std::string& contentId, const std::string& spaceId);

protected:
    void OnStart() override;
    void OnRemove() override;

private:
    Ref<SpaceAudio> GetOrAdd(const std::string& spaceId);
    void OnPlayEvent(const Json& body);
    void OnStopEvent(const Json& body);
    /// The sid of an event about the space that plays; empty otherwise.
    bool IsAboutPlayingWall(const Json& body) const;
    void OnTrackEnd(const Ref<IAudioSource>& source);

    OrderedMap<std::string, Ref<SpaceAudio>> spaceAudios_;
    Ref<IAudioSource> audioSource_;
    Ref<SpaceAudio> curPlaySpaceAudio_;
    Connection playEvent_;
    Connection stopEvent_;
};

}  // namespace diorama
