#include <benchmark/benchmark.h>

#include <optional>

#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "entity/entity.h"
#include "features/zone/camera/camera.h"
#include "features/zone/touch/brushes.h"
#include "sample_engine.h"
#include "sample_props.h"
#include "space/camera/camera_data_component.h"
#include "space/camera/space_camera_abilities.h"
#include "space/document/element_components.h"
#include "space/document/model_list.h"
#include "space/gestures/space_selection_ability.h"
#include "support/space/furnished_room.h"

namespace diorama {
namespace {

using bench::kSampleProps;

/// A room of 4 by 4 blocks with `count` props on a 4-unit lattice, each `shift` units along x
/// from its first place.
Ref<ZoneSpaceModel> Furnished(int count, int shift = 0) {
    const auto document = test::ShellDocument(4);
    for (int index = 0; index < count; ++index) {
        const int slot = index % 256;
        const Vector3Int at((slot % 16) * 4 + (index / 256), 0, (slot / 16) * 4);
        const bench::SampleProp& prop = kSampleProps[index % std::size(kSampleProps)];
        document->FurnitureList.push_back(
            test::Record("f" + std::to_string(index), prop.assetId,
                         at + Vector3Int((index + shift) % (5 - prop.width), 0, 0)));
    }
    return document;
}

bool Complete(const test::FurnishedRoom& room) {
    for (const auto& element : room.cso->GetCollection<CreateCompleteComponent>()->ObjectList()) {
        if (!element->GetComp<CreateCompleteComponent>()->Value()) return false;
    }
    return true;
}

/// Each iteration loads `document` into a new room, under `zone` if one is given, until every
/// element shows; the room goes again outside the timing.
void LoadEach(benchmark::State& state, const Ref<ZoneSpaceModel>& document,
              const Ref<CObject>& zone = nullptr) {
    for (auto _ : state) {
        std::optional<test::FurnishedRoom> room;
        if (zone) {
            room.emplace(zone);
        } else {
            room.emplace();
        }
        room->Load(document);
        while (!Complete(*room)) engine::RunFrame();
        state.PauseTiming();
        room->cso->Destroy();
        engine::RunFrame();
        state.ResumeTiming();
    }
}

/// From the document to the last prop shown, `count` props from the packages on this device. The
/// first iteration reads the bundles; the later ones find them loaded.
void LoadRooms(benchmark::State& state, int count) {
    const SampleEngine running;
    LoadEach(state, Furnished(count));
}

void Room_Load200(benchmark::State& state) {
    LoadRooms(state, 200);
}
BENCHMARK(Room_Load200)->Unit(benchmark::kMillisecond)->Iterations(1)->Name("Room_Load200/cold");
BENCHMARK(Room_Load200)->Unit(benchmark::kMillisecond)->Iterations(10);

/// A room of as many pieces as a document may list.
void Room_LoadAtBound(benchmark::State& state) {
    LoadRooms(state, static_cast<int>(kMaxListedModels));
}
BENCHMARK(Room_LoadAtBound)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Name("Room_LoadAtBound/cold");
BENCHMARK(Room_LoadAtBound)->Unit(benchmark::kMillisecond)->Iterations(3);

/// A room of as many blocks as a document may list, each with its floor and the outer ones with
/// their walls, and no props, in a zone that shows its grid as a room in the app does: document to
/// last block shown.
void Room_LoadBlocksAtBound(benchmark::State& state) {
    const SampleEngine running;
    const auto document = test::ShellDocument(45);
    document->BlockList.Edit().resize(kMaxListedModels);
    const Ref<CObject> zone = CSO::Create("zone");
    zone->Active(true);
    LoadEach(state, document, zone);
    zone->Destroy();
}
BENCHMARK(Room_LoadBlocksAtBound)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Name("Room_LoadBlocksAtBound/cold");
BENCHMARK(Room_LoadBlocksAtBound)->Unit(benchmark::kMillisecond)->Iterations(3);

/// A diff that moves every prop of a room of that many: it costs in proportion to the room.
void Room_Diff(benchmark::State& state) {
    const SampleEngine running;
    const int count = static_cast<int>(state.range(0));
    test::FurnishedRoom room;
    room.Load(Furnished(count));
    while (!Complete(room)) engine::RunFrame();
    const Ref<ZoneSpaceModel> documents[] = {Furnished(count, 1), Furnished(count, 0)};
    int turn = 0;
    for (auto _ : state) room.Update(documents[turn++ % 2]);
    state.SetComplexityN(count);
}
BENCHMARK(Room_Diff)
    ->RangeMultiplier(2)
    ->Range(50, 400)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

/// One frame of a furniture drag in a room of 200 props: the ray under the finger, the fall, the
/// validity test and the quad, as the finger sweeps the room. The drag never ends, so the room
/// stays as it was.
void Room_DragFrame200(benchmark::State& state) {
    const SampleEngine running;
    const Ref<CObject> zone = CSO::Create("zone");
    zone->AddComp<SpaceCameraGridDataComponent>();
    zone->AddAbility<PersonalZoneCreateCameraAbility>();
    zone->AddAbility<SpaceCameraParamAbility>();
    zone->AddAbility<SpaceCameraFocusAbility>();
    zone->AddAbility<SpaceSelectionAbility>();
    zone->Active(true);
    {
        test::FurnishedRoom room(zone);
        room.Load(Furnished(200));
        while (!Complete(room)) engine::RunFrame();
        zone->GetComp<SpaceCameraGridDataComponent>()->SetCameraSize({0, 0, 0}, {64, 0, 64});
        engine::RunFrame();

        const auto brush = New<PersonalZoneBrushXYZ>(zone, room.Furniture("f17"));
        const auto& screen = engine::Platform::Get().screen;
        brush->Start({screen.width * 0.5f, screen.height * 0.5f});
        int step = 0;
        for (auto _ : state) {
            const float t = float(step++ % 97) / 97;
            brush->Update({screen.width * (0.2f + 0.6f * t), screen.height * (0.3f + 0.4f * t)});
        }
        if (brush->Context()->lastPlacement == brush->Context()->oldPlacement) {
            state.SkipWithError("the finger never reached the room");
        }
    }
    zone->Destroy();
    engine::RunFrame();
}
BENCHMARK(Room_DragFrame200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace diorama
