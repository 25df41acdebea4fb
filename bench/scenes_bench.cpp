// Every scene that the host can open, measured alike: the development host's phone and server in
// this process, the library behind diorama.h, a GL context on the software rasteriser at the
// development phone's 720 x 1280, and the tier that the phone's device facts select. For each
// scene: the host's open to its first complete frame, drawn, on a fresh device; the same again on
// the same device; what ten opens and closes leave behind; and frames once the camera has come to
// rest, kept and whole, each beside a bare loop of its own draw items. The scenes that had no case
// of a steady frame or a drawn frame at this size get one here; the others keep theirs.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "app_frames.h"
#include "bare_loop.h"
#include "entity/entity.h"
#include "features/chat/chat_module.h"
#include "features/chat/states/chat_states.h"
#include "features/hive/hive_module.h"
#include "features/hive/states/zone_states.h"
#include "host/shell/session.h"
#include "library_heap.h"
#include "services/modules/module_mgr.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/model_list.h"

namespace diorama::bench {
namespace {

using Clock = std::chrono::steady_clock;
using host::Json;

/// A scene as the host opens it: `open` asks for it and runs frames until its first complete
/// frame has been run, and returns how many that took.
struct Scene {
    const char* name;
    std::function<int(BenchPhone&)> open;
};

/// The library's own part of the frames that `RunUntil` has run since it was last cleared, the
/// drawing that it sends included and the wait for the rasteriser to finish aside.
double libraryFrameSeconds = 0;

/// Runs frames until `done` holds, as `BenchPhone::RunUntil` does, adding up the library's part.
int RunUntil(BenchPhone& app, const std::function<bool()>& done, const char* what) {
    for (int frames = 0; frames < kPatience; ++frames) {
        if (done()) return frames;
        app.Session().RunFrame();
        libraryFrameSeconds += LastLibraryFrame().seconds;
    }
    throw std::runtime_error(std::string(what) + " did not end");
}

int UntilIdle(BenchPhone& app, const char* what) {
    return RunUntil(app, [&] { return app.Phone().pages.Idle(); }, what);
}

/// A personal room, until it says it has loaded.
int OpenRoom(BenchPhone& app, const char* userId) {
    std::size_t position = app.Phone().journal.Entries().size();
    app.Phone().pages.OpenScene("SpaceScene", Json{{"userId", userId}, {"cameraFovType", 1}});
    const Json loaded = {{"message", "personalSpaceLoadingCompleted"}};
    return RunUntil(
        app, [&] { return app.Phone().journal.Claim(loaded, position) != nullptr; },
        "the room's load");
}

/// The friend 10002's room grown to as many blocks as a document may list: a square of 45 by 45
/// short of its last 25, each block with the floor of the sample's first and the outer ones with
/// its walls. What the room's load costs the app thread beyond its blocks is the sample room's.
int OpenRoomAtBound(BenchPhone& app) {
    Json& blocks = app.Phone().Sample("rooms")["10002"]["space_info"]["sf_space"]["block_infos"];
    if (blocks.size() != kMaxListedModels) {
        const Json first = blocks.at(0);
        blocks = Json::array();
        for (int index = 0; index < static_cast<int>(kMaxListedModels); ++index) {
            const int x = index / 45, z = index % 45;
            Json block = {{"index", index},
                          {"position", {{"x", x * 16}, {"y", 0}, {"z", z * 16}}},
                          {"floor", first.at("floor")}};
            if (z == 0) block["wall_left"] = first.at("wall_left");
            if (x == 0) block["wall_right"] = first.at("wall_right");
            blocks.push_back(std::move(block));
        }
    }
    return OpenRoom(app, "10002");
}

Ref<CObject> ChatObject() {
    const auto module = ModuleMgr::Instance()->CurrentModule<PrivateChatModule>();
    return module ? module->GetIMCObject() : nullptr;
}

bool ChatAvatarsLoaded() {
    const auto chat = ChatObject();
    if (!chat) return false;
    const auto avatars =
        chat->GetCollection<CreateCompleteComponent, SpaceCSOAvatarComponent>()->ObjectList();
    if (avatars.size() != 2) return false;
    for (const auto& avatar : avatars) {
        if (!avatar->GetComp<CreateCompleteComponent>()->Value()) return false;
    }
    return true;
}

/// The chat page with the friend 10002, started as the host's page starts it, until both avatars
/// stand loaded.
int OpenChat(BenchPhone& app) {
    (*app.Phone().services.FindCommand("chat_hold"))({{"hold", true}});
    app.Phone().pages.OpenScene(PrivateChatModule::kSceneName,
                                Json{{"previousPage", "PagePrivateLetterChat"},
                                     {"opSessionId", "bench"},
                                     {"isShowAvatar", 0},
                                     {"IsShowDefaultBg", false}});
    int frames = RunUntil(
        app, [&] { return app.Phone().pages.Idle() && ChatObject(); }, "the chat's opening");
    app.Phone().CallLibrary("InteractiveZoneService/StartPrivateChat",
                            Json{{"privateChatId", "10002"},
                                 {"chatFriend", {{"userId", "10002"}, {"accountState", 0}}},
                                 {"cameraParam", {{"cameraFovType", 0}}}});
    app.Phone().CallLibrary("InteractiveZoneService/PlayPrivateChatEvent", "[]");
    return frames + RunUntil(app, ChatAvatarsLoaded, "the chat's avatars");
}

/// The home screen as the first screen, until the lounge panel that its first layout opens.
int OpenHome(BenchPhone& app) {
    app.Phone().pages.OpenScene("HomeScene", Json{{"FirstScreen", true}});
    return RunUntil(
        app,
        [&] {
            for (const Json& widget : app.Session().Inspect("widgets")) {
                if (host::Text(widget, "path").ends_with("/DefaultStartMatchButton")) return true;
            }
            return false;
        },
        "the home screen's stage");
}

/// The avatar editor, until its "InitSprite" is answered with the dress shown.
int OpenDressup(BenchPhone& app) {
    app.Phone().pages.OpenScene("UserAvatarSettings", Json{{"sex", "2"}});
    int frames = UntilIdle(app, "the editor's page");
    bool replied = false;
    app.Phone().CallLibrary("UnityDressEditService/InitSprite", nullptr,
                            [&](const host::Reply&) { replied = true; });
    return frames + RunUntil(app, [&] { return replied; }, "the editor's InitSprite");
}

bool HiveShown() {
    const auto module = ModuleMgr::Instance()->CurrentModule<HiveModuleEntry>();
    const auto zone = module ? module->GetMyZoneCSO() : nullptr;
    return zone && zone->IsInState<HiveZonePreviewState>();
}

/// The apartment from the host's group page, until its Preview state, every room complete.
int OpenHive(BenchPhone& app, const char* groupId) {
    app.Phone().pages.OpenScene(HiveModuleEntry::kSceneName,
                                Json{{"groupId", groupId}, {"applySource", 2}});
    return RunUntil(app, HiveShown, "the apartment's Preview");
}

/// The scenes, by the name their cases carry. The friend's room is the sample server's crowded
/// one, 10003's (16 blocks, 200 props, 8 avatars); the own room is the signed-in user's, 10001's,
/// with its gift boxes. Hive2 is 880001 (two furnished rooms and an empty one), Hive6 880005.
/// FriendRoomAtBound is 10002's grown to 2,000 blocks (above).
const Scene kScenes[] = {
    {"OwnRoom", [](BenchPhone& app) { return OpenRoom(app, "10001"); }},
    {"FriendRoom", [](BenchPhone& app) { return OpenRoom(app, "10003"); }},
    {"FriendRoomAtBound", OpenRoomAtBound},
    {"Chat", OpenChat},
    {"Home", OpenHome},
    {"Dressup", OpenDressup},
    {"Hive2", [](BenchPhone& app) { return OpenHive(app, "880001"); }},
    {"Hive6", [](BenchPhone& app) { return OpenHive(app, "880005"); }},
};

/// Closes the scene on top and lets what its going set off come to rest.
void Close(BenchPhone& app) {
    app.Phone().pages.Close();
    UntilIdle(app, "the close");
    app.Settle(30);
}

/// The host's open to the first complete frame, drawn and finished, each iteration on a fresh
/// device and library started and settled untimed. The GL context was made before; the first
/// iteration of the process also compiles the programs that the scene draws with, and is given
/// as a counter of its own.
void OpenOnFreshDevice(benchmark::State& state, const Scene& scene) {
    double firstMs = 0, librarySeconds = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto app =
            std::make_unique<BenchPhone>(PhoneWants{.name = "scenes", .drawEveryFrame = true});
        app->Boot();
        app->Settle(10);
        state.ResumeTiming();
        libraryFrameSeconds = 0;
        const auto began = Clock::now();
        frames = scene.open(*app);
        const double seconds = SecondsSince(began);
        state.SetIterationTime(seconds);
        state.PauseTiming();
        if (firstMs == 0) firstMs = seconds * 1000;
        librarySeconds += libraryFrameSeconds;
        app.reset();
        state.ResumeTiming();
    }
    state.counters["first_ms"] = firstMs;
    state.counters["frames"] = frames;
    state.counters["library_ms"] = librarySeconds * 1000 / static_cast<double>(state.iterations());
}

/// Opening the scene again on the same device, once it has been opened and closed: its packages
/// and pools are warm, its records cached where the scene caches them.
void OpenAgain(benchmark::State& state, const Scene& scene) {
    BenchPhone app({.name = "scenes", .drawEveryFrame = true});
    app.Boot();
    scene.open(app);
    Close(app);
    int frames = 0;
    double librarySeconds = 0;
    for (auto _ : state) {
        libraryFrameSeconds = 0;
        const auto began = Clock::now();
        frames = scene.open(app);
        state.SetIterationTime(SecondsSince(began));
        state.PauseTiming();
        librarySeconds += libraryFrameSeconds;
        Close(app);
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["library_ms"] = librarySeconds * 1000 / static_cast<double>(state.iterations());
}

constexpr double kMegabyte = 1024.0 * 1024.0;

/// The library's heap with the scene open and after it closed, over ten opens and closes after a
/// first that warms the caches; and the live objects and GL objects that the ten added.
void OpenAndCloseTen(benchmark::State& state, const Scene& scene) {
    for (auto _ : state) {
        BenchPhone app({.name = "scenes", .countHeap = true});
        app.Boot();
        app.Settle();
        const double bootedMb = static_cast<double>(CountedHeap().bytes) / kMegabyte;
        scene.open(app);
        app.Settle();
        const double firstOpenMb = static_cast<double>(CountedHeap().bytes) / kMegabyte;
        Close(app);
        const Holdings warm(app.Session());
        const double warmClosedMb = static_cast<double>(CountedHeap().bytes) / kMegabyte;
        double openMb = 0, highestOpenMb = 0;
        for (int round = 0; round < 10; ++round) {
            scene.open(app);
            app.Settle();
            openMb = static_cast<double>(CountedHeap().bytes) / kMegabyte;
            highestOpenMb = std::max(highestOpenMb, openMb);
            Close(app);
        }
        const Holdings after(app.Session());
        state.counters["booted_MB"] = bootedMb;
        state.counters["open_first_MB"] = firstOpenMb;
        state.counters["closed_first_MB"] = warmClosedMb;
        state.counters["open_tenth_MB"] = openMb;
        state.counters["open_highest_MB"] = highestOpenMb;
        state.counters["closed_tenth_MB"] = static_cast<double>(CountedHeap().bytes) / kMegabyte;
        state.counters["heap_grown_MB"] = after.HeapGrownMegabytes(warm);
        state.counters["objects_grown"] = after.ObjectsGrown(warm);
        state.counters["types_grown"] = after.TypesGrown(warm);
        state.counters["gl_grown"] = after.GlObjectsGrown(warm);
    }
}

/// The library's part of a steady frame, drawing aside, and its allocations outside the bridge's
/// heartbeat frames.
void SteadyFrame(benchmark::State& state, const Scene& scene) {
    BenchPhone app({.name = "scenes", .countHeap = true});
    app.Boot();
    scene.open(app);
    app.Settle(90);
    state.counters["heartbeat_frames"] = MeasureLibraryFrames(state, app.Session());
}

/// A steady frame drawn and finished by the software rasteriser, with its draws, triangles and
/// the CPU time of all threads.
void DrawnFrame(benchmark::State& state, const Scene& scene) {
    BenchPhone app({.name = "scenes", .drawEveryFrame = true});
    app.Boot();
    scene.open(app);
    app.Settle(30);
    const DrawCounts counts;
    MeasureDrawnFrames(state, app.Session());
    counts.Report(state);
}

/// Frames of the scene once its camera has come to rest, drawn with the kept still picture or
/// whole (the case's argument "kept"), each followed by the bare loop of its own draw items.
void StillFrame(benchmark::State& state, const Scene& scene) {
    BenchPhone app({.name = "scenes", .drawEveryFrame = true});
    app.Boot();
    scene.open(app);
    app.Settle(30);
    state.counters["settle_frames"] = SettleCamera(app);
    const KeepStillPicture keep(state.range(0) != 0);
    MeasureBesideBareLoop(state, app);
}

/// Whether the scene has a case of that kind at 720 x 1280 in another file already, or needs none:
/// the room at its bound is there for its load.
bool MeasuredElsewhere(const std::string& scene, const std::string& what) {
    if (scene == "FriendRoomAtBound") return what != "Open" && what != "Reopen";
    if (what == "SteadyFrame") return scene != "Chat" && scene != "Dressup";
    if (what == "DrawnFrame") return scene != "Chat" && scene != "Home";
    return false;
}

const bool kRegistered = [] {
    using Case = void (*)(benchmark::State&, const Scene&);
    struct Kind {
        const char* what;
        Case run;
        benchmark::TimeUnit unit;
        int iterations;
    };
    const Kind kinds[] = {
        {"Open", OpenOnFreshDevice, benchmark::kMillisecond, 3},
        {"Reopen", OpenAgain, benchmark::kMillisecond, 5},
        {"Heap10", OpenAndCloseTen, benchmark::kMillisecond, 1},
        {"SteadyFrame", SteadyFrame, benchmark::kMicrosecond, 300},
        {"DrawnFrame", DrawnFrame, benchmark::kMillisecond, 60},
        {"StillFrame", StillFrame, benchmark::kMillisecond, 60},
    };
    for (const Kind& kind : kinds) {
        for (const Scene& scene : kScenes) {
            if (MeasuredElsewhere(scene.name, kind.what)) continue;
            const std::string name = std::string("App_") + scene.name + "_" + kind.what;
            auto* bench = benchmark::RegisterBenchmark(name.c_str(), kind.run, scene);
            bench->Unit(kind.unit)->Iterations(kind.iterations);
            if (kind.run != OpenAndCloseTen) bench->UseManualTime();
            if (kind.run == StillFrame) bench->ArgName("kept")->Arg(0)->Arg(1);
        }
    }
    return true;
}();

}  // namespace
}  // namespace diorama::bench
