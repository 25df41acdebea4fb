// Sounds that the phone plays for the library, and downloads it asks for ahead of time. A sound
// that does not loop ends by itself after kTrackSeconds, or at the command "endSound"; each change
// is reported with "AudioStateChange".

#include <map>

#include "host/peer/topic.h"

namespace host {
namespace {

// Tracks each playing sound by its session id in the phone's Sessions and reports changes to the
// library. A play creates the entry and sets a timer if the sound does not loop; the timer and
// "endSound" both finish through End, while a stop removes the entry itself. Pause, resume and
// state look the entry up with Find, which refuses an id that is gone.
constexpr double kTrackSeconds = 30;

enum StateCode { kStarted = 2001, kEnded = 2003, kPaused = 2009, kResumed = 2010 };

struct Sessions {
    struct Sound {
        std::string url;
        bool loops = false;
        bool paused = false;
        double started = 0;
    };
    std::map<std::string, Sound> playing;  // By session id.
    std::vector<std::string> downloads;
    int last = 0;
};

void Report(Phone& phone, const std::string& sessionId, StateCode code) {
    phone.SendEvent("AudioStateChange", {{"sessionId", sessionId}, {"code", code}});
}

// The erase comes first and decides: a caller that finds no entry reports nothing, so a sound ends
// only once. The id is taken by value because a reference to the map's own key would dangle after
// the erase.
void End(Phone& phone, std::string sessionId) {
    if (phone.State<Sessions>().playing.erase(sessionId) == 0) return;
    phone.Show("sound", "ended", {{"sessionId", sessionId}});
    Report(phone, sessionId, kEnded);
}

Sessions::Sound& Find(Phone& phone, const Call& call) {
    auto& playing = phone.State<Sessions>().playing;
    const auto found = playing.find(Text(call.params, "sessionId"));
    if (found == playing.end()) throw Refusal(404, "no such sound");
    return found->second;
}

const Topic kSounds([](Phone& phone) {
    ServiceTable& services = phone.services;

    services.Serve("AudioService/play", [&](const Call& call) {
        const std::string url = Text(call.params, "url");
        if (!url.starts_with("http://") && !url.starts_with("https://"))
            throw Refusal(400, "only web addresses play");
        Sessions& sessions = phone.State<Sessions>();
        const std::string id = "sound" + std::to_string(++sessions.last);
        const bool loops = Member(call.params, "loopMode") == -1;
        sessions.playing[id] = {url, loops, false, phone.Time()};
        phone.Show("sound", url, {{"sessionId", id}, {"loop", loops}});
        // Put off through After, so that the report is not sent from inside the call that has yet
        // to return the id.
        phone.After(0, [&phone, id] { Report(phone, id, kStarted); });
        // A stop does not cancel this timer; End then finds no entry and does nothing. Ids are not
        // reused, so a late timer cannot end a newer sound.
        if (!loops) phone.After(kTrackSeconds, [&phone, id] { End(phone, id); });
        return Json{{"sessionId", id}};
    });

    // A stop of a sound that has already ended is no mistake.
    services.Serve("AudioService/stop", [&](const Call& call) {
        // Unlike End, this shows and reports nothing.
        phone.State<Sessions>().playing.erase(Text(call.params, "sessionId"));
        return Json();
    });
    for (const auto& [name, paused, code] : {std::tuple{"AudioService/pause", true, kPaused},
                                             {"AudioService/resume", false, kResumed}}) {
        // paused and code are copied, since the loop's variables are gone by the time the handler
        // runs.
        services.Serve(name, [&, paused, code](const Call& call) {
            Find(phone, call).paused = paused;
            Report(phone, Text(call.params, "sessionId"), code);
            return Json();
        });
    }
    services.Serve("AudioService/state", [&](const Call& call) {
        const Sessions::Sound& sound = Find(phone, call);
        // From seconds to milliseconds: a sound started at 10 and asked about at 12.5 is at
        // position 2500.
        const int position = static_cast<int>((phone.Time() - sound.started) * 1000);
        return Json{{"position", position}, {"playing", !sound.paused}};
    });
    services.Accept("AudioService/seekto");
    services.Accept("AudioService/replay");

    services.Command("endSound", [&](const Json&) {
        const auto& playing = phone.State<Sessions>().playing;
        for (auto sound = playing.rbegin(); sound != playing.rend(); ++sound) {
            // Returns at once, because the erase in End leaves the iterator invalid.
            if (!sound->second.loops) return End(phone, std::string(sound->first));
        }
    });

    services.Serve("DownloadService/DownloadTask", [&](const Call& call) {
        const std::string url = Text(call.params, "remoteUrl");
        phone.State<Sessions>().downloads.push_back(url);
        phone.Show("download", url);
        return Json();
    });
});

}  // namespace
}  // namespace host
