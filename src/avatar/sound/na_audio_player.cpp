/*
 * Starts sounds through the host and routes its state reports back to their sources. Unless it
 * returns empty or throws, each Play method ends in Start, which builds a source and asks it to
 * play. Register files a source under its session id, and OnAudioStateChange finds it there by
 * that id. The entry in sessions_ keeps the source alive after the caller drops the handle, until
 * an end or a failure removes it.
 */
#include "avatar/sound/na_audio_player.h"

#include "avatar/sound/na_audio_source.h"
#include "avatar/sound/sound_facade_util.h"
#include "bridge/native_manager.h"
#include "engine/packages/package_system.h"
#include "services/assets/package_names.h"

namespace diorama {
namespace {

enum AudioStateCode : int {
    kStarted = 2001,
    kFailed = 2002,
    kEnded = 2003,
    kAlsoFailed = 2007,
    kPaused = 2009,
    kResumed = 2010,
};

struct AudioStateChangeResult {
    std::string sessionId;
    int code = 0;
    std::string msg;
    FIELDS(sessionId, code, msg)
};

void RequirePath(const std::string& path) {
    if (path.empty()) throw Error("path=[{}]    path is null or empty", path);
}

/// Nothing if the package lacks the address; an empty path if the file is only on the server.
std::optional<std::string> LocateRawFile(const std::string& address) {
    const auto package = engine::PackageSystem::Get().TryGetPackage(kRawFilePackage);
    const auto bundle = package ? package->GetBundleInfo(address) : std::nullopt;
    return bundle ? std::optional(bundle->path.string()) : std::nullopt;
}

}  // namespace

NaAudioPlayer::NaAudioPlayer()
    : stateChanges_(NativeManager::ConnectNativeEvent(
          HostEvent::kAudioStateChange, {this, &NaAudioPlayer::OnAudioStateChange})) {}

void NaAudioPlayer::Dispose() {
    stateChanges_.Disconnect();
}

IAudioPlayer::Source NaAudioPlayer::Play(const std::string& path, int priority, bool loop,
                                         int startTime, bool autoFinish) {
    RequirePath(path);
    return SoundFacadeUtil::IsRemotePath(path)
               ? PlayRemote(path, priority, loop, startTime, autoFinish)
               : PlayLocalFromAssetBundle(path, priority, loop, startTime, autoFinish);
}

IAudioPlayer::Source NaAudioPlayer::PlayLocalFromAssetBundle(const std::string& clipAssetPath,
                                                             int priority, bool loop, int startTime,
                                                             bool autoFinish) {
    // A file that was only on the server may have come since.
    auto known = bundleInfoDict_.find(clipAssetPath);
    // The dictionary holds three kinds of answer: a path is reused, an empty path is looked up
    // again, and nullopt, which does not equal an empty string, stays as the final no for that
    // address.
    if (known == bundleInfoDict_.end() || known->second == "") {
        known = bundleInfoDict_.insert_or_assign(clipAssetPath, LocateRawFile(clipAssetPath)).first;
    }
    if (!known->second) return nullptr;
    // A file that is still only on the server has an empty path here, so the caller gets a source
    // and not null.
    return Start(*known->second, Storage::Ours, priority, loop, startTime, autoFinish);
}

IAudioPlayer::Source NaAudioPlayer::PlayRemote(const std::string& url, int priority, bool loop,
                                               int startTime, bool autoFinish) {
    if (!SoundFacadeUtil::IsRemotePath(url)) return nullptr;
    return Start(url, Storage::Ours, priority, loop, startTime, autoFinish);
}

IAudioPlayer::Source NaAudioPlayer::PlayNALocal(const std::string& path, int priority, bool loop,
                                                int startTime, bool autoFinish) {
    RequirePath(path);
    if (SoundFacadeUtil::IsRemotePath(path)) return nullptr;
    return Start(path, Storage::Hosts, priority, loop, startTime, autoFinish);
}

IAudioPlayer::Source NaAudioPlayer::Start(std::string path, Storage storage, int priority,
                                          bool loop, int startTime, bool autoFinish) {
    const auto source = New<NaAudioSource>(this, autoFinish);
    source->AudioPath = std::move(path);
    source->IsNaPath = storage == Storage::Hosts;
    source->IsLoop = loop;
    source->priority = priority;
    // Comes last, since a source without a path does not play.
    source->Play(startTime);
    return source;
}

void NaAudioPlayer::Register(const std::string& sessionId, const Source& source) {
    // If the id is taken, the new source keeps its old SessionId and gets no reports for this one.
    if (sessions_.try_emplace(sessionId, source).second) source->SessionId = sessionId;
}

void NaAudioPlayer::OnAudioStateChange(const Json& body) {
    AudioStateChangeResult change;
    try {
        // The report may come as an object or as a string that holds its JSON.
        change = body.is_string() ? FromJsonText<AudioStateChangeResult>(TextOf(body))
                                  : FromJson<AudioStateChangeResult>(body);
    } catch (const JsonError&) {
        return;
    }
    const auto session = sessions_.find(change.sessionId);
    if (session == sessions_.end()) return;

    // A handle of its own, because the erase below drops the map's and the source must last
    // through its handlers.
    const Source source = session->second;
    switch (change.code) {
        case kStarted: return source->OnAudioStart(source);
        case kPaused: return source->OnAudioPause(source);
        case kResumed: return source->OnAudioResume(source);
        // Erased before the handlers run, so that one which replays the sound can register the
        // same id again.
        case kEnded: sessions_.erase(session); return source->OnAudioEnd(source);
        case kFailed:
        case kAlsoFailed: sessions_.erase(session); return source->OnAudioFailed(source);
        default: return;
    }
}

// The path is taken by value because the coroutine can outlive the caller's argument. A failed
// upload is not remembered, so the next call tries again. If two calls for one file overlap, both
// upload, but try_emplace keeps the first copy and both return it.
Task<std::string> NaAudioPlayer::HostCopyOf(std::string localPath) {
    if (!localPathMapNaPath_.contains(localPath)) {
        const std::string copy = co_await SoundFacadeUtil::SendBinary2Na(localPath, "AudioClips");
        if (copy.empty()) throw Error("SendBinary2Na failed");
        localPathMapNaPath_.try_emplace(localPath, copy);
    }
    co_return localPathMapNaPath_.at(localPath);
}

}  // namespace diorama
