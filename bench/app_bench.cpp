// The whole app as a host meets it: the development host's phone and server in this process, the
// library behind diorama.h, and a GL context on the software rasteriser. The room is the crowded
// one of the sample server, 10003's: 16 blocks, 200 props and 8 avatars, at 720 x 1280.

#include <GLES3/gl31.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string_view>

#include "app_frames.h"
#include "bare_loop.h"
#include "engine/platform/clock.h"
#include "engine/render/camera.h"
#include "engine/render/gl/program.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_pass.h"
#include "engine/render/render_pipeline.h"
#include "engine/scene/scene.h"
#include "entity/ui/cso_ui.h"
#include "features/portraits/bake/bake_animation_ability.h"
#include "features/portraits/bake/bake_animation_group.h"
#include "features/portraits/stickers/doll_sticker_helper.h"
#include "features/zone/gifts/diy_edit_ability.h"
#include "features/zone/gifts/diy_edit_scene.h"
#include "features/zone/gifts/diy_prop_handler.h"
#include "features/zone/gifts/diy_snapshot_ability.h"
#include "features/zone/gifts/gift_shop_cells.h"
#include "features/zone/gifts/gift_state_panel.h"
#include "features/zone/gifts/gift_state_panel_view.h"
#include "features/zone/zone_module.h"
#include "host/shell/session.h"
#include "kit/dirs.h"
#include "library_heap.h"
#include "services/data/data_center.h"
#include "services/menus/menu_tree_node.h"
#include "services/modules/module_mgr.h"
#include "services/root/my_app.h"
#include "services/users/user_info.h"

namespace diorama::bench {
namespace {

using Clock = std::chrono::steady_clock;
using host::Json;
using host::Path;

const Json kCrowdedRoom = {{"userId", "10003"}, {"cameraFovType", 1}};
/// The signed-in user's room with seven unopened gifts in boxes beside it, a face over each.
const Json kGiftRoom = {{"userId", "10001"}, {"cameraFovType", 1}};
const Json kLoaded = {{"message", "personalSpaceLoadingCompleted"}};

constexpr double kMegabyte = 1024.0 * 1024.0;

/// The app on the development phone, with a fresh device and server of its own, at 720 x 1280.
class App : public BenchPhone {
public:
    explicit App(const PhoneWants& wants = {}) : BenchPhone(wants) {}

    /// Opens the crowded room, or another, and runs frames until it says it has loaded.
    int OpenRoom(const Json& room = kCrowdedRoom) {
        Phone().pages.OpenScene("SpaceScene", room);
        std::size_t position = Phone().journal.Entries().size();
        return RunUntil([&] { return Phone().journal.Claim(kLoaded, position) != nullptr; },
                        "the room's load");
    }

    void CloseRoom() {
        Phone().pages.Close();
        RunUntil([&] { return Phone().pages.Idle(); }, "closing the room");
        Settle();
    }
};

/// From the start of the library on a fresh device to the room's loading-completed message.
void App_StartToRoom(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto app = std::make_unique<App>();
        state.ResumeTiming();

        const auto began = Clock::now();
        const int bootFrames = app->Boot();
        const int roomFrames = app->OpenRoom();
        state.SetIterationTime(SecondsSince(began));

        state.PauseTiming();
        state.counters["frames"] = bootFrames + roomFrames;
        app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(App_StartToRoom)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

/// From the start of the library on a fresh device to the first drawn and finished frame after
/// the room has said it has loaded, which is the first to show it furnished: what a user waits
/// for after tapping the app. The frame after it, in which the avatars arrive, is timed apart,
/// and so is the one after that, the first to draw them whole.
/// Only the first start of a process meets programs that the driver has not made yet, so a run
/// of the program measures it once; the driver's cache on disk tells a first start from a later.
void App_StartToDrawnRoom(benchmark::State& state) {
    for (auto _ : state) {
        auto app = std::make_unique<App>(PhoneWants{.drawEveryFrame = true});
        const auto began = Clock::now();
        const double mainBegan = MainThreadSeconds();
        const int frames = app->Boot() + app->OpenRoom();
        const double loaded = SecondsSince(began);
        app->Session().RunFrame();
        state.SetIterationTime(SecondsSince(began));

        state.PauseTiming();
        state.counters["main_thread_ms"] = (MainThreadSeconds() - mainBegan) * 1000;
        // DIORAMA_BENCH_END_AT_DRAWN_ROOM=1 ends the process here, so that a profile of the run
        // holds the start alone.
        if (const char* end = std::getenv("DIORAMA_BENCH_END_AT_DRAWN_ROOM");
            end && std::string_view(end) == "1") {
            std::fprintf(stderr, "main_thread_ms=%.1f clock_ms=%.1f\n",
                         state.counters["main_thread_ms"].value, SecondsSince(began) * 1000);
            std::_Exit(0);
        }
        const auto avatarsBegan = Clock::now();
        app->Session().RunFrame();
        state.counters["avatars_frame_ms"] = SecondsSince(avatarsBegan) * 1000;
        const auto wholeBegan = Clock::now();
        app->Session().RunFrame();
        state.counters["whole_avatars_frame_ms"] = SecondsSince(wholeBegan) * 1000;
        state.counters["loaded_ms"] = loaded * 1000;
        state.counters["frames"] = frames + 1;
        app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(App_StartToDrawnRoom)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

/// Opening the room again once it has been open and closed.
void App_ReopenRoom(benchmark::State& state) {
    App app;
    app.Boot();
    app.OpenRoom();
    app.CloseRoom();
    for (auto _ : state) {
        const auto began = Clock::now();
        const int frames = app.OpenRoom();
        state.SetIterationTime(SecondsSince(began));
        state.counters["frames"] = frames;
        app.CloseRoom();
    }
}
BENCHMARK(App_ReopenRoom)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

/// The library's part of each frame, once `open` has opened what the case shows and it has
/// rested; returns the frames that had the bridge's heartbeat.
int SteadyFramesOf(benchmark::State& state, void (*open)(App&)) {
    App app({.countHeap = true});
    app.Boot();
    open(app);
    app.Settle(90);
    return MeasureLibraryFrames(state, app.Session());
}

/// Drawn and finished frames, once `open` has opened what the case shows and it has rested.
void DrawnFramesOf(benchmark::State& state, void (*open)(App&)) {
    App app({.drawEveryFrame = true});
    app.Boot();
    open(app);
    app.Settle(30);
    const DrawCounts counts;
    MeasureDrawnFrames(state, app.Session());
    counts.Report(state);
}

void OpenCrowdedRoom(App& app) {
    app.OpenRoom();
}

/// The library's part of a frame of the loaded room, drawing aside: what diorama_run_frame takes
/// without drawing, and what it allocates. A frame that sends the bridge's heartbeat, once a
/// second, may allocate.
void App_SteadyFrame(benchmark::State& state) {
    state.counters["heartbeat_frames"] = SteadyFramesOf(state, OpenCrowdedRoom);
}
BENCHMARK(App_SteadyFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300);

/// A whole frame of the loaded room, drawn and finished by the software rasteriser.
void App_DrawnFrame(benchmark::State& state) {
    App app({.drawEveryFrame = true});
    app.Boot();
    app.OpenRoom();
    app.Settle(30);
    const DrawCounts counts;
    MeasureDrawnFrames(state, app.Session());
    counts.Report(state);
}
BENCHMARK(App_DrawnFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60);

/// Frames of the loaded room drawn once its camera has come to rest where the room framed it,
/// while its avatars idle and walk: what keeping the still picture is for. The first frames
/// after the load, as in App_DrawnFrame, are those of a camera that still eases into place.
void App_StillCameraFrame(benchmark::State& state) {
    App app({.drawEveryFrame = true});
    app.Boot();
    app.OpenRoom();
    SettleCamera(app);
    const KeepStillPicture keep(state.range(0) != 0);
    const DrawCounts counts;
    MeasureDrawnFrames(state, app.Session());
    counts.Report(state);
}
BENCHMARK(App_StillCameraFrame)
    ->ArgName("kept")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(60);

/// The loaded room's frame as the engine draws it, and the same draw items through a bare loop,
/// in turn, so that both meet the same load. The time is the bare loop's. Both are measured once
/// the room's camera has come to rest, as in App_StillCameraFrame.
void App_BareLoop(benchmark::State& state) {
    App app({.drawEveryFrame = true});
    app.Boot();
    app.OpenRoom();
    state.counters["settle_frames"] = SettleCamera(app);
    const auto items = New<BareItems>();
    {
        const Recording recording(items);
        app.Session().RunFrame();
    }
    BareLoop bare(*items);
    bare.Draw();

    double engineSeconds = 0, bareSeconds = 0, engineCpu = 0, bareCpu = 0;
    for (auto _ : state) {
        const auto frameBegan = Clock::now();
        const double frameCpu = ProcessSeconds();
        app.Session().RunFrame();
        engineSeconds += SecondsSince(frameBegan);
        engineCpu += ProcessSeconds() - frameCpu;

        const auto began = Clock::now();
        const double cpu = ProcessSeconds();
        bare.Draw();
        bareSeconds += SecondsSince(began);
        state.SetIterationTime(SecondsSince(began));
        bareCpu += ProcessSeconds() - cpu;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["draws"] = static_cast<double>(items->items.size());
    state.counters["triangles"] = static_cast<double>(bare.Triangles());
    state.counters["all_threads_ms"] = bareCpu * 1000 / frames;
    state.counters["engine_ms"] = engineSeconds * 1000 / frames;
    state.counters["engine_all_threads_ms"] = engineCpu * 1000 / frames;
    state.counters["ratio"] = engineSeconds / bareSeconds;
    state.counters["cpu_ratio"] = engineCpu / bareCpu;
}
BENCHMARK(App_BareLoop)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60);

void OpenGiftRoom(App& app) {
    app.OpenRoom(kGiftRoom);
}

/// As App_SteadyFrame, in the room with the boxes of seven gifts and their senders' faces.
void App_GiftRoomSteadyFrame(benchmark::State& state) {
    SteadyFramesOf(state, OpenGiftRoom);
}
BENCHMARK(App_GiftRoomSteadyFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300);

/// As App_DrawnFrame, in the room with the gift boxes.
void App_GiftRoomDrawnFrame(benchmark::State& state) {
    DrawnFramesOf(state, OpenGiftRoom);
}
BENCHMARK(App_GiftRoomDrawnFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60);

/// The signed-in user's room with 30 notes on its walls, and the halo of an effect gift of the
/// timeline resting over the owner's head.
void OpenNoteRoom(App& app) {
    Json& contents = app.Phone().Sample("contents");
    for (int index = 0; index < 26; ++index) {
        contents.push_back({{"content_id", "bench-note-" + std::to_string(index)},
                            {"userid", "10002"},
                            {"text", "note"},
                            {"content_type", 1},
                            {"space_id", "10001"},
                            {"feed_type", 3},
                            {"bg_color", index % 2 ? "#CDB8EC" : "#FFD6E0"}});
    }
    app.OpenRoom(kGiftRoom);
    app.Settle(30);
    app.Phone().pages.SendMessage("giftTimeLineChange", {{"id", "e1"}});
}

/// As App_SteadyFrame, in the room with 30 notes and a resting effect gift.
void App_NoteRoomSteadyFrame(benchmark::State& state) {
    SteadyFramesOf(state, OpenNoteRoom);
}
BENCHMARK(App_NoteRoomSteadyFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300);

/// As App_DrawnFrame, in the room with 30 notes and a resting effect gift.
void App_NoteRoomDrawnFrame(benchmark::State& state) {
    DrawnFramesOf(state, OpenNoteRoom);
}
BENCHMARK(App_NoteRoomDrawnFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60);

/// The gift shop's effect tab with `count` cards, none with a picture, so that the shop's own work
/// is timed and not the pictures'.
void AddShopCards(App& app, int count) {
    Json& assets = app.Phone().Sample("assets");
    int shown = 0;
    for (Json& asset : assets) {
        if (!asset.contains("card")) continue;
        Json& card = asset["card"];
        const bool gift = card.value("card_type", "") == "effect_gift_sku";
        if (card.value("card_type", "") == "diy_gift_sku" || gift) card["thumb_path"] = "";
        if (gift) ++shown;
    }
    for (int index = shown; index < count; ++index) {
        const std::string id = std::to_string(index);
        assets.push_back(
            {{"asset_id", "330100000000000001"},
             {"card",
              {{"card_id", "bench-gift-" + id},
               {"card_type", "effect_gift_sku"},
               {"show_name", "礼物 " + id},
               {"thumb_path", ""},
               {"display_type", 0},
               {"item_list",
                Json::array({{{"item_type", "effect_gift_sku"},
                              {"item_id", "bench-sku-" + id},
                              {"price", 10'000 + index * 1'000},
                              {"content_list",
                               Json::array({{{"id", "330100000000000001"}, {"type", 0}}})}}})}}}});
    }
}

Ref<PersonalZoneGiftStatePanelView> ShopView() {
    Ref<PersonalZoneGiftStatePanelView> view;
    if (const auto panel = MyApp::UI()->GetFirst<PersonalZoneGiftStatePanel>()) {
        panel->CallMyView([&](const auto& shown) { view = shown; });
    }
    return view;
}

/// The grid's cells that show a card.
int BoundCards() {
    const auto view = ShopView();
    if (!view) return 0;
    int bound = 0;
    for (const auto& cell : view->viewRef->ScrollRect->GetChildrenItem()) {
        const auto item = cell->GetComponent<SpaceGiftItem>();
        if (item && item->ItemData()) ++bound;
    }
    return bound;
}

/// The host's gift button over the crowded room: "switchState" {state 1}.
void OpenShop(App& app) {
    app.Phone().pages.SendMessage("switchState", {{"userId", "10003"}, {"state", 1}});
}

/// The first page of 12 cards is in, and the two rows in view are bound.
bool ShopShown() {
    const auto view = ShopView();
    return view && view->Menu()->GetSelectedMenuChildCount() >= 12 && BoundCards() >= 8;
}

/// The library's part of the frames from the host's gift button to the first page of 12 cards in
/// the grid with the cells in view bound, summed, and the slowest of them; then back to the visit.
std::pair<double, double> TimeShopOpening(App& app) {
    OpenShop(app);
    double seconds = 0, slowest = 0;
    for (int waited = 0; !ShopShown() && waited < kPatience; ++waited) {
        app.Session().RunFrame();
        seconds += LastLibraryFrame().seconds;
        slowest = std::max(slowest, LastLibraryFrame().seconds);
    }
    if (!ShopShown()) throw std::runtime_error("the shop's cards did not come");
    app.Phone().pages.Back();
    app.Settle(30);
    return {seconds, slowest};
}

/// Opening the shop, as above, once it has been open in the process: the host answers each
/// request a frame later, as a phone's would at best. The first opening of the process, which
/// loads the sheet's templates and glyphs, is a counter of its own.
void App_GiftShopOpen(benchmark::State& state) {
    App app;
    app.Boot();
    AddShopCards(app, 60);
    app.OpenRoom();
    app.Settle(30);
    const auto [first, firstSlowest] = TimeShopOpening(app);
    double slowest = 0;
    for (auto _ : state) {
        const auto [seconds, slowestFrame] = TimeShopOpening(app);
        state.SetIterationTime(seconds);
        slowest = std::max(slowest, slowestFrame);
    }
    state.counters["first_ms"] = first * 1000;
    state.counters["slowest_frame_ms"] = slowest * 1000;
}
BENCHMARK(App_GiftShopOpen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

/// The shop open over the crowded room, its 60 cards all loaded by flinging to the end.
void OpenShopWithAllCards(App& app) {
    AddShopCards(app, 60);
    app.OpenRoom();
    app.Settle(30);
    OpenShop(app);
    for (int waited = 0; !ShopShown() && waited < kPatience; ++waited) app.Settle(1);
    // The pages that a finger would fetch at the grid's end, one after another.
    const auto view = ShopView();
    for (int page = 0; view->Menu()->GetSelectedMenuChildCount() < 60 && page < 10; ++page) {
        const Task<bool> loading = view->Menu()->LoadAssetItemList();
        for (int waited = 0; !loading.IsDone() && waited < kPatience; ++waited) app.Settle(1);
        view->RefreshAssetList();
    }
    if (view->Menu()->GetSelectedMenuChildCount() < 60) {
        throw std::runtime_error("the shop's pages did not come");
    }
}

/// Flings the grid down and up, 40 frames each way.
void Fling() {
    if (const auto view = ShopView()) {
        view->viewRef->ScrollRect->velocity.y =
            engine::Time::FrameCount() / 40 % 2 == 0 ? 1500 : -1500;
    }
}

/// The library's part of a frame while the 60 cards are flung up and down.
void App_GiftShopScrollFrame(benchmark::State& state) {
    App app({.countHeap = true});
    app.Boot();
    OpenShopWithAllCards(app);
    MeasureLibraryFrames(state, app.Session(), Fling);
}
BENCHMARK(App_GiftShopScrollFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300);

/// As App_SteadyFrame, with the shop's 60 cards loaded and the grid still.
void App_GiftShopStillFrame(benchmark::State& state) {
    SteadyFramesOf(state, OpenShopWithAllCards);
}
BENCHMARK(App_GiftShopStillFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300);

/// Frames drawn on the software rasteriser while the 60 cards are flung over the crowded room.
void App_GiftShopDrawnFrame(benchmark::State& state) {
    App app({.drawEveryFrame = true});
    app.Boot();
    OpenShopWithAllCards(app);
    MeasureDrawnFrames(state, app.Session(), Fling);
}
BENCHMARK(App_GiftShopDrawnFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60);

/// The library's own heap after the cold start with no scene open, in the loaded room, and after
/// the room has been closed and opened once more.
void App_Heap(benchmark::State& state) {
    for (auto _ : state) {
        App app({.countHeap = true});
        app.Boot();
        app.Settle();
        state.counters["booted_MB"] = static_cast<double>(CountedHeap().bytes) / kMegabyte;
        app.OpenRoom();
        app.Settle();
        state.counters["room_MB"] = static_cast<double>(CountedHeap().bytes) / kMegabyte;
        app.CloseRoom();
        state.counters["closed_MB"] = static_cast<double>(CountedHeap().bytes) / kMegabyte;
        app.OpenRoom();
        app.Settle();
        state.counters["room_again_MB"] = static_cast<double>(CountedHeap().bytes) / kMegabyte;
        state.counters["blocks"] = static_cast<double>(CountedHeap().blocks);
    }
}
BENCHMARK(App_Heap)->Unit(benchmark::kMillisecond)->Iterations(1);

// The avatar pictures, through the host's "SnapshotService" with no room open. The library draws
// nothing but the pictures: headless, only a screenshot's frame is drawn.

/// One frame of a run: its CPU time, and the library's allocations in it.
struct RunFrame {
    double seconds = 0;
    std::int64_t allocations = 0;
    double mainThreadSeconds = 0;  ///< Of `seconds`, the main thread's.
};

/// Calls "Snapshot" with those keys and runs frames until the reply.
std::vector<RunFrame> TakePictures(App& app, const Json& keys) {
    std::optional<host::Reply> reply;
    app.Phone().CallLibrary("SnapshotService/Snapshot", {{"snapImages", keys}},
                            [&](const host::Reply& got) { reply = got; });
    std::vector<RunFrame> frames;
    for (int i = 0; i < kPatience && !reply; ++i) {
        const double began = ProcessSeconds(), mainBegan = MainThreadSeconds();
        app.Session().RunFrame();
        frames.push_back({ProcessSeconds() - began, LastLibraryFrame().allocations,
                          MainThreadSeconds() - mainBegan});
    }
    if (!reply || reply->result.is_null()) throw std::runtime_error("no pictures came");
    return frames;
}

/// One picture of a pose, by its key: the CPU time of the frame that took it, the slowest of its
/// run, which renders, reads back, crops, encodes and writes it. The signed-in user's status is
/// cocoa.
void Portrait_OnePicture(benchmark::State& state, const char* key) {
    App app;
    app.Boot();
    DataCenter::Instance()->GetSquareContent({"10001"}, {}, false);
    app.Settle();
    TakePictures(app, {key});  // Warms the caches: the avatar's assets, the scene's templates.
    for (auto _ : state) {
        const auto frames = TakePictures(app, {key});
        const auto slowest = std::ranges::max(frames, {}, &RunFrame::seconds);
        state.SetIterationTime(slowest.seconds);
        state.counters["run_frames"] = static_cast<double>(frames.size());
        state.counters["main_thread_ms"] = slowest.mainThreadSeconds * 1000;
    }
}
BENCHMARK_CAPTURE(Portrait_OnePicture, APose, "a_pose_path")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(Portrait_OnePicture, Head, "head_path")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);
BENCHMARK_CAPTURE(Portrait_OnePicture, HasState, "has_state_path")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

/// A whole run of toy card, A-pose and head, less the three frames that take the pictures: the CPU
/// time of the slowest of the others, with their number and the allocations in them.
void Portrait_RunFrames(benchmark::State& state) {
    App app({.countHeap = true});
    app.Boot();
    app.Settle();
    const Json keys = {"head_path", "a_pose_path", "toy_card_path"};
    TakePictures(app, keys);
    for (auto _ : state) {
        auto frames = TakePictures(app, keys);
        std::ranges::sort(frames, {}, &RunFrame::seconds);
        frames.resize(frames.size() - 3);
        std::int64_t allocations = 0, allocatingFrames = 0;
        for (const RunFrame& frame : frames) {
            allocations += frame.allocations;
            allocatingFrames += frame.allocations > 0;
        }
        state.SetIterationTime(frames.back().seconds);
        state.counters["frames"] = static_cast<double>(frames.size());
        state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
        state.counters["allocations"] = static_cast<double>(allocations);
    }
}
BENCHMARK(Portrait_RunFrames)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(5);

// The doll stickers, through the host's "DollStickerService" with no room open.

/// A batch of `count` stickers of type 3, posed on "wave" half a second in.
Json StickerBatch(int count, const std::string& prefix) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i) {
        list.push_back({{"photoId", fmt::format("{}{}", prefix, i)},
                        {"updateAt", 42},
                        {"configId", 1},
                        {"assetId", "399200000000000001"},
                        {"timelineName", "wave"},
                        {"timelineInitializeTime", "0.5"}});
    }
    return {{"type_id", 3}, {"appExtInfo", "TbDollStickerPoseData"}, {"list", list}};
}

std::size_t StickerCallBacks(App& app, std::size_t from) {
    std::size_t found = 0, position = 0;
    for (const auto& entry : app.Phone().journal.Entries()) {
        if (position++ >= from &&
            entry.record.value("call", "") == "PuppetShowService/puppetDataCallBack") {
            ++found;
        }
    }
    return found;
}

struct StickerFrame : RunFrame {
    bool rendered = false;  ///< A sticker was told in it.
};

/// Sends the batch and runs frames until `count` stickers are told and its scene has gone.
std::vector<StickerFrame> RenderStickers(App& app, const Json& batch, std::size_t count) {
    const std::size_t from = app.Phone().journal.End();
    app.Phone().CallLibrary("DollStickerService/RawData", batch, [](const host::Reply&) {});
    std::vector<StickerFrame> frames;
    std::size_t told = 0;
    for (int i = 0; i < kPatience; ++i) {
        const double began = ProcessSeconds(), mainBegan = MainThreadSeconds();
        app.Session().RunFrame();
        StickerFrame frame;
        frame.seconds = ProcessSeconds() - began;
        frame.mainThreadSeconds = MainThreadSeconds() - mainBegan;
        frame.allocations = LastLibraryFrame().allocations;
        const std::size_t now = StickerCallBacks(app, from);
        frame.rendered = now > told;
        told = now;
        frames.push_back(frame);
        if (told >= count && !engine::Scene::Find("SnapShotDollStickerScene")) return frames;
    }
    throw std::runtime_error("the stickers did not come");
}

/// Boots the app and renders a first sticker, which loads the doll's assets and the sticker
/// scene's templates.
void WarmStickers(App& app) {
    app.Boot();
    app.Settle();
    RenderStickers(app, StickerBatch(1, "warm"), 1);
}

/// A batch of 50 stickers that are all on disk: the CPU time of the frame that answers the call,
/// which tests the 50 files and tells the host of each.
void Sticker_FromDisk(benchmark::State& state) {
    App app;
    app.Boot();
    app.Settle();
    const Path folder = Dirs::DataDir("ScreenshotDollSticker/3");
    std::filesystem::create_directories(folder);
    for (int i = 0; i < 50; ++i) WriteFileAtomically(folder / fmt::format("d{}_42.png", i), "png");
    const Json batch = StickerBatch(50, "d");
    for (auto _ : state) {
        const std::size_t from = app.Phone().journal.End();
        std::optional<host::Reply> reply;
        app.Phone().CallLibrary("DollStickerService/RawData", batch,
                                [&](const host::Reply& got) { reply = got; });
        double slowest = 0;
        for (int i = 0; i < kPatience && !reply; ++i) {
            const double began = ProcessSeconds();
            app.Session().RunFrame();
            slowest = std::max(slowest, ProcessSeconds() - began);
        }
        if (StickerCallBacks(app, from) != 50)
            throw std::runtime_error("not every sticker was told");
        if (engine::Scene::Find("SnapShotDollStickerScene")) throw std::runtime_error("it loaded");
        state.SetIterationTime(slowest);
    }
}
BENCHMARK(Sticker_FromDisk)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

/// One 512 x 512 sticker: the CPU time of the frame that renders, reads back, crops, encodes and
/// writes it, after a first batch has warmed the caches.
void Sticker_OneRender(benchmark::State& state) {
    App app;
    WarmStickers(app);
    int run = 0;
    for (auto _ : state) {
        const auto frames = RenderStickers(app, StickerBatch(1, fmt::format("r{}_", run++)), 1);
        const auto render = std::ranges::find_if(frames, &StickerFrame::rendered);
        state.SetIterationTime(render->seconds);
        state.counters["batch_frames"] = static_cast<double>(frames.size());
        state.counters["main_thread_ms"] = render->mainThreadSeconds * 1000;
    }
}
BENCHMARK(Sticker_OneRender)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

/// A batch of four: the slowest of the frames that render nothing, and their number; then, in a
/// batch of its own, untimed, the allocations in them. Counting slows every allocation, which
/// would double those frames' time.
void Sticker_BatchFrames(benchmark::State& state) {
    App app;
    WarmStickers(app);
    int run = 0;
    const auto others = [](const std::vector<StickerFrame>& frames) {
        return frames |
               std::views::filter([](const StickerFrame& frame) { return !frame.rendered; });
    };
    for (auto _ : state) {
        const auto frames = RenderStickers(app, StickerBatch(4, fmt::format("b{}_", run++)), 4);
        double slowest = 0;
        std::int64_t count = 0;
        for (const StickerFrame& frame : others(frames)) {
            slowest = std::max(slowest, frame.seconds);
            ++count;
        }
        state.SetIterationTime(slowest);
        state.counters["frames"] = static_cast<double>(count);
    }
    const HeapCounting counting;
    const auto counted = RenderStickers(app, StickerBatch(4, fmt::format("b{}_", run)), 4);
    std::int64_t allocations = 0, allocatingFrames = 0;
    for (const StickerFrame& frame : others(counted)) {
        allocations += frame.allocations;
        allocatingFrames += frame.allocations > 0;
    }
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
    state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(Sticker_BatchFrames)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(5);

/// A 21-frame bake of 128 x 128 cells into a 5 x 5 atlas of 640 x 640 with no trimming, from the
/// request to the written PNG's report: the avatar dressed and posed, a frame of
/// its wave taken each rendered frame, the read-back, the encoding and the background write. The
/// sample wave lasts 2.4 s, so 8 frames a second give the 21 frames. Reports the frames run in
/// all, and the rendered frames for each frame of the animation from the first taken to the last.
void Atlas_Bake21Frames(benchmark::State& state) {
    App app;
    app.Boot();
    app.OpenRoom(kGiftRoom);  // the capture camera's template comes with the stage's package
    // A user of the default clothes, as the built-in atlas scene dresses its avatar.
    const auto user = New<asset_user_info>();
    user->userinfos = New<new_user_info>();
    user->userinfos->userid = "1";
    user->EnsureDressData();
    const auto baker = MyApp::GetAbility<BakeAnimationAbility>();
    int runs = 0;
    for (auto _ : state) {
        const auto task = New<BakeAnimationTask>();
        task->playerUserInfo = user;
        task->aniAssetId = "344953892775342081";  // the wave, 2.4 s
        task->timeLineName = "Timeline";
        task->FrameRate = 8;
        task->savePngPath =
            (Dirs::CacheDir("Atlas") / ("bench" + std::to_string(runs++) + ".png")).string();
        task->playerRotation = {0, 180, 0};
        task->bakeCameraData.cameraVec3 = {0, 1.1f, -10};
        bool reported = false;

        const auto began = Clock::now();
        const double cpuBegan = ProcessSeconds(), mainBegan = MainThreadSeconds();
        if (!baker->StartBakeTask({task}, [&](const Ref<BakeTask>&) { reported = true; })) {
            state.SkipWithError("the request was refused");
            return;
        }
        // The frames after which the first and the last frame of the animation had been taken.
        int frames = 0, first = -1, last = -1;
        for (; !reported && frames < kPatience; ++frames) {
            app.Session().RunFrame();
            const auto group = task->BakeGroup.Lock();
            const int taken = group ? group->CurrBakeFrames() : 0;
            if (first < 0 && taken >= 1) first = frames;
            if (last < 0 && taken >= task->TotalFrameCount && task->TotalFrameCount > 0)
                last = frames;
        }
        state.SetIterationTime(SecondsSince(began));
        if (!reported || task->TotalFrameCount != 21 || first < 0 || last < 0) {
            state.SkipWithError("the bake did not report its 21 frames");
            return;
        }
        state.counters["all_threads_ms"] = (ProcessSeconds() - cpuBegan) * 1000;
        state.counters["main_thread_ms"] = (MainThreadSeconds() - mainBegan) * 1000;
        state.counters["frames"] = frames;
        state.counters["frames_per_animation_frame"] =
            double(last - first) / (task->TotalFrameCount - 1);
    }
}
BENCHMARK(Atlas_Bake21Frames)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The DIY gift editor

/// The friend 10002's room with the gift shop open on its DIY tab ({state 8}).
void OpenDiyShop(App& app) {
    app.OpenRoom({{"userId", "10002"}, {"cameraFovType", 1}, {"state", 8}});
    for (int waited = 0; waited < kPatience; ++waited) {
        const auto view = ShopView();
        if (view && view->Menu()->GetSelectedMenuChildCount() >= 2) break;
        app.Settle(1);
    }
    app.Settle(30);
}

Ref<PersonalZoneDiyEditAbility> DiyEditor() {
    const auto module = ModuleMgr::Instance()->CurrentModule<PersonalZoneModuleEntry>();
    const auto zone = module ? module->GetMyZoneCSO() : nullptr;
    return zone ? zone->GetAbility<PersonalZoneDiyEditAbility>() : nullptr;
}

/// The photo frame's card of the DIY tab.
Ref<MenuTreeNode> FrameCard() {
    for (const auto& node : ShopView()->Menu()->GetSelectedMenu()->children) {
        if (node->Value && node->Value->showName == "手作相框") return node;
    }
    throw std::runtime_error("the DIY tab has no photo frame");
}

/// Taps the card and runs frames until the editor shows the framed prop. The frames, and the
/// library's part of them summed with the tap's own call.
std::pair<int, double> OpenDiyEditor(App& app) {
    const auto panel = MyApp::UI()->GetFirst<PersonalZoneGiftStatePanel>();
    const auto began = Clock::now();
    panel->OnClickItem(FrameCard());
    double seconds = SecondsSince(began);
    int frames = 0;
    for (; !(DiyEditor() && DiyEditor()->PropHandler()) && frames < kPatience; ++frames) {
        app.Session().RunFrame();
        seconds += LastLibraryFrame().seconds;
    }
    if (!DiyEditor()->PropHandler()) throw std::runtime_error("the editor's prop did not show");
    return {frames, seconds};
}

/// From the DIY card's tap to the framed prop in the editor, once the edit scene and the prop
/// have been loaded in the process: the library's part of those frames, summed, and the frames,
/// each a thirtieth of a second on a phone. Back to the shop between.
void App_DiyEditOpen(benchmark::State& state) {
    App app;
    app.Boot();
    OpenDiyShop(app);
    OpenDiyEditor(app);
    DiyEditor()->CancelEditProp();
    app.Settle(30);
    int frames = 0;
    for (auto _ : state) {
        const auto [taken, seconds] = OpenDiyEditor(app);
        state.SetIterationTime(seconds);
        frames = std::max(frames, taken);
        state.PauseTiming();
        DiyEditor()->CancelEditProp();
        app.Settle(30);
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(App_DiyEditOpen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

/// The editor on the photo frame, with an official picture on it.
void OpenDressedFrame(App& app) {
    app.Boot();
    OpenDiyShop(app);
    OpenDiyEditor(app);
    app.Settle(10);
    if (const auto* pick = app.Phone().services.FindCommand("pick_diy_image")) {
        (*pick)({{"confId", 2}});
    }
    for (int waited = 0; !DiyEditor()->PropHandler()->HasTexture() && waited < kPatience;
         ++waited) {
        app.Settle(1);
    }
    if (!DiyEditor()->PropHandler()->HasTexture()) throw std::runtime_error("no picture came");
}

/// One two-finger step on the dressed frame: zoom, turn and shift, with the material written; and
/// the library's allocations in those steps.
void App_DiyGestureStep(benchmark::State& state) {
    App app({.countHeap = true});
    OpenDressedFrame(app);
    const auto handler = DiyEditor()->PropHandler();
    handler->OnTwoFingerGestureChanged(0.01f, 1, {1, 1});
    std::int64_t allocations = 0;
    float sign = 1;
    for (auto _ : state) {
        const LibraryCode library;
        const std::int64_t before = CountedHeap().allocations;
        handler->OnTwoFingerGestureChanged(0.01f * sign, 0.5f, {2 * sign, -sign});
        allocations += CountedHeap().allocations - before;
        sign = -sign;
    }
    state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(App_DiyGestureStep)->Unit(benchmark::kNanosecond);

/// Framing the edit camera round the photo frame's renderers.
void App_DiyFraming(benchmark::State& state) {
    App app;
    OpenDressedFrame(app);
    const auto handler = DiyEditor()->PropHandler();
    for (auto _ : state) handler->RefreshCameraSizeAndPos();
}
BENCHMARK(App_DiyFraming)->Unit(benchmark::kMicrosecond);

/// The dressed frame's snapshot at 720 x 720 on the software rasteriser: render, read back, crop
/// to the transparent border, write the PNG.
void App_DiySnapshot(benchmark::State& state) {
    App app({.drawEveryFrame = true});
    OpenDressedFrame(app);
    const auto module = ModuleMgr::Instance()->CurrentModule<PersonalZoneModuleEntry>();
    const auto snapshots = module->GetMyZoneCSO()->GetAbility<PersonalZoneSnapshotDiyAbility>();
    const auto scene = PersonalZoneDiyEditScene::Instance();
    const Vector3 at = scene->cam->GetNode()->Position();
    for (auto _ : state) {
        const Task<std::optional<std::string>> taken = snapshots->SpaceSnapshotDiy(
            scene->cam, {at.x, 17.2f, at.z}, scene->cam->GetNode()->EulerAngles(), 0.52f);
        if (!taken.IsDone() || !taken.Result()) {
            state.SkipWithError("the snapshot failed");
            return;
        }
    }
}
BENCHMARK(App_DiySnapshot)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace diorama::bench
