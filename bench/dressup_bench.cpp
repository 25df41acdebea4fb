// The dress-up scene's frame logic while a finger drags the avatar: the touch, the three smoothed
// channels and the root's transform.

#include <benchmark/benchmark.h>

#include "engine/input/input.h"
#include "engine/scene/frame.h"
#include "engine/scene/node.h"
#include "features/dressup/camera/scale_helper.h"
#include "sample_engine.h"

namespace diorama {
namespace {

void Dressup_DragFrame(benchmark::State& state) {
    SampleEngine engine;
    const Ref<engine::Node> root = engine::Node::Create("avatar");
    const Ref<ScaleHelper> helper = root->AddComponent<ScaleHelper>();
    helper->SwitchSpriteCamera(DressUpCameraController::LookMode::BODY, true);
    engine::Input::Deliver(0, engine::TouchPhase::Began, {300, 600});
    engine::RunFrame(false);
    float x = 300;
    // A whole frame without drawing: the touch in Update, the view late in the frame.
    for (auto _ : state) {
        x = x > 600 ? 100 : x + 3;
        engine::Input::Deliver(0, engine::TouchPhase::Moved, {x, 600});
        engine::RunFrame(false);
        benchmark::DoNotOptimize(root->LocalToWorld());
    }
}
BENCHMARK(Dressup_DragFrame);

}  // namespace
}  // namespace diorama
