// The phone's audio player. It makes no sound, but plays each session out on the phone's clock and
// reports its turns with "AudioStateChange", as a phone does.

#include <fstream>
#include <map>

#include "host/peer/topic.h"

namespace host {
namespace {

// Sent as the `code` of a report. After `kFailed` or `kEnded` the session is gone; the other codes
// leave it in place.
enum Code : int {
    kStarted = 2001,
    kFailed = 2002,
    kEnded = 2003,
    kPaused = 2009,
    kResumed = 2010,
};

/// What a file says of its length, or this.
constexpr double kUnknownSeconds = 3;

// While `playing` is set, `position` is not advanced but stays as it was at `since`, and
// `Position` works out the present one.
struct Session {
    std::string url;
    bool loops = false;
    double length = kUnknownSeconds;  // Seconds.
    double position = 0;              // Seconds, as of `since`.
    double since = 0;                 // Phone time.
    bool playing = false;
    int turn = 0;  // Counts the changes, so that a timer set before one knows it is stale.
};

/// The length of a PCM WAVE file, from its header; nothing for any other file.
std::optional<double> WaveSeconds(const Path& file) {
    std::ifstream in(file, std::ios::binary);
    char riff[12];
    if (!in.read(riff, 12) || std::string_view(riff, 4) != "RIFF" ||
        std::string_view(riff + 8, 4) != "WAVE") {
        return std::nullopt;
    }
    std::uint32_t byteRate = 0;
    for (char header[8]; in.read(header, 8);) {
        std::uint32_t size = 0;
        // The size is stored lowest byte first. Going through `uint8_t` keeps a byte above 127
        // from being sign-extended over the others.
        for (int i = 0; i < 4; ++i) size |= std::uint32_t(std::uint8_t(header[4 + i])) << (8 * i);
        const std::string_view id(header, 4);
        if (id == "fmt " && size >= 12) {
            char format[12];
            if (!in.read(format, 12)) return std::nullopt;
            for (int i = 0; i < 4; ++i) {
                // Bytes 8 to 11 of the format chunk hold the bytes per second, also lowest first:
                // 10 B1 02 00 (hex) gives 176400.
                byteRate |= std::uint32_t(std::uint8_t(format[8 + i])) << (8 * i);
            }
            // Twelve bytes are read already, and a chunk of odd size is followed by a padding
            // byte. A size of 18 thus skips 6 more.
            in.seekg(size - 12 + (size & 1), std::ios::cur);
        } else if (id == "data") {
            // At 176400 bytes per second, 352800 bytes of data last 2 seconds. The rate must have
            // come first, so a data chunk before the format chunk gives no length.
            return byteRate > 0 ? std::optional(double(size) / byteRate) : std::nullopt;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return std::nullopt;
}

bool IsRemote(const std::string& url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

// Holds the sessions by id. Calls change a session at once, while what they report goes out
// through `Later`. A pending end timer is not cancelled but outdated by a new `turn`, so a change
// to a session's playback has to go through `Hold` or `Run`.
class AudioPlayer {
public:
    explicit AudioPlayer(Phone& phone) : phone_(phone) {}

    Json Play(const Json& params) {
        // The count only rises, so an id is not used again and a late timer cannot hit a newer
        // session.
        const std::string id = "audio-" + std::to_string(++made_);
        Session& session = sessions_[id];
        session.url = Text(params, "url");
        session.loops = Member(params, "loopMode") == -1;
        const Json& start = Member(params, "startTime");
        // The library gives milliseconds: 1500 starts at 1.5 seconds, and a negative or
        // non-numeric start at 0.
        session.position = start.is_number() ? std::max(start.get<double>(), 0.0) / 1000 : 0;
        if (failNext_ > 0 || session.url.empty() ||
            (!IsRemote(session.url) && !std::filesystem::exists(session.url))) {
            // A session that fails for its own reasons, such as a missing file, also uses up one
            // of the requested failures. The bound keeps the count from going below 0.
            failNext_ = std::max(failNext_ - 1, 0);
            Later(id, kFailed, "cannot play " + session.url);
        } else {
            if (!IsRemote(session.url)) {
                // A remote file is not fetched for its length, so it keeps the default of
                // `kUnknownSeconds`.
                session.length = WaveSeconds(session.url).value_or(kUnknownSeconds);
            }
            Run(id, session, kStarted);
        }
        return Json{{"sessionId", id}};
    }

    void Replay(const Json& params) {
        Session& session = Find(params);
        session.position = 0;
        Run(Text(params, "sessionId"), session, kStarted);
    }

    /// A session that has just ended may still be stopped: the library had not heard of it yet.
    void Stop(const Json& params) {
        const std::string id = Text(params, "sessionId");
        const auto found = sessions_.find(id);
        if (found == sessions_.end()) return;
        // Outdates the end timer. If a second stop comes before the report, `Report` finds the
        // session gone and the end is sent once.
        Hold(found->second);
        Later(id, kEnded, "stopped");
    }

    void Pause(const Json& params) {
        Session& session = Find(params);
        // Pausing a paused session succeeds without a report.
        if (!session.playing) return;
        Hold(session);
        Later(Text(params, "sessionId"), kPaused, "paused");
    }

    void Resume(const Json& params) {
        Session& session = Find(params);
        if (!session.playing) Run(Text(params, "sessionId"), session, kResumed);
    }

    void SeekTo(const Json& params) {
        Session& session = Find(params);
        const Json& time = Member(params, "time");
        if (!time.is_number()) throw Refusal(Reply::kFailed, "no time to seek to");
        // Has to be read before `Hold`, which clears it. A paused session stays paused at its new
        // position.
        const bool playing = session.playing;
        Hold(session);
        // Seeking to 5000 in a session of 3 seconds lands on 3. If it is playing without a loop,
        // its end is then due at once.
        session.position = std::clamp(time.get<double>() / 1000, 0.0, session.length);
        if (playing) Run(Text(params, "sessionId"), session, 0);
    }

    Json State(const Json& params) {
        const Session& session = Find(params);
        return Json{{"playing", session.playing},
                    {"position", static_cast<int>(Position(session) * 1000)}};
    }

    /// The next `count` sessions fail as they start.
    void FailNext(int count) { failNext_ += count; }

private:
    // The reference is good until `Report` erases the session.
    Session& Find(const Json& params) {
        const auto found = sessions_.find(Text(params, "sessionId"));
        if (found == sessions_.end()) throw Refusal(Reply::kFailed, "no such audio session");
        return found->second;
    }

    double Position(const Session& session) const {
        if (!session.playing) return session.position;
        // From position 1, started at time 10 with a length of 3, time 14.5 gives 5.5: a loop is
        // then at 2.5, and a single run stays at 3.
        const double run = session.position + phone_.Time() - session.since;
        return session.loops ? std::fmod(run, session.length) : std::min(run, session.length);
    }

    void Hold(Session& session) {
        // Comes before `playing` is cleared, because `Position` would otherwise return the old
        // position and lose the time played since.
        session.position = Position(session);
        session.playing = false;
        ++session.turn;
    }

    /// Plays from its position, after reporting `code` unless that is 0.
    void Run(const std::string& id, Session& session, int code) {
        session.since = phone_.Time();
        session.playing = true;
        // The timer below keeps this number. A pause, seek or replay in the meantime raises the
        // session's own, and the timer then does nothing.
        const int turn = ++session.turn;
        if (code) Later(id, code, "");
        if (session.loops) return;
        // Takes the id and not the session, which may be erased before the timer fires.
        phone_.After(session.length - session.position, [this, id, turn] {
            const auto found = sessions_.find(id);
            if (found == sessions_.end() || found->second.turn != turn) return;
            Hold(found->second);
            Report(id, kEnded, "");
        });
    }

    /// At the next update: a phone's player answers first and reports afterwards.
    void Later(const std::string& id, int code, std::string msg) {
        phone_.After(0, [this, id, code, msg = std::move(msg)] { Report(id, code, msg); });
    }

    void Report(const std::string& id, int code, const std::string& msg) {
        // Drops what was still queued when the session ended, so nothing follows its last report.
        if (!sessions_.contains(id)) return;
        // Erased before the event goes out, so a later call with this id finds no session. `id` is
        // still used below and must not refer to the erased map key.
        if (code == kEnded || code == kFailed) sessions_.erase(id);
        phone_.SendEvent("AudioStateChange", {{"sessionId", id}, {"code", code}, {"msg", msg}});
    }

    Phone& phone_;
    std::map<std::string, Session> sessions_;
    int made_ = 0;
    int failNext_ = 0;
};

const Topic kAudio([](Phone& phone) {
    // `State` makes its object without arguments, which `AudioPlayer` cannot do, so the phone
    // keeps a pointer that is filled here. The handlers refer to that pointer in the phone's
    // state, not to a local copy.
    auto& player = phone.State<std::shared_ptr<AudioPlayer>>();
    player = std::make_shared<AudioPlayer>(phone);
    ServiceTable& services = phone.services;
    services.Serve("AudioService/play",
                   [&](const Call& call) { return player->Play(call.params); });
    services.Serve("AudioService/state",
                   [&](const Call& call) { return player->State(call.params); });
    const auto serve = [&](const char* name, void (AudioPlayer::*action)(const Json&)) {
        // `action` is copied because it is a parameter of `serve`, which has returned by the time
        // a call arrives.
        services.Serve(name, [&player, action](const Call& call) {
            ((*player).*action)(call.params);
            // The reply carries no result; what became of the session is told by the event.
            return Json();
        });
    };
    serve("AudioService/replay", &AudioPlayer::Replay);
    serve("AudioService/stop", &AudioPlayer::Stop);
    serve("AudioService/pause", &AudioPlayer::Pause);
    serve("AudioService/resume", &AudioPlayer::Resume);
    serve("AudioService/seekto", &AudioPlayer::SeekTo);
    // {"do": "fail_audio", "params": {"count": 2}}: the next sessions fail as they start.
    services.Command("fail_audio", [&](const Json& payload) {
        // Without a whole number, one session fails. Counts add up: 2 and then 1 make the next
        // three fail.
        const Json& count = Member(payload, "count");
        player->FailNext(count.is_number_integer() ? count.get<int>() : 1);
    });
});

}  // namespace
}  // namespace host
