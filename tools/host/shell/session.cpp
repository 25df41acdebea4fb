/*
 * Drives the library through its C interface and joins it to the simulated phone, the display and
 * the host's own layer. Start gathers the options, the launch and the phone's data into one
 * config; RunFrame then advances the library, composes the host's layer over its output, ends the
 * display's frame and delivers what the phone has to say. In the other direction, the library
 * calls back through OnCall and OnLog, which lead to the phone and its journal. Records of the
 * journal come to Record, which writes the transcript. Failing statuses become exceptions through
 * Check, and exceptions stop at OnCall.
 */
#include "host/shell/session.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <span>
#include <tuple>

namespace host {
namespace {

/// The longest that the launch picture stands, in seconds of the phone's clock.
constexpr double kLongestLaunchSeconds = 8;

// A Saturday at 15:00 local time: broad daylight for the rooms.
constexpr std::int64_t kHeadlessWallClock = 1'718'434'800'000;

// Headless runs begin at a fixed instant, so that what depends on the clock does not change with
// the day of the run.
std::int64_t InitialWallClock(const Display& display) {
    if (!display.Watched()) return kHeadlessWallClock;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

/// Today at that many minutes past midnight in the machine's zone, in milliseconds since 1970, and
/// the zone's offset east of UTC then, in seconds.
std::pair<std::int64_t, int> TodayAt(int minutes) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_hour = minutes / 60;
    local.tm_min = minutes % 60;
    local.tm_sec = 0;
    // A negative value lets mktime work out whether summer time holds at that hour. It also fills
    // in tm_gmtoff for the new time, which is why the offset is read only after the call. For 930
    // minutes the clock is set to 15:30.
    local.tm_isdst = -1;
    const std::time_t then = std::mktime(&local);
    return {static_cast<std::int64_t>(then) * 1000, static_cast<int>(local.tm_gmtoff)};
}

void Check(DioramaStatus status) {
    if (status != DIORAMA_OK) throw std::runtime_error(diorama_last_error());
}

// Both integer kinds end up as one JSON integer, and a text is copied, so the result does not
// depend on the library's memory. Other kinds become null.
Json FromValue(const DioramaValue& value) {
    switch (value.kind) {
        case DIORAMA_VALUE_BOOL: return value.integer != 0;
        case DIORAMA_VALUE_INT:
        case DIORAMA_VALUE_LONG: return value.integer;
        case DIORAMA_VALUE_FLOAT: return value.real;
        case DIORAMA_VALUE_TEXT: return value.text;
        default: return nullptr;
    }
}

// A text is only borrowed: the result points into the JSON, which must outlive it and stay
// unchanged. Integers are tested before numbers in general, because is_number is true for them as
// well. Null, lists and objects give an empty value.
DioramaValue ToValue(const Json& json) {
    if (json.is_boolean()) return {.kind = DIORAMA_VALUE_BOOL, .integer = json.get<bool>()};
    if (json.is_number_integer()) return {.kind = DIORAMA_VALUE_LONG, .integer = json};
    if (json.is_number()) return {.kind = DIORAMA_VALUE_FLOAT, .real = json};
    if (!json.is_string()) return {};
    return {.kind = DIORAMA_VALUE_TEXT, .text = json.get_ref<const std::string&>().c_str()};
}

}  // namespace

// The phone and the layer are declared before options_, so they are built from options while it is
// still whole; only then is it moved. The body has to use options_.
Session::Session(SessionOptions options, Display& display)
    : phone({.pack = options.pack,
             .wallClock = InitialWallClock(display),
             .serverData = options.data / "server"}),
      hostLayer(options.pack / "builtin" / "Resources" / "Fonts" / "Default.ttc"),
      options_(std::move(options)),
      display_(display) {
    create_directories(options_.out);
    const Path file = options_.out / "bridge.jsonl";
    transcript_.open(file);
    if (!transcript_) throw std::runtime_error(file.string() + ": cannot be written");
    // The callback holds this session's address, so the session must stay where it is. It is set
    // once the transcript is open for writing.
    phone.journal.onRecord = [this](const Json& record) { Record(record); };
}

Session::~Session() {
    // Calls the library directly and ignores the status, because Stop can throw, and an exception
    // leaving a destructor would end the program.
    if (running_) diorama_stop();
}

void Session::Start(const Launch& launch) {
    Stop();
    // A screen from the options wins over the launch's.
    screen_ = display_.Open(options_.screen.value_or(launch.screen));
    std::int64_t wallClock = launch.wallClock;
    int utcOffset = kUtcOffsetSeconds;
    // A time of day replaces both the launch's clock and the default offset, so that the hour and
    // the zone are the machine's own.
    if (options_.timeOfDay) std::tie(wallClock, utcOffset) = TodayAt(*options_.timeOfDay);
    if (wallClock != 0) phone.SetWallClock(wallClock);

    auto chosen = options_.settings;
    // Inserting into a map keeps the keys that are there already, so where both name a setting,
    // the options win.
    chosen.insert(launch.settings.begin(), launch.settings.end());
    std::vector<DioramaSetting> settings;
    // These pointers lead into the strings of chosen, which therefore must not change until the
    // library has started.
    for (const auto& [key, value] : chosen) settings.push_back({key.c_str(), value.c_str()});

    const Path builtIn = options_.pack / "builtin";
    const Path data = options_.data / "files";
    const Path cache = options_.data / "cache";
    const Json& device = phone.Sample("device");
    const std::string model = Text(device, "model");
    const std::string uniqueId = Text(device, "uniqueId");
    const std::string buildId = Text(device, "buildId");
    // The config borrows its strings and settings from locals of this method, so they have to stay
    // alive through diorama_start.
    DioramaConfig config{.struct_size = sizeof(DioramaConfig),
                         .host = {this, &OnCall, &OnLog},
                         .folders = {builtIn.c_str(), data.c_str(), cache.c_str()},
                         .screen = screen_,
                         .device = {.model = model.c_str(),
                                    .processor_count = device.at("processorCount"),
                                    .processor_mhz = device.at("processorMhz"),
                                    .memory_mb = device.at("memoryMb"),
                                    .unique_id = uniqueId.c_str()},
                         .build_id = buildId.c_str(),
                         .first_scene = launch.scene.empty() ? nullptr : launch.scene.c_str(),
                         .settings = settings.data(),
                         .setting_count = settings.size()};
    // Headless, time runs frame by frame; in the window, it is the machine's own local time
    // unless a clock is set.
    if (!Watched()) {
        config.time = {kFrameSeconds, phone.WallClock(), utcOffset, launch.seed};
    } else if (wallClock != 0) {
        config.time = {.wall_clock_ms = wallClock, .utc_offset_seconds = utcOffset};
    }
    // As a phone shows its launch screen, the window shows the host's own launch picture from
    // the start until the library's first frame.
    hostLayer.SetLaunching(Watched());
    // RunFrame measures from here how long the launch picture has stood.
    launchedAt_ = phone.Time();
    if (Watched()) {
        hostLayer.Refresh(phone, screen_.width, screen_.height);
        display_.Present(hostLayer.Canvas(), hostLayer.Version());
    }
    Check(diorama_start(&config));
    // Set only after a successful start, so that neither Stop nor the destructor stops a library
    // that failed to start.
    running_ = true;
    // The window may have been exposed again while the library started, which cleared it.
    if (Watched()) display_.Present(hostLayer.Canvas(), hostLayer.Version());
}

void Session::Stop() {
    // The flag is cleared before the library is stopped, so that if stopping fails and throws,
    // neither a second Stop nor the destructor tries again.
    if (!std::exchange(running_, false)) return;
    Check(diorama_stop());
    phone.Disconnect();
    // Asked only after the stop, so that whatever is still listed has outlived the library.
    if (const Json left = Inspect("objects"); !left.empty()) {
        phone.Fail("objects outlived the library: " + Dump(left));
    }
}

void Session::RunFrame(Picture* picture) {
    // Once its last page has closed, a phone shows none of the library's view until a page opens
    // again: what it would draw then has no scene behind it.
    const bool shown = !phone.pages.Left();
    // A screenshot forces drawing even when no page is shown. Other frames are drawn only while
    // there is something to show, and then only if all are wanted or the display asks for this
    // one.
    const bool draw = picture || (shown && (options_.drawAll || display_.DrawsNextFrame()));
    // Set before the display's frame ends, since EndFrame is given this session and can ask it
    // through Drew.
    drew_ = draw;
    Check(diorama_run_frame(draw ? 0 : DIORAMA_SKIP_DRAWING));
    // The library's first frame is the first that it draws with something on it once a scene has
    // been resumed; before that, the frames of its start hold nothing to show. A run that opens no
    // scene shows what the library draws after a while all the same.
    if (draw && hostLayer.Launching() &&
        (phone.Time() - launchedAt_ > kLongestLaunchSeconds ||
         (!phone.pages.Shown().empty() &&
          !Picture::Capture(screen_.width, screen_.height).Blank()))) {
        // Cleared before the layer is refreshed, so that the change already counts for this frame.
        hostLayer.SetLaunching(false);
    }
    // The layout is passed as a function, so the library is inspected for it only if the layer
    // calls it.
    hostLayer.Refresh(phone, screen_.width, screen_.height, [this] { return Layout(); });
    if (hostLayer.Version() != placedVersion_) RecordPlacements();
    // The picture is taken before the layer is drawn over the display's frame and gets the layer
    // through Cover instead. Captured after DrawOver, it could hold the layer twice.
    if (picture) {
        *picture = Picture::Capture(screen_.width, screen_.height);
        if (hostLayer.Shows()) picture->Cover(hostLayer.Canvas());
    }
    if (draw && blankFails_) {
        // A screenshot already includes the layer, so it is reused as it is; only a fresh capture
        // still needs covering.
        Picture shown = picture ? *picture : Picture::Capture(screen_.width, screen_.height);
        if (!picture && hostLayer.Shows()) shown.Cover(hostLayer.Canvas());
        if (shown.Blank()) {
            phone.Fail(fmt::format("frame {} was drawn all of one colour", phone.journal.frame));
        }
    }
    if (draw && hostLayer.Shows()) display_.DrawOver(hostLayer.Canvas(), hostLayer.Version());
    for (const std::string& frame : phone.Update(display_.EndFrame(*this))) {
        Check(diorama_deliver_frame(frame.data(), frame.size()));
    }
    // Runs last, so it sees the phone updated and its messages delivered, and it is not reached if
    // an earlier call throws.
    if (afterFrame) afterFrame();
}

// Takes a frame of its own rather than picturing the last one, which may not have been drawn.
Picture Session::Screenshot(const std::string& name) {
    Picture picture;
    RunFrame(&picture);
    picture.Save(options_.out / (name + ".png"));
    return picture;
}

void Session::Touch(int finger, DioramaTouchPhase phase, Point at) {
    // A touch at (0.5, 0.25) on a screen of 720 by 1280 lands on pixel (360, 320).
    const Point pixel = at * ScreenSize();
    const bool lifts = phase == DIORAMA_TOUCH_ENDED || phase == DIORAMA_TOUCH_CANCELLED;
    // Who owns a finger is settled when it goes down and holds until it lifts or is cancelled, so
    // a drag that begins on a page never reaches the library halfway, even if the page closes
    // meanwhile.
    if (phase == DIORAMA_TOUCH_BEGAN) {
        (hostLayer.HoldsTouches(pixel) ? pageFingers_ : sceneFingers_).insert(finger);
    }
    if (pageFingers_.contains(finger)) {
        if (lifts) pageFingers_.erase(finger);
        return hostLayer.Touch(phone, phase, pixel);
    }
    if (lifts) sceneFingers_.erase(finger);
    Check(diorama_deliver_touch(finger, phase, pixel.x, pixel.y));
}

void Session::Resize(DioramaScreen screen) {
    // The library comes first: if it refuses, screen_ keeps the old size, by which touches,
    // captures and the layer are measured.
    Check(diorama_resize(screen));
    screen_ = screen;
}

void Session::SetForeground(bool foreground) {
    // The phone and its pages hear of the change only once the library has accepted it.
    Check(foreground ? diorama_resume() : diorama_pause());
    phone.SendEvent(foreground ? "TLApplicationDidBecomeActive" : "TLApplicationWillResignActive");
    phone.pages.SetForeground(foreground);
}

void Session::WarnOfLowMemory() {
    Check(diorama_low_memory());
}

DioramaWishes Session::Wishes() const {
    DioramaWishes wishes{};
    Check(diorama_get_wishes(&wishes));
    return wishes;
}

Json Session::Inspect(const char* topic) const {
    const char* answer = diorama_inspect(topic);
    if (!answer) throw std::runtime_error(diorama_last_error());
    // Parsing copies the answer, so nothing returned points into the library's memory.
    return Json::parse(answer);
}

// The library calls this with the session that Start put into the config. No standard exception
// may pass through its C interface, so a failure is reported as false.
bool Session::OnCall(void* self, const char*, const char* method, const DioramaValue* arguments,
                     std::size_t count, DioramaValue* result) {
    auto& session = *static_cast<Session*>(self);
    try {
        Json list = Json::array();
        for (const DioramaValue& each : std::span(arguments, count))
            list.push_back(FromValue(each));
        // Kept in the session because ToValue only points at a text. The text therefore lasts
        // until the next call replaces it.
        session.callResult_ = session.phone.CallStatic(method, list);
        *result = ToValue(session.callResult_);
        return true;
    } catch (const std::exception&) {
        return false;  // The phone has recorded why.
    }
}

void Session::OnLog(void* self, DioramaLogKind kind, const char* text, const char* trace) {
    // Any kind other than info and warning is recorded as an error, and an error can make the
    // scenario fail at its end.
    const char* key = kind == DIORAMA_LOG_INFO      ? "log"
                      : kind == DIORAMA_LOG_WARNING ? "warning"
                                                    : "error";
    Json record = {{key, text}, {"from", "library"}};
    if (*trace) record["trace"] = trace;
    static_cast<Session*>(self)->phone.journal.Add(record);
}

LibraryLayout Session::Layout() const {
    // The library gives a rectangle by its centre, while Box wants its left and top edges: a
    // centre at x 100 with width 40 gives a left edge of 80.
    const auto box = [](const Json& rect) {
        const float width = rect["width"].get<float>(), height = rect["height"].get<float>();
        return Box{rect["x"].get<float>() - width / 2, rect["y"].get<float>() - height / 2, width,
                   height};
    };
    LibraryLayout layout;
    for (const Json& widget : Inspect("widgets")) {
        // What draws: a control, a text, or a picture that is not wholly clear.
        const Json& colour = Member(widget, "color");
        // The last two digits of a colour are its alpha, so one that ends in "00" shows nothing.
        const bool draws =
            Member(widget, "control") == true || !Text(widget, "text").empty() ||
            (colour.is_string() && !colour.get_ref<const std::string&>().ends_with("00"));
        if (draws) layout.controls.push_back({Text(widget, "path"), box(widget)});
    }
    for (const Json& head : Inspect("heads")) {
        layout.heads.push_back({"head of " + Text(head, "avatar"), box(head)});
    }
    return layout;
}

void Session::RecordPlacements() {
    // Noted first, so that RunFrame does not come back here until the layer's version changes
    // again.
    placedVersion_ = hostLayer.Version();
    const Point size = ScreenSize();
    // Thousandths of the screen, from its top left corner.
    const auto fraction = [](float pixels, float across) {
        // At a width of 720, pixel 100 becomes 0.139. The rounding also keeps smaller shifts from
        // counting as a move below.
        return std::round(static_cast<double>(pixels) / across * 1000) / 1000;
    };
    std::map<std::string, Json> placed;
    for (const HostLayer::Placement& placement : hostLayer.Placements()) {
        const Box& box = placement.box;
        Json record = {{"placed", placement.part},
                       {"at",
                        {fraction(box.left, size.x), fraction(box.top, size.y),
                         fraction(box.width, size.x), fraction(box.height, size.y)}}};
        if (placement.folded) record["folded"] = true;
        Json buttons = Json::object();
        for (const auto& [label, centre] : placement.buttons) {
            buttons[label] = {fraction(centre.x, size.x), fraction(centre.y, size.y)};
        }
        if (!buttons.empty()) record["buttons"] = std::move(buttons);
        if (!placement.covers.empty()) record["covers"] = placement.covers;
        // Keyed by part, so if a part is listed twice, its last placement counts.
        placed[placement.part] = std::move(record);
    }
    for (const auto& [part, record] : placed) {
        // Only a part that is new or whose record differs is written, so a new version of the
        // layer that moves nothing adds no records.
        if (const auto before = placed_.find(part);
            before == placed_.end() || before->second != record) {
            phone.journal.Add(record);
        }
    }
    // Parts that are gone drop out here without a record of their own; when one returns, even to
    // the same place, it counts as new.
    placed_ = std::move(placed);
}

void Session::Record(const Json& record) {
    // Flushed at once: the last lines matter most after a crash.
    const std::string line = Dump(record);
    transcript_ << line << std::endl;

    // The transcript has the whole line, while the console gets a shortened one: every record when
    // verbose, otherwise only what is shown, warnings and errors.
    if (options_.verbose) {
        fmt::print("{:.400}\n", line);
    } else if (record.contains("shown") || record.contains("warning") || record.contains("error")) {
        const auto first = std::next(record.begin());  // After the frame number.
        fmt::print("{:>8}  {} {:.200}\n", first.key(), Text(*first), Text(record, "params"));
    }
}

}  // namespace host
