// The group apartment as the host's group page opens it: the development host's phone and server
// in this process, the library behind diorama.h, and a GL context on the software rasteriser, at
// the development phone's 720 x 1280. The argument is the number of furnished rooms with their
// avatars: 2 is 880001 (two members and an empty room), 6 is 880005 (six members).

#include <benchmark/benchmark.h>

#include <chrono>

#include "app_frames.h"
#include "engine/render/camera.h"
#include "entity/entity.h"
#include "features/hive/book/activity_book.h"
#include "features/hive/book/activity_book_ability.h"
#include "features/hive/book/book_preloader.h"
#include "features/hive/camera/zone_camera.h"
#include "features/hive/hive_module.h"
#include "features/hive/live/update_space_ability.h"
#include "features/hive/preview/preview_panel.h"
#include "features/hive/share/room_snap_ability.h"
#include "features/hive/states/zone_states.h"
#include "features/hive/tips/avatar_tips.h"
#include "features/hive/touch/gesture_ability.h"
#include "host/shell/session.h"
#include "kit/local_storage.h"
#include "library_heap.h"
#include "services/modules/module_mgr.h"
#include "space/tips/ui_tips.h"

namespace diorama::bench {
namespace {

using Clock = std::chrono::steady_clock;
using host::Json;

const char* GroupOf(std::int64_t rooms) {
    return rooms == 6 ? "880005" : "880001";
}

/// The app on the development phone, which opens the apartment by hand.
class HivePhone : public BenchPhone {
public:
    explicit HivePhone(bool drawEveryFrame = false, bool countHeap = false)
        : BenchPhone({.name = "hive", .drawEveryFrame = drawEveryFrame, .countHeap = countHeap}) {
        Boot();
    }

    static bool Shown() {
        const auto module = ModuleMgr::Instance()->CurrentModule<HiveModuleEntry>();
        const auto zone = module ? module->GetMyZoneCSO() : nullptr;
        return zone && zone->IsInState<HiveZonePreviewState>();
    }

    void Open(const char* groupId) {
        Phone().pages.OpenScene(HiveModuleEntry::kSceneName,
                                Json{{"groupId", groupId}, {"applySource", 2}});
    }
    void Close() {
        Phone().pages.Close();
        RunUntil([&] { return Phone().pages.Idle(); }, "the close");
    }
    /// A page over the apartment; its zone goes.
    void Pause() {
        Phone().pages.OpenScene("Empty");
        RunUntil([&] { return Phone().pages.Idle() && !Shown(); }, "a pause");
    }
    void Resume() { Phone().pages.Close(); }
};

/// From the host's onCreate to the Preview state, every room complete, in frames of 1/30 s; the
/// first opening of the process (fresh packages, empty pools) as a counter, the timed ones again.
void App_HiveOpenToPreview(benchmark::State& state) {
    HivePhone app;
    const char* group = GroupOf(state.range(0));
    auto began = Clock::now();
    app.Open(group);
    const int freshFrames = app.RunUntil(HivePhone::Shown, "the first opening");
    const double freshMs = SecondsSince(began) * 1000;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        app.Close();
        state.ResumeTiming();
        began = Clock::now();
        app.Open(group);
        frames = app.RunUntil(HivePhone::Shown, "the opening");
        state.SetIterationTime(SecondsSince(began));
    }
    state.counters["fresh_ms"] = freshMs;
    state.counters["fresh_frames"] = freshFrames;
    state.counters["frames"] = frames;
}
BENCHMARK(App_HiveOpenToPreview)
    ->Arg(2)
    ->Arg(6)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

/// The rebuild on resume: a page over the apartment closes, the group is fetched again and a new
/// zone shows every room.
void App_HiveResumeRebuild(benchmark::State& state) {
    HivePhone app;
    app.Open(GroupOf(state.range(0)));
    app.RunUntil(HivePhone::Shown, "the opening");
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        app.Pause();
        state.ResumeTiming();
        const auto began = Clock::now();
        app.Resume();
        frames = app.RunUntil(HivePhone::Shown, "the rebuild");
        state.SetIterationTime(SecondsSince(began));
    }
    state.counters["frames"] = frames;
}
BENCHMARK(App_HiveResumeRebuild)
    ->Arg(2)
    ->Arg(6)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

/// The library's part of a frame of the apartment at rest, seen from far, drawing aside; and what
/// it allocates, in frames without the bridge's heartbeat.
void App_HiveSteadyFrame(benchmark::State& state) {
    HivePhone app(/*drawEveryFrame=*/false, /*countHeap=*/true);
    app.Open(GroupOf(state.range(0)));
    app.RunUntil(HivePhone::Shown, "the opening");
    app.Settle(150);
    MeasureLibraryFrames(state, app.Session());
}
BENCHMARK(App_HiveSteadyFrame)
    ->Arg(2)
    ->Arg(6)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(300);

/// A whole frame of the apartment at rest, drawn and finished by the software rasteriser, with
/// its draws, triangles and the CPU time of all threads.
void App_HiveDrawnFrame(benchmark::State& state) {
    HivePhone app(/*drawEveryFrame=*/true);
    app.Open(GroupOf(state.range(0)));
    app.RunUntil(HivePhone::Shown, "the opening");
    app.Settle(30);
    const DrawCounts counts;
    MeasureDrawnFrames(state, app.Session());
    counts.Report(state);
}
BENCHMARK(App_HiveDrawnFrame)
    ->Arg(2)
    ->Arg(6)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(60);

Ref<CObject> ShownZone() {
    const auto module = ModuleMgr::Instance()->CurrentModule<HiveModuleEntry>();
    return module ? module->GetMyZoneCSO() : nullptr;
}

/// The cover of a share: the owner's room of 880002 alone, 586 x 880 and transparent, rendered,
/// read back, encoded and written, while the camera looks at the whole apartment.
void Snapshot_HiveShareCover(benchmark::State& state) {
    HivePhone app(/*drawEveryFrame=*/true);
    LocalStorage::SetBool(kMemberFirstHiveNotice, false);
    app.Open("880002");
    app.RunUntil(HivePhone::Shown, "the opening");
    app.Settle(30);
    const auto snap = ShownZone()->GetAbility<HiveZoneRoomSnapAbility>();
    for (auto _ : state) {
        const auto began = Clock::now();
        const auto path = snap->SnapshotHive();
        if (!path.IsDone() || path.Result().empty()) throw std::runtime_error("no cover");
        state.SetIterationTime(SecondsSince(began));
    }
}
BENCHMARK(Snapshot_HiveShareCover)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

/// What a tap on a room costs before the camera flies: the Far selection's ray casts and the
/// table's choice of tool, as the receiver runs them, over a room's floor of 880005.
void App_HiveTapSelection(benchmark::State& state) {
    HivePhone app;
    LocalStorage::SetBool(kMemberFirstHiveNotice, false);
    app.Open("880005");
    app.RunUntil(HivePhone::Shown, "the opening");
    app.Settle(30);
    const auto zone = ShownZone();
    const auto gestures = zone->GetAbility<HiveZoneGestureAbility>();
    const auto camera = zone->GetAbility<HiveZoneCreateCameraAbility>()->Camera();
    Ref<CObject> room;
    for (const auto& child : zone->GetCollection<HiveZonePosIndexDataComponent>()->ObjectList()) {
        if (child->GetComp<HiveZonePosIndexDataComponent>()->Value == 1) room = child;
    }
    const Vector2 floor(
        camera->WorldToScreenPoint(room->Transform()->Position() + Vector3(3.25f, 0, 0.75f)));
    for (auto _ : state) {
        const auto began = Clock::now();
        const auto picked = gestures->SelectCSObject(floor);
        benchmark::DoNotOptimize(picked);
        state.SetIterationTime(SecondsSince(began));
        if (!picked) throw std::runtime_error("the tap picked nothing");
    }
}
BENCHMARK(App_HiveTapSelection)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(2000);

// The activity book

using BookStep = HiveZoneActivityBookAbility::StepType;

/// Opens the shown zone's book from its mark and runs until it is at rest.
Ref<HiveZoneActivityBookAbility> OpenBook(HivePhone& app) {
    const auto zone = ShownZone();
    const auto book = zone->GetAbility<HiveZoneActivityBookAbility>();
    const auto camera = zone->GetAbility<HiveZoneCreateCameraAbility>()->Camera();
    book->ShowActivityBookMark(camera, Vector3(680, 900, 0));
    app.RunUntil([&] { return book->CurrStepType() == BookStep::Showed; }, "the opening");
    return book;
}

Ref<HiveActivityBookAbility> PagesOf(const Ref<HiveZoneActivityBookAbility>& book) {
    return book->Book()->GetAbility<HiveActivityBookAbility>();
}

/// 20 turns through 880001's twelve activities, eleven towards older and nine back, each with the
/// frames until its pages are final: the page snapshots alive and their memory, the renders, and
/// the most downloads under way and started in one frame. Each iteration is one turn.
void App_HiveBookTurns(benchmark::State& state) {
    HivePhone app;
    app.Open("880001");
    app.RunUntil(HivePhone::Shown, "the opening");
    app.Settle(30);
    const auto book = OpenBook(app);
    const auto preloader = book->Preloader();
    int turns = 0, mostRunning = 0, mostStarted = 0;
    std::size_t mostBytes = 0, mostSnapshots = 0;
    for (auto _ : state) {
        const bool older = turns++ < 11;
        const auto began = Clock::now();
        book->FlipBook(older);
        const int wanted = PagesOf(book)->CurrIndex();
        app.RunUntil(
            [&] {
                mostRunning = std::max(mostRunning, preloader->RunningCount());
                mostStarted = std::max(mostStarted, preloader->LastStarted());
                return book->CurrStepType() == BookStep::Showed &&
                       PagesOf(book)->PendingPages().empty();
            },
            "a turn");
        state.SetIterationTime(SecondsSince(began));
        if (PagesOf(book)->CurrIndex() != wanted) throw std::runtime_error("the turn went astray");
        mostSnapshots = std::max(mostSnapshots, static_cast<std::size_t>(preloader->UsedRtCount() +
                                                                         preloader->FreeRtCount()));
        mostBytes = std::max(mostBytes, preloader->SnapshotBytes());
    }
    state.counters["snapshots"] = static_cast<double>(mostSnapshots);
    state.counters["snapshot_mb"] = static_cast<double>(mostBytes) / 1e6;
    state.counters["renders"] = preloader->RenderCount();
    state.counters["most_running"] = mostRunning;
    state.counters["most_started"] = mostStarted;
}
BENCHMARK(App_HiveBookTurns)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

/// The library's part of a frame with the book open: over the first frames after the opening's
/// page arrives, while its pictures and snapshot fill (/0), and at rest once they are final (/1),
/// with what it allocates.
void App_HiveBookFrame(benchmark::State& state) {
    HivePhone app(/*drawEveryFrame=*/false, /*countHeap=*/true);
    app.Open("880001");
    app.RunUntil(HivePhone::Shown, "the opening");
    app.Settle(30);
    const auto zone = ShownZone();
    const auto book = zone->GetAbility<HiveZoneActivityBookAbility>();
    book->ShowActivityBookMark(zone->GetAbility<HiveZoneCreateCameraAbility>()->Camera(),
                               Vector3(680, 900, 0));
    if (state.range(0) == 1) {
        app.RunUntil(
            [&] {
                return book->CurrStepType() == BookStep::Showed &&
                       PagesOf(book)->PendingPages().empty() &&
                       book->Preloader()->RunningCount() == 0;
            },
            "the pages");
        app.Settle(60);
    } else {
        app.RunUntil([&] { return book->Book() && PagesOf(book)->CurrIndex() == 0; }, "the page");
    }
    MeasureLibraryFrames(state, app.Session());
}
BENCHMARK(App_HiveBookFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(30);

/// A new preloader's six backgrounds and the picture of a gone content: the frames until all are
/// in. Each iteration is one preloader.
void App_HiveBookBackgrounds(benchmark::State& state) {
    HivePhone app;
    app.Open("880001");
    app.RunUntil(HivePhone::Shown, "the opening");
    int frames = 0;
    for (auto _ : state) {
        const auto began = Clock::now();
        const auto preloader = New<HiveActivityBookPreloader>(ShownZone()->Transform());
        frames = app.RunUntil(
            [&] {
                for (int i = 0; i < HiveActivityBookPreloader::kBackgroundCount; ++i) {
                    if (!preloader->HasBg(i)) return false;
                }
                return preloader->HasDeletedTexture();
            },
            "the backgrounds");
        state.SetIterationTime(SecondsSince(began));
    }
    state.counters["frames"] = frames;
}
BENCHMARK(App_HiveBookBackgrounds)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

/// A whole frame with the book open over six rooms of 880005, drawn and finished by the software
/// rasteriser.
void App_HiveBookDrawnFrame(benchmark::State& state) {
    HivePhone app(/*drawEveryFrame=*/true);
    LocalStorage::SetBool(kMemberFirstHiveNotice, false);
    app.Open("880005");
    app.RunUntil(HivePhone::Shown, "the opening");
    app.Settle(30);
    const auto book = OpenBook(app);
    app.RunUntil([&] { return PagesOf(book)->PendingPages().empty(); }, "the pages");
    app.Settle(30);
    MeasureDrawnFrames(state, app.Session());
}
BENCHMARK(App_HiveBookDrawnFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(60);
/// 880005 with three members on trial in rooms that are not banned, whose first sight this device
/// has had: six name tips and six waiting tips follow their avatars from the first frame.
void WithThreeOnTrial(HivePhone& app) {
    Json& members = app.Phone().Sample("groups")["880005"]["group_members"];
    for (Json& member : members) {
        const std::string id = member["userid"];
        if (id == "10002" || id == "10004") member["user_type"] = 3;
        if (member["user_type"] == 3) {
            LocalStorage::SetBool("880005_first_hive_waiting_anim_" + id, true);
        }
    }
    LocalStorage::SetBool(kHostFirstHiveNotice, false);
    LocalStorage::SetBool(kMemberFirstHiveNotice, false);
}

std::size_t OpenTips() {
    const auto tips = ShownZone()->GetContext<UITips2dContext>()->Tips2d();
    return tips->Get<HiveAvatarNameTip>().size() + tips->Get<HiveAvatarWaitingTip>().size() +
           tips->Get<HiveAvatarWaitingTipNear>().size();
}

/// The library's part of a frame of six rooms seen from far, three of them members' on trial, and
/// their twelve tips following, with what it allocates outside the bridge's heartbeat frames.
void App_HiveTipsFrame(benchmark::State& state) {
    HivePhone app(/*drawEveryFrame=*/false, /*countHeap=*/true);
    WithThreeOnTrial(app);
    app.Open("880005");
    app.RunUntil(HivePhone::Shown, "the opening");
    app.RunUntil([] { return OpenTips() == 12; }, "the tips");
    app.Settle(60);
    MeasureLibraryFrames(state, app.Session());
    state.counters["tips"] = static_cast<double>(OpenTips());
}
BENCHMARK(App_HiveTipsFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300);

/// A member leaves the six rooms of 880005: the others move onto the five-slot table and the
/// leaver's room goes, with no request; the departure's call and the frame after it.
void App_HiveDeparture(benchmark::State& state) {
    HivePhone app;
    WithThreeOnTrial(app);
    const Json group = app.Phone().Sample("groups")["880005"];
    int rooms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        app.Phone().Sample("groups")["880005"] = group;
        app.Open("880005");
        app.RunUntil(HivePhone::Shown, "the opening");
        app.Settle(30);
        const auto zone = ShownZone();
        const auto update = zone->GetAbility<HiveZoneUpdateSpaceAbility>();
        const std::size_t calls = app.Phone().OpenCalls();
        state.ResumeTiming();
        const auto began = Clock::now();
        update->ResetSpaces({"10005"});
        app.Session().RunFrame();
        state.SetIterationTime(SecondsSince(began));
        state.PauseTiming();
        if (app.Phone().OpenCalls() != calls) throw std::runtime_error("a departure asked");
        rooms = static_cast<int>(
            zone->GetCollection<HiveZonePosIndexDataComponent>()->ObjectList().size());
        app.Close();
        state.ResumeTiming();
    }
    state.counters["rooms_after"] = rooms;
}
BENCHMARK(App_HiveDeparture)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

/// An invite into the six rooms of 880005: the group fetched again, every room destroyed and built
/// anew, their rooms fetched and applied, until the Preview state is back.
void App_HiveInviteRebuild(benchmark::State& state) {
    HivePhone app;
    WithThreeOnTrial(app);
    app.Open("880005");
    app.RunUntil(HivePhone::Shown, "the opening");
    app.Settle(30);
    int frames = 0;
    for (auto _ : state) {
        const auto zone = ShownZone();
        const auto began = Clock::now();
        zone->GetAbility<HiveZoneUpdateSpaceAbility>()->AddMember(
            HiveGroupMemberModel{.UserId = "10006"});
        frames = app.RunUntil([&] { return zone->IsInState<HiveZoneLoadDataState>(); },
                              "the group's answer");
        frames += app.RunUntil(HivePhone::Shown, "the rebuild");
        state.SetIterationTime(SecondsSince(began));
        state.PauseTiming();
        app.Settle(10);
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}
BENCHMARK(App_HiveInviteRebuild)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
}  // namespace diorama::bench
