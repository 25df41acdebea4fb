#pragma once

#include <string>

#include "base/event.h"
#include "base/task.h"

namespace diorama {

/// The handle of one sound. Its flags change as soon as something is asked of it, and the host's
/// reply only corrects them. Dropping the handle does not stop the sound.
class IAudioSource : public Object {
public:
    using Handlers = Event<const Ref<IAudioSource>&>;

    struct State {
        int position = -1;  ///< Milliseconds.
        bool playing = false;
        bool operator==(const State&) const = default;
    };

    virtual bool AutoFinished() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual bool IsPaused() const = 0;

    /// Pauses or resumes. Does nothing without a session.
    virtual void SetIsPaused(bool paused) = 0;

    /// Starts a new session, unless it is playing or has no path.
    virtual void Play(int startTime) = 0;

    /// Starts its old session again, unless it is playing or has none.
    virtual void Replay() = 0;

    /// Does nothing before the session exists, or while paused.
    virtual void Stop() = 0;

    /// The same, but first waits up to 2 seconds for the session. Ends with the host's reply.
    virtual Task<> StopAsync() = 0;

    virtual void SeekTo(int ms) = 0;

    /// Asks the host. Throws Error if a playing source gets no session within 10 seconds.
    virtual Task<State> GetState() = 0;

    std::string SessionId;  ///< Empty until the host has accepted the request, and after the end.
    std::string AudioPath;  ///< A URL or a file.
    bool IsLoop = false;
    int priority = 0;

    // Add to these. All but the first start with a handler that keeps the source's flags right,
    // which assigning or clearing takes away.
    Handlers OnAudioStart;
    Handlers OnAudioEnd;
    Handlers OnAudioFailed;
    Handlers OnAudioPause;
    Handlers OnAudioResume;
};

}  // namespace diorama
