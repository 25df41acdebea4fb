// Several furnished rooms in one view, as a group's apartment shows them: one-block rooms of a
// dozen props each, built as a zone builds them, on the cells of a hexagonal layout, seen whole
// through an orthographic camera at 720 x 1280 with the shadow controller, at the tier of the
// development phone. There are no avatars.

#include <GLES3/gl31.h>
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/demos/demo_room.h"
#include "app_frames.h"
#include "catalog/schema_tool.h"
#include "egl/offscreen_context.h"
#include "engine/render/camera.h"
#include "engine/render/quality_settings.h"
#include "engine/scene/frame.h"
#include "entity/entity.h"
#include "look/custom_shadow.h"
#include "sample_engine.h"
#include "sample_props.h"
#include "space/document/element_components.h"
#include "space/elements/environment_abilities.h"
#include "space/elements/environment_views.h"
#include "support/space/furnished_room.h"

namespace diorama {
namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 720, kHeight = 1280;

/// Neighbouring rooms stand this far apart along each axis of a cell's place.
constexpr float kCellSize = 4.2f;

/// The places of six rooms in units of a cell, in cube coordinates as the apartment lays them out:
/// seen along the diagonal, the rooms' blocks tile like a honeycomb.
constexpr Vector3 kCells[] = {{0, 1, -1}, {-1, 1, 0}, {1, 0, -1},
                              {0, 0, 0},  {-1, 0, 1}, {-1, 2, -1}};

using bench::kSampleProps;

/// The shell of a one-block room, in the sample pack's floor and walls.
constexpr const char* kShell =
    R"({"block_infos": [{"index": 0, "position": {"x": 0, "y": 0, "z": 0},
    "floor": {"asset_id": "130100100000000001"}, "wall_left": {"asset_id": "130100100000000003"},
    "wall_right": {"asset_id": "201151034889007110", "color": {"r": 214, "g": 240, "b": 229, "a": 255}}}]})";

/// A room of one block with 12 props on a lattice of 4 units; `room` varies the choice.
Ref<ZoneSpaceModel> OneBlockRoom(int room) {
    const auto document = New<ZoneSpaceModel>();
    ReadJson(ParseJson(kShell), *document);
    document->SpaceId = fmt::format("room{}", room);
    for (int index = 0; index < 12; ++index) {
        const bench::SampleProp& prop = kSampleProps[(index + room * 3) % std::size(kSampleProps)];
        const Vector3Int at((index % 4) * 4 + (4 - prop.width) / 2, 0, (index / 4) * 4 + 4);
        document->FurnitureList.push_back(
            test::Record(fmt::format("r{}p{}", room, index), prop.assetId, at));
    }
    return document;
}

/// The settings that the development phone's tier, `APlus`, gives the pipeline.
void UseTheDevelopmentPhonesTier() {
    QualitySettings::Get().SetLevel(4);
    QualityPreset& preset = QualitySettings::Get().Current();
    preset.skinWeights = 4;
    preset.pipeline = {.renderScale = 1,
                       .msaaSampleCount = 1,
                       .mainLightCastShadows = true,
                       .softShadows = true,
                       .mainLightShadowResolution = 2048,
                       .maxAdditionalLights = 4};
}

/// The apartment's look: its background, light and climate, as a room's document names them.
constexpr const char* kCommon = R"({
    "background": {"asset_id": "DefaultBackground", "color": {"r": 246, "g": 226, "b": 232, "a": 255}},
    "light": [{"asset_id": "209061255602958337"}], "climate": {"asset_id": "140300100000000103"}})";

class Rooms {
public:
    explicit Rooms(int count) {
        StartOnSamplePack(
            {.platform = {.screen = {kWidth, kHeight}}, .clock = {.frameSeconds = 1.0 / 30}});
        SchemaTool::OnInitConfTable();
        UseTheDevelopmentPhonesTier();
        StartDemoApp("10001");

        const auto camera = Node::Create()->AddComponent<Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 12;
        camera->farClipPlane = 100;
        camera->backgroundColor = Color::FromBytes(246, 226, 232);
        // Like a zone's camera, it does not draw the layer "Space".
        camera->cullingMask = LayerMask::Of({"Default", "TransparentFX", "Ignore Raycast", "Water",
                                             "Player", "Furniture", "Selected"});
        const auto shadows =
            Spawn("look/ShadowController.prefab")->GetComponent<CustomShadowRenderByCamera>();

        zone_ = CSO::Create("zone");
        zone_->AddAbility<SpaceLightAbility>();
        zone_->AddAbility<SpaceBackgroundAbilityComponent>();
        zone_->Active(true);
        Vector3 middle{};
        for (int index = 0; index < count; ++index) {
            const auto room = LoadDemoRoom(zone_, OneBlockRoom(index));
            const Vector3 place = kCells[index] * kCellSize;
            room->Transform()->SetLocalPosition(place);
            rooms_.push_back(room);
            // A block spans 4 units from its corner.
            middle += place + Vector3(2, 1, 2);
        }
        SpaceCommonModel common;
        ReadJson(ParseJson(kCommon), common);
        const auto light = LoadDemoEnvironment(zone_, common);
        while (!Complete()) RunFrame();

        camera->GetNode()->SetEulerAngles({35.26f, 225, 0});
        camera->GetNode()->SetPosition(middle / float(count) - camera->GetNode()->Forward() * 40.f);
        DrawFrame();
        shadows->SetLight(light->GetView<LightViewComponent>()->GetLight());
        shadows->AddCamera(camera);
        for (int frame = 0; frame < 30; ++frame) DrawFrame();
    }

    ~Rooms() {
        StopDemoApp();
        zone_->Destroy();
        RunFrame();
        Stop();
    }

    static void DrawFrame() {
        RunFrame();
        glFinish();
    }

private:
    bool Complete() const {
        for (const auto& room : rooms_) {
            for (const auto& element :
                 room->GetCollection<CreateCompleteComponent>()->ObjectList()) {
                if (!element->GetComp<CreateCompleteComponent>()->Value()) return false;
            }
        }
        return true;
    }

    static Ref<Node> Spawn(const std::string& address) {
        return LoadAssetSyncEx<Node>("Assets/ExportRemote/" + address)->InstantiateSync();
    }

    tools::OffscreenContext context_{kWidth, kHeight};
    Ref<CObject> zone_;
    std::vector<Ref<CObject>> rooms_;
};

/// A drawn frame of that many rooms, with its draws, triangles and the CPU time of all threads.
void Rooms_DrawnFrame(benchmark::State& state) {
    const Rooms rooms(static_cast<int>(state.range(0)));
    const bench::DrawCounts counts;
    for (auto _ : state) {
        const auto frameBegan = Clock::now();
        Rooms::DrawFrame();
        state.SetIterationTime(bench::SecondsSince(frameBegan));
    }
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    counts.Report(state);
}
BENCHMARK(Rooms_DrawnFrame)
    ->Arg(2)
    ->Arg(6)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(60);

}  // namespace
}  // namespace diorama
