/*
 * Plays one space's sound at a time and keeps a playlist, index and background music for each
 * space id. Play picks the source from the space's record, and the end of a track moves the index
 * on and calls Play again, which makes the playlist go round. Host events and notices edit the
 * records, then restart, pause or leave the sound as needed. `audioSource_` and
 * `curPlaySpaceAudio_` are the shared state: StopAll clears both, so a caller that still needs the
 * record must hold its own reference first.
 */
#include "space/elements/space_audio_ability.h"

#include <algorithm>

#include "avatar/sound/sound_facade.h"
#include "base/random.h"
#include "bridge/native_manager.h"
#include "engine/scene/waits.h"
#include "services/data/data_center.h"
#include "services/data/host_reply.h"
#include "services/modules/base_module_entry.h"
#include "services/modules/module_mgr.h"
#include "space/document/space_contexts.h"
#include "space/elements/container_components.h"

namespace diorama {
namespace {

constexpr int kPriority = -1;
constexpr int kMusicPageSize = 10;

struct SpaceAudioEventBody {
    std::string sid;
    FIELDS(sid)
};

// The pointer leads into the content's own vector, so it holds only while the content lives and
// its music is not changed.
const Music* FirstMusic(const Ref<new_content_info>& content) {
    return content && !content->music.empty() ? &content->music.front() : nullptr;
}

Ref<ContainerActionComponent> ActionOf(const Ref<SpaceAudio>& record) {
    return record && record->musicCso ? record->musicCso->GetComp<ContainerActionComponent>()
                                      : nullptr;
}

}  // namespace

// The id comes from the music wall's context, not from the key in the map. A record made by SetBgm
// alone therefore answers with an empty id.
std::string SpaceAudio::SpaceId() const {
    if (!musicCso) return {};
    const auto context = musicCso->GetContext<SpaceIdContext>();
    return context ? context->SpaceId : std::string();
}

bool SpaceAudio::HasMusic() const {
    return musicList && !musicList->empty() && musicList->front() &&
           !musicList->front()->music.empty();
}

void SpaceAudio::CheckMusic(bool /*isPlaying*/) {
    // Only the upper end is corrected: with 3 tracks, index 3 becomes 0, but -1 stays -1 and Play
    // then finds no track.
    if (currPlayMusicIndex >= Count()) currPlayMusicIndex = 0;
}

void SpaceAudio::RandomMusic() {
    currPlayMusicIndex = Random::Shared().Range(0, Count());
}

Ref<new_content_info> SpaceAudio::GetCurrMusicContentInfo() const {
    if (currPlayMusicIndex < 0 || currPlayMusicIndex >= Count()) return nullptr;
    return (*musicList)[currPlayMusicIndex];
}

const Music* SpaceAudio::GetCurrMusic() const {
    return FirstMusic(GetCurrMusicContentInfo());
}

Ref<new_content_info> SpaceAudio::GetNextMusicContentInfo() const {
    if (Count() == 0) return nullptr;
    // Wraps round: with 3 tracks, index 2 leads to 0, and so does -1. With a single track the next
    // one is the current one.
    const int next = (currPlayMusicIndex + 1) % Count();
    return next < 0 ? nullptr : (*musicList)[next];
}

const Music* SpaceAudio::GetNextMusic() const {
    return FirstMusic(GetNextMusicContentInfo());
}

void SpaceAudio::PlayNextMusic() {
    if (Count() > 0) currPlayMusicIndex = (currPlayMusicIndex + 1) % Count();
}

void SpaceAudio::SwitchMusic(std::string_view contentId) {
    currPlayMusicIndex = IndexOf(contentId);
}

int SpaceAudio::IndexOf(std::string_view contentId) const {
    if (!musicList) return -1;
    const auto found = std::ranges::find_if(*musicList, [&](const auto& content) {
        return content && content->content_id == contentId;
    });
    return found == musicList->end() ? -1 : static_cast<int>(found - musicList->begin());
}

void SpaceAudioAbilityComponent::OnStart() {
    playEvent_ = NativeManager::ConnectNativeEvent(
        PlaySpaceAudioEvent, {this, &SpaceAudioAbilityComponent::OnPlayEvent});
    stopEvent_ = NativeManager::ConnectNativeEvent(
        StopSpaceAudioEvent, {this, &SpaceAudioAbilityComponent::OnStopEvent});
}

void SpaceAudioAbilityComponent::OnRemove() {
    playEvent_ = {};
    stopEvent_ = {};
}

bool SpaceAudioAbilityComponent::IsAboutPlayingWall(const Json& body) const {
    const auto event = TryReadBody<SpaceAudioEventBody>(body);
    if (!event || event->sid.empty() || !curPlaySpaceAudio_) return false;
    // Background music alone has no wall, and so is never paused this way.
    return curPlaySpaceAudio_->musicCso && curPlaySpaceAudio_->SpaceId() == event->sid;
}

void SpaceAudioAbilityComponent::OnPlayEvent(const Json& body) {
    if (IsAboutPlayingWall(body)) ResumeMusic();
}

void SpaceAudioAbilityComponent::OnStopEvent(const Json& body) {
    if (IsAboutPlayingWall(body)) PauseMusic();
}

Ref<SpaceAudio> SpaceAudioAbilityComponent::GetOrAdd(const std::string& spaceId) {
    // The first lookup inserts an empty reference, which is filled here, so records in the map are
    // not null.
    auto& record = spaceAudios_[spaceId];
    if (!record) record = New<SpaceAudio>();
    return record;
}

void SpaceAudioAbilityComponent::SetBgm(const std::string& spaceId, Ref<SpaceBgmModel> bgm) {
    if (spaceId.empty()) return;
    GetOrAdd(spaceId)->bgm = std::move(bgm);
}

void SpaceAudioAbilityComponent::SetMusic(const std::string& spaceId, const Ref<CObject>& musicCso,
                                          ContentList list) {
    if (spaceId.empty()) return;
    const auto record = GetOrAdd(spaceId);

    // Only the playing record's own new list can keep its track.
    int found = -1;
    if (IsPlaying() && curPlaySpaceAudio_ == record) {
        // Must be read before the new list is stored, because the index refers to the old one.
        // Contents are matched by id, so a reloaded list may hold different objects for the same
        // posts.
        if (const auto current = record->GetCurrMusicContentInfo()) {
            const auto at = std::ranges::find_if(list, [&](const auto& content) {
                return content && content->content_id == current->content_id;
            });
            if (at != list.end()) found = static_cast<int>(at - list.begin());
        }
    }

    record->musicCso = musicCso;
    record->musicList = std::move(list);

    bool restart = false;
    if (IsPlaying()) {
        // The sound goes on and only the index moves: if b plays from a, b, c and the new list is
        // b, d, the index goes from 1 to 0.
        if (found >= 0) {
            record->currPlayMusicIndex = found;
            return;
        }
        // Also reached when another space is playing: that sound stops, and this space starts in
        // its place.
        StopAll();
        restart = true;
    }
    // Each new list starts at a random track, unless the playing one was kept above. For an empty
    // list, Play falls back to the background music.
    if (record->Count() > 0) record->RandomMusic();
    if (restart) Play(spaceId);
}

Task<std::optional<ContentList>> SpaceAudioAbilityComponent::RequestMusicList(std::string spaceId) {
    struct Answer {
        bool done = false;
        std::optional<ContentList> list;
    };
    // Shared with the callback, which may answer after this coroutine is gone and so must not
    // refer to its locals.
    const auto answer = std::make_shared<Answer>();
    DataCenter::Instance()->GetFeedContent(
        spaceId, FeedContentType::MusicWall, "", kMusicPageSize, "",
        [answer](const std::optional<ContentList>& list, int code) {
            answer->done = true;
            // Success without a list gives an empty list, which keeps it apart from a failure,
            // where the result has no value.
            if (code == 0) answer->list = list.value_or(ContentList());
        });
    co_await engine::WaitUntil([answer] { return answer->done; });
    co_return answer->list;
}

void SpaceAudioAbilityComponent::Play(const std::string& spaceId) {
    const auto record = spaceId.empty() ? nullptr : GetSpaceAudio(spaceId);
    // An unknown space returns before StopAll, so whatever is playing goes on.
    if (!record) return;
    StopAll();

    const auto action = ActionOf(record);
    if (record->HasMusic()) {
        record->CheckMusic(false);
        const Music* track = record->GetCurrMusic();
        const auto content = record->GetCurrMusicContentInfo();
        // After a switch to a content that the list lacks, the space stays silent.
        if (track) {
            audioSource_ =
                SoundFacade::Instance()->PlayRemote(track->music_url, kPriority, false, 0, true);
            if (const auto module = ModuleMgr::Instance()->CurrentModule()) {
                module->SendUIMessage(UpdatePlayingMusicMsg, content);
            }
            if (action) action->SetMusicDirty(content);
            const Music* next = record->GetNextMusic();
            // In a one-track list the next URL equals the current one, and there is nothing to
            // fetch ahead.
            if (next && !next->music_url.empty() && next->music_url != track->music_url) {
                PreDownloadMusic(next->music_url);
            }
            if (audioSource_) {
                // In place of the source's own end handling, which would mark it stopped.
                audioSource_->OnAudioEnd.Clear();
                audioSource_->OnAudioEnd += {this, &SpaceAudioAbilityComponent::OnTrackEnd};
            }
        }
    } else if (record->bgm && record->bgm->BgmUrl) {
        // No end handler is attached here, so background music never advances the playlist.
        audioSource_ =
            SoundFacade::Instance()->PlayRemote(*record->bgm->BgmUrl, kPriority, true, 0, true);
        if (action) action->SetMusicDirty(nullptr);
    }
    // Set even if no source was started, so that later notices about a deleted or switched track
    // still find this record.
    curPlaySpaceAudio_ = record;
}

void SpaceAudioAbilityComponent::OnTrackEnd(const Ref<IAudioSource>& source) {
    // An end reported by a source that has since been replaced is ignored. The check of IsPlaying
    // relies on Play having cleared the source's own end handling.
    if (source == audioSource_ && IsPlaying()) PlayNextMusic();
}

void SpaceAudioAbilityComponent::PlayNextMusic() {
    if (!curPlaySpaceAudio_) return;
    // Play calls StopAll, which clears the member, so this copy keeps the record at hand. For a
    // record without a music wall the id is empty and Play returns at once.
    const auto record = curPlaySpaceAudio_;
    record->PlayNextMusic();
    Play(record->SpaceId());
}

void SpaceAudioAbilityComponent::StopAll() {
    // The member is emptied first, so IsPlaying is already false during the calls below, and stays
    // so if one of them throws.
    if (const auto source = std::exchange(audioSource_, nullptr)) {
        try {
            // Needs the current record, which is why that is cleared only at the end.
            if (const auto action = ActionOf(curPlaySpaceAudio_)) action->SetMusicDirty(nullptr);
            // Cleared before the stop, so that stopping cannot count as a finished track and start
            // the next one.
            source->OnAudioEnd.Clear();
            source->StopAsync();
        } catch (const std::exception& error) {
            Log::Warning("Space audio failed to stop: {}", error.what());
        }
    }
    curPlaySpaceAudio_ = nullptr;
}

void SpaceAudioAbilityComponent::PlayBgm(const std::string& spaceId) {
    const auto record = spaceId.empty() ? nullptr : GetSpaceAudio(spaceId);
    if (!record) return;
    StopAll();
    // Unlike Play, this leaves no current record when the space has no background music.
    if (record->bgm && record->bgm->BgmUrl) {
        audioSource_ =
            SoundFacade::Instance()->PlayRemote(*record->bgm->BgmUrl, kPriority, true, 0, true);
        curPlaySpaceAudio_ = record;
    }
}

void SpaceAudioAbilityComponent::StopMusic(const std::string& spaceId) {
    if (spaceId.empty()) return;
    // For a known space, stopping the playlist means going back to its background music.
    if (GetSpaceAudio(spaceId)) return PlayBgm(spaceId);
    curPlaySpaceAudio_ = nullptr;
}

void SpaceAudioAbilityComponent::PauseMusic() {
    SoundFacade::Instance()->Pause(audioSource_);
}

void SpaceAudioAbilityComponent::ResumeMusic() {
    SoundFacade::Instance()->Resume(audioSource_);
}

bool SpaceAudioAbilityComponent::IsPlaying() const {
    return audioSource_ && audioSource_->IsPlaying();
}

Ref<SpaceAudio> SpaceAudioAbilityComponent::GetSpaceAudio(std::string_view spaceId) const {
    return spaceAudios_.Get(spaceId);
}

void SpaceAudioAbilityComponent::RemoveSpaceAudio(const std::string& spaceId) {
    const auto record = spaceId.empty() ? nullptr : GetSpaceAudio(spaceId);
    if (!record) return;
    // Stops the sound while the record is still current, so its music wall is told as well.
    if (record == curPlaySpaceAudio_) StopAll();
    spaceAudios_.erase(spaceId);
}

void SpaceAudioAbilityComponent::DestroyAllAudio() {
    StopAll();
    spaceAudios_.clear();
}

void SpaceAudioAbilityComponent::PreDownloadMusic(const std::string& url) const {
    if (url.empty()) return;
    NativeManager::SendNativeService(HostApi::DownloadService::kDownloadTask, {{"remoteUrl", url}});
}

Task<> SpaceAudioAbilityComponent::UpdateMusic(std::string contentId, std::string spaceId,
                                               int type) {
    // The playing record takes precedence over the named space. A notice for space B while A plays
    // is therefore dropped by the next check, even if B has a record.
    const auto target = curPlaySpaceAudio_ ? curPlaySpaceAudio_ : GetSpaceAudio(spaceId);
    if (!target || !target->musicCso || target->SpaceId() != spaceId) co_return;

    switch (type) {
        case 0: StopAll(); break;
        case 1: {
            const auto current = target->GetCurrMusicContentInfo();
            // A repeated request for the playing track does not start it again.
            if (IsPlaying() && current && current->content_id == contentId) co_return;
            // An id that the list lacks sets the index to -1, and Play then stops the old track
            // without starting another.
            target->SwitchMusic(contentId);
            Play(target->SpaceId());
            break;
        }
        case 2: {
            const auto list = co_await AttachTaskToComp(RequestMusicList(spaceId));
            if (IsCanceled()) co_return;
            // Looked up again, because the record may have been removed or replaced while the
            // request ran.
            const auto record = GetSpaceAudio(spaceId);
            SetMusic(spaceId, record ? record->musicCso : nullptr, list.value_or(ContentList()));
            if (const Music* next = target->GetNextMusic()) PreDownloadMusic(next->music_url);
            break;
        }
        default: break;
    }
}

void SpaceAudioAbilityComponent::OnAddMusicNotification(const Ref<new_content_info>& content) {
    const auto record = content ? GetSpaceAudio(content->space_id) : nullptr;
    // Adding at the end leaves the current index pointing at the same track.
    if (record && record->musicList) record->musicList->push_back(content);
}

void SpaceAudioAbilityComponent::OnDeleteMusicNotification(const std::string& contentId,
                                                           const std::string& spaceId) {
    const auto record = curPlaySpaceAudio_;
    if (!record || spaceId.empty() || record->SpaceId() != spaceId) return;
    const int at = record->IndexOf(contentId);
    if (at < 0) return;

    auto& list = *record->musicList;
    if (at == record->currPlayMusicIndex) {
        // Count still includes the doomed entry. Deleting b at index 1 of a, b, c leaves the index
        // at 1, which is then c; deleting c at index 2 wraps to 0.
        if (at >= record->Count() - 1) record->currPlayMusicIndex = 0;
        list.erase(list.begin() + at);
        StopAll();
        Play(spaceId);
        return;
    }
    list.erase(list.begin() + at);
    // Keeps the playing track selected without touching the sound: with c playing at index 2,
    // deleting a moves the index to 1. An entry after the current one needs no shift.
    if (at < record->currPlayMusicIndex) --record->currPlayMusicIndex;
}

}  // namespace diorama
