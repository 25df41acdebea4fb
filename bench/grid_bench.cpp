/*
 * Times grid queries of a room: landing a dragged element, finding free bounds and counting them.
 * The furnished cases go through one helper, which starts the engine, fills the room and hands it
 * to the benchmark's loop, so setup stays outside the timed iterations.
 */
#include <benchmark/benchmark.h>

#include "catalog/pavra_schema.pb.h"
#include "engine/scene/frame.h"
#include "support/space/bare_room.h"

namespace diorama {
namespace {

using enum test::BareRoom::Kind;

/// Runs `measure` in a room of 16 blocks with 500 elements: 250 tables that each carry a vase and
/// leave one small corner of the floor free. With 256 tables, none is left.
template <class Measure>
void InFullRoom(Measure measure, int tables = 250) {
    engine::Start({});
    {
        // The inner scope destroys the room before engine::Stop runs.
        test::BareRoom room;
        for (int index = 0; index < tables; ++index) {
            // Sixteen tables to a row, 4 apart: index 249 lands at (60, 0, 36), leaving x 60 to
            // 63, z 40 to 63 free.
            const Vector3Int at(index / 16 * 4, 0, index % 16 * 4);
            const int height = 2 + index % 5;
            room.Put(Table, {4, height, 4}, at);
            // The vase's y equals the table's height, so it stands on the top.
            room.Put(Vase, {1, 2, 1}, at + Vector3Int(1, height, 1));
        }
        measure(room);
    }
    engine::Stop();
}

void Grid_DragStep(benchmark::State& state) {
    InFullRoom([&](test::BareRoom& room) {
        using enum RayTestAbilityComponet::Flag;
        const auto dragged = room.Make(Vase, {3, 3, 3}, {{}, FaceDirection::FaceY});
        const Vector3 view = Normalized(Vector3(-1, -0.8f, -1));
        int step = 0;
        for (auto _ : state) {
            // 61 and 59 share no factor, so the aim repeats only after 3599 steps.
            const Vector3 aim(step % 61, 0, step % 59);
            ++step;
            const auto landed = room.rays->GetPlacementByRay(
                dragged, YGround | YPlatform | XZGround | XZPlatform | Wall,
                {aim - view * 200.0f, view});
            // Consuming the result keeps the compiler from dropping the calls.
            benchmark::DoNotOptimize(
                room.grid->CheckSpace(dragged, room.grid->FallDown(dragged, landed)));
        }
    });
}
BENCHMARK(Grid_DragStep)->Unit(benchmark::kMicrosecond);

void Grid_FreePlace(benchmark::State& state, ::Asset::FaceDirection faces, int tables) {
    InFullRoom(
        [&](test::BareRoom& room) {
            for (auto _ : state) {
                benchmark::DoNotOptimize(room.grid->GetFreeBounds(faces, {3, 4, 4}));
            }
        },
        tables);
}
BENCHMARK_CAPTURE(Grid_FreePlace, floor, ::Asset::YDirection, 250)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Grid_FreePlace, walls, ::Asset::XZDirection, 250)->Unit(benchmark::kMicrosecond);
// 256 tables make 16 full rows, covering the 64 x 64 floor.
BENCHMARK_CAPTURE(Grid_FreePlace, floor_taken, ::Asset::YDirection, 256)
    ->Unit(benchmark::kMicrosecond);

void Grid_CountAvatarsInEmptyRoom(benchmark::State& state) {
    engine::Start({});
    {
        test::BareRoom room;
        for (auto _ : state) benchmark::DoNotOptimize(room.grid->GetFreeBoundsNum());
    }
    engine::Stop();
}
BENCHMARK(Grid_CountAvatarsInEmptyRoom)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace diorama
