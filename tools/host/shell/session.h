#pragma once

#include <fstream>
#include <set>

#include "host/peer/phone.h"
#include "host/shell/display.h"
#include "host/shell/host_layer.h"
#include "host/shell/picture.h"
#include "host/shell/point.h"

namespace host {

/// The zone of a clock that a scenario sets or that runs headless: the app's home zone.
inline constexpr int kUtcOffsetSeconds = 8 * 3600;

/// What stays the same for a whole run.
struct SessionOptions {
    Path pack;
    Path out;                                     ///< Gets the screenshots and bridge.jsonl.
    Path data;                                    ///< The device's storage.
    std::optional<DioramaScreen> screen;          ///< In place of the scenario's.
    std::map<std::string, std::string> settings;  ///< On top of the scenario's.
    /// Minutes past midnight, local time, at which today's clock starts, in place of the real
    /// time or a scenario's clock; none for those.
    std::optional<int> timeOfDay;
    bool drawAll = false;  ///< Also the frames that nobody sees.
    bool verbose = false;  ///< Print every record.
};

/// What one start of the library is given.
struct Launch {
    std::string scene;  ///< Empty to boot the app.
    DioramaScreen screen{720, 1280};
    std::uint64_t seed = 1;
    std::int64_t wallClock = 0;  ///< Milliseconds since 1970; 0 leaves the phone's clock alone.
    std::map<std::string, std::string> settings;
};

/// The library running on a phone, with a display. It reaches the library only through diorama.h;
/// a call that fails there throws std::runtime_error.
class Session {
public:
    Session(SessionOptions options, Display& display);
    ~Session();

    Phone phone;
    /// The host's pages and toasts, painted over each frame that is shown or pictured.
    HostLayer hostLayer;

    /// Stops the library first if it is running.
    void Start(const Launch& launch);
    void Stop();
    bool Running() const { return running_; }

    void RunFrame() { RunFrame(nullptr); }
    /// Whether the frame that ran last was drawn, and so has something to show.
    bool Drew() const { return drew_; }
    /// Called at the end of each frame, once the bridge's frames have been delivered.
    std::function<void()> afterFrame;

    /// Runs a frame, and saves what it drew as <name>.png in the output folder.
    Picture Screenshot(const std::string& name);

    /// A finger on the screen. While a host page is on top, a finger that goes down touches the
    /// page; one that went down on the scene stays the scene's until it lifts.
    void Touch(int finger, DioramaTouchPhase phase, Point at);
    void Resize(DioramaScreen screen);
    void SetForeground(bool foreground);
    void WarnOfLowMemory();
    DioramaWishes Wishes() const;
    Json Inspect(const char* topic) const;

    /// Where the screenshots and the transcript go.
    const Path& OutFolder() const { return options_.out; }
    /// Whether frames that no screenshot needs are drawn too, as on a phone. With `mayBeBlank`
    /// false, each frame drawn so that is looked at, and one all of one colour, such as a frame
    /// with no scene behind it, fails the run.
    void DrawAll(bool on, bool mayBeBlank = true) {
        options_.drawAll = on;
        blankFails_ = on && !mayBeBlank;
    }

    Point ScreenSize() const { return {screen_.width, screen_.height}; }
    bool Watched() const { return display_.Watched(); }

private:
    static bool OnCall(void* self, const char* className, const char* method,
                       const DioramaValue* arguments, std::size_t count, DioramaValue* result);
    static void OnLog(void* self, DioramaLogKind kind, const char* text, const char* trace);

    void RunFrame(Picture* picture);
    void Record(const Json& record);
    /// Where the library draws its UI now, which the host's floating parts keep clear of.
    LibraryLayout Layout() const;
    /// Records where each floating part of the host's layer stands, as it moves.
    void RecordPlacements();

    SessionOptions options_;
    Display& display_;
    std::ofstream transcript_;
    DioramaScreen screen_{};
    bool running_ = false;
    bool blankFails_ = false;
    bool drew_ = false;
    Json callResult_;  // Keeps a text alive for the library to read.
    std::set<int> sceneFingers_;
    std::set<int> pageFingers_;
    double launchedAt_ = 0;               // The phone's time when the launch picture came up.
    std::uint64_t placedVersion_ = 0;     // Of the host's layer, when its placements were recorded.
    std::map<std::string, Json> placed_;  // The placements recorded last, by part.
};

}  // namespace host
