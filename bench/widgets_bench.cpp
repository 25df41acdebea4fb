/*
 * Times two widgets of the UI: a long list kept scrolling frame by frame, and a palette item given
 * a new colour on every pass. Both start the engine through the same helper and must stop it
 * themselves at the end.
 */
#include <benchmark/benchmark.h>

#include "engine/canvas/text.h"
#include "engine/scene/frame.h"
#include "engine/scene/template_reader.h"
#include "services/assets/asset_loading.h"
#include "widgets/lists/loop_lists.h"
#include "widgets/palette/palette_color_item.h"

namespace diorama {
namespace {

using engine::Node;

// Only a type to size the list by: the cells are filled from their index alone.
struct GalleryCard {};

/// The canvas of the panel stack, with the sample pack's templates at hand.
Ref<Node> StartWithCanvas() {
    const Path resources = SAMPLE_RESOURCES;
    const Path scratch = std::filesystem::temp_directory_path() / "diorama-bench";
    engine::Start({.platform = {.folders = {resources, resources.parent_path(), scratch}},
                   .clock = {.frameSeconds = 1.0 / 30}});
    MountBuiltInPackages();
    return engine::BuiltInResources().Load<Node>("CSOUI")->Instantiate()->FindDeep("Common");
}

void Widgets_ScrollingMenu(benchmark::State& state) {
    const Ref<Node> canvas = StartWithCanvas();
    engine::Import import(engine::BuiltInResources(), "Bench.json", "", TypeOf<Node>());
    const auto list = engine::ReadTemplate({{"style", "cardList"}}, import)
                          ->Instantiate(canvas)
                          ->GetComponent<CustomLoopVerticalScrollRect>();
    list->provideData = [](const Ref<Node>& cell, int index) {
        // Padding to four digits keeps the labels equally long at both list sizes: index 7 reads
        // 0007.
        cell->GetComponentInChildren<engine::Text>()->SetText(fmt::format("家具 {:04}", index));
    };
    list->EnsureSize<GalleryCard>(static_cast<int>(state.range()));
    for (auto _ : state) {
        // Set anew each frame, so the list never coasts to rest. The direction flips every 40
        // frames: frame 39 gives 0, hence 1500, and frame 40 gives 1, hence -1500.
        list->velocity.y = engine::Time::FrameCount() / 40 % 2 == 0 ? 1500 : -1500;
        engine::RunFrame(false);
    }
    // Comparing this count between 100 and 5000 items shows whether the cells grow with the data.
    state.counters["cells"] = list->GetNode()->GetComponentsInChildren<engine::Text>().size();
    engine::Stop();
}
BENCHMARK(Widgets_ScrollingMenu)->Arg(100)->Arg(5000)->Unit(benchmark::kMicrosecond);

void Widgets_PaletteHueChange(benchmark::State& state) {
    StartWithCanvas();
    const auto palette =
        UITypeConst::Instantiate("PaletteColorItem")->GetComponent<PaletteColorItem>();
    std::uint8_t green = 0;
    // The byte wraps from 255 to 0, so the hue runs from red to yellow and starts over, and no
    // pass repeats the colour before it.
    for (auto _ : state) palette->RefreshColor({255, ++green, 0, 255});
    engine::Stop();
}
BENCHMARK(Widgets_PaletteHueChange)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace diorama
