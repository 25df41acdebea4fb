#include <benchmark/benchmark.h>

#include "engine/input/input.h"
#include "engine/physics/colliders.h"
#include "engine/render/camera.h"
#include "engine/scene/layers.h"
#include "entity/entity.h"
#include "features/zone/decoration/brush_block.h"
#include "features/zone/decoration/gray_mask.h"
#include "library_heap.h"
#include "sample_engine.h"
#include "space/camera/space_caculate_obstacle_ability.h"
#include "space/document/element_components.h"
#include "space/document/kind_markers.h"
#include "space/document/pick_tags.h"
#include "space/document/scene_object_component.h"
#include "space/elements/block_components.h"
#include "space/grid/views/placeable_sync_views.h"
#include "space/interaction/avatar_components.h"
#include "space/tips/ui_tips_view.h"
#include "support/space/furnished_room.h"

namespace diorama {
namespace {

constexpr const char* kProps[] = {"130200100000000021", "130200100000000005", "130200100000000008",
                                  "130200100000000012", "130200100000000016", "130200100000000018"};

/// A zone with one room of 4 by 4 blocks, and 200 props on a 4-unit lattice when asked; and a
/// camera over it as the zone's looks down.
struct CrowdedZone {
    explicit CrowdedZone(bool furnished) : zone(CSO::Create("zone")) {
        zone->Active(true);
        const auto document = test::ShellDocument(4);
        for (int index = 0; furnished && index < 200; ++index) {
            const Vector3Int at((index % 16) * 4, 0, (index / 16) * 4);
            document->FurnitureList.push_back(
                test::Record("f" + std::to_string(index), kProps[index % std::size(kProps)], at));
        }
        // What puts the elements' nodes where their placements say.
        room.cso->AddView<SpacePlaceableObjSyncView>();
        room.Load(document);
        // Until every element has its model, and a few frames more to place them.
        const auto complete = [this] {
            for (const auto& element :
                 room.cso->GetCollection<CreateCompleteComponent>()->ObjectList()) {
                if (!element->GetComp<CreateCompleteComponent>()->Value()) return false;
            }
            return true;
        };
        for (int frame = 0; frame < 3000 && !complete(); ++frame) engine::RunFrame();
        for (int frame = 0; frame < 5; ++frame) engine::RunFrame();
        camera = engine::Node::Create("camera")->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 12;
        camera->GetNode()->SetEulerAngles({30, 45, 0});
        camera->GetNode()->SetPosition(Vector3(8, 0, 8) - camera->GetNode()->Forward() * 40.f);
    }
    ~CrowdedZone() {
        zone->Destroy();
        camera->GetNode()->Destroy();
    }

    Ref<CObject> Block(const Vector3Int& cell) const {
        for (const auto& block : zone->GetCollection<BlockComponent>()->ObjectList()) {
            if (BrushBlockHelper::GetBlockCoords(block) == cell) return block;
        }
        return nullptr;
    }
    /// Where the finger goes for the middle of a cell: a tenth of the screen below it.
    Vector2 FingerAt(const Vector3Int& cell) const {
        const Vector2 seen(camera->WorldToScreenPoint(Vector3(cell) * 4.0f + Vector3(2, 0, 2)));
        return seen - Vector2(0, 0.1f * float(camera->PixelArea().height));
    }

    Ref<CObject> zone;
    test::FurnishedRoom room{zone};
    Ref<engine::Camera> camera;
};

/// Reports the library's allocations in the timed part, each iteration's.
struct AllocationCount {
    AllocationCount() : start(bench::CountedHeap().allocations) {}
    void Report(benchmark::State& state) const {
        state.counters["allocations"] = benchmark::Counter(
            double(bench::CountedHeap().allocations - start), benchmark::Counter::kAvgIterations);
    }
    std::int64_t start;
};

/// One step of a block drag in a room of 16 blocks: the ray from the finger, its cell and the
/// boxes' colours, the finger going back and forth between a free cell and one of the ring.
void BlockDrag_Step(benchmark::State& state) {
    const SampleEngine running;
    const bench::HeapCounting counting;
    CrowdedZone crowded(false);
    const auto block = crowded.Block({3, 0, 3});
    const auto helper = New<BrushBlockHelper>(crowded.zone, block, crowded.camera);
    std::vector<Ref<CObject>> overlaps, crosses;
    helper->DragBlockStart(block, overlaps, crosses);
    engine::Input::Deliver(0, engine::TouchPhase::Began, crowded.FingerAt({3, 0, 3}));
    engine::RunFrame();
    const Vector2 cells[] = {crowded.FingerAt({4, 0, 1}), crowded.FingerAt({6, 0, 6})};
    helper->DragBlock(block, cells[0], overlaps, crosses);
    if (helper->ToBlockCoord() != Vector3Int(4, 0, 1)) {
        state.SkipWithError("the finger did not reach the free cell");
        return;
    }
    int next = 1;
    const AllocationCount allocations;
    for (auto _ : state) {
        const bench::LibraryCode library;
        benchmark::DoNotOptimize(helper->DragBlock(block, cells[next], overlaps, crosses));
        next ^= 1;
    }
    allocations.Report(state);
}
BENCHMARK(BlockDrag_Step)->Unit(benchmark::kMicrosecond);

/// The drop cells of a block among 16, and the ring around them.
void BlockDrag_DropCells16(benchmark::State& state) {
    const SampleEngine running;
    CrowdedZone crowded(false);
    const auto block = crowded.Block({3, 0, 3});
    for (auto _ : state) {
        state.PauseTiming();
        const auto helper = New<BrushBlockHelper>(crowded.zone, block, crowded.camera);
        state.ResumeTiming();
        helper->CalAllDropPoints(block);
        benchmark::DoNotOptimize(helper->DropPoints().size());
    }
}
BENCHMARK(BlockDrag_DropCells16)->Unit(benchmark::kMicrosecond);

/// The box query of obstacle hiding in a room of 16 blocks, 200 props and 8 avatars: a box of
/// two blocks around a prop in the middle.
void Obstacle_BoxQueryCrowded(benchmark::State& state) {
    const SampleEngine running;
    CrowdedZone crowded(true);
    for (int index = 0; index < 8; ++index) {
        const std::string key = "room_" + std::to_string(10001 + index);
        const auto avatar = CSO::CreateWithParent(crowded.room.cso, "avatar");
        avatar->AddComp<AvatarUserIdComponent>(key);
        avatar->AddComp<SpaceCSOAvatarComponent>();
        const auto body = engine::Node::Create("body", avatar->Transform());
        body->SetPosition({6.5f + index * 0.4f, 0.75f, 6.5f + index * 0.3f});
        body->SetLayer(engine::NameToLayer("Player"));
        body->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 1.5f, 0.5f});
        body->AddComponent<BoxGetAvatar>()->Init(key);
    }
    engine::RunFrame();
    const auto obstacles = crowded.room.cso->AddAbility<SpaceCaculateObstacleAbility>();
    const auto target = crowded.room.Furniture("f102");
    const Vector3 at = target->GetComp<SceneObjectComponent>()->Position();
    std::size_t entities = 0, pieces = 0;
    for (auto _ : state) {
        const auto result = obstacles->GetEntityPlayerAndFurnitureFromBox(
            target, at + Vector3(1, 1, 1), Vector3(4, 2, 4), Vector3(0, 45, 0));
        entities = result.first.size();
        pieces = result.second.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["elements"] = double(entities);
    state.counters["shell_pieces"] = double(pieces);
}
BENCHMARK(Obstacle_BoxQueryCrowded)->Unit(benchmark::kMicrosecond);

/// What a frame of the guide's bubble and of the gray mask costs: a follow of a point read from
/// an entity through a weak reference, as the bubbles follow theirs, and the mask's rescale.
void Guide_FollowAndMaskFrame(benchmark::State& state) {
    const SampleEngine running;
    const bench::HeapCounting counting;
    CrowdedZone crowded(false);
    const auto tip = engine::Node::Create("tip")->AddComponent<UITipsFollower>();
    const Weak<CObject> target(crowded.Block({1, 0, 1}));
    tip->Follow(
        [target]() -> std::optional<Vector3> {
            const auto shown = target.Lock();
            if (!shown || shown->Destroyed()) return std::nullopt;
            return shown->Transform()->Position();
        },
        Vector3(2, 1, 0));
    const auto mask = crowded.zone->Transform()->AddComponent<PersonalZoneRenderGrayMask>();
    mask->InitMask(crowded.camera);
    for (int frame = 0; frame < 10; ++frame) engine::RunFrame();
    mask->isOn = true;
    mask->UpdateMask();
    if (!mask->Mask() || !mask->Mask()->ActiveSelf()) {
        state.SkipWithError("the mask did not load");
        return;
    }
    const AllocationCount allocations;
    for (auto _ : state) {
        const bench::LibraryCode library;
        tip->UpdateFollow();
        engine::RunFrame();  // The mask's rescale, among the frame's behaviours.
    }
    allocations.Report(state);
}
BENCHMARK(Guide_FollowAndMaskFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace diorama
