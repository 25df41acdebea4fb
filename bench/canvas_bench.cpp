/*
 * Times the canvas: frames of a panel of 200 widgets, still or with one label changing, the
 * drawing of one glyph, the making of the glyph atlas, and frames of a looping list. The frame
 * cases share a masked grid built from a JSON template. They start the engine before reading any
 * template, which loads against the built-in resources, and run one frame before timing so that
 * first-time work stays off the clock.
 */
#include <benchmark/benchmark.h>

#include "base/global.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/loop_scroll_rect.h"
#include "engine/canvas/text.h"
#include "engine/scene/frame.h"
#include "engine/scene/template_reader.h"

namespace engine {
namespace {

Ref<Node> Template(std::string_view json) {
    Import import(BuiltInResources(), "Bench.json", "", TypeOf<Node>());
    return ReadTemplate(ParseJson(json), import);
}

Ref<Node> Widget() {
    return Template(R"({"style": "primaryButton", "text": "家具", "icon": "star"})");
}

/// A canvas with a masked grid.
Ref<Node> StartWithGrid(int cellSize) {
    Start({.platform = {.folders = {.resources = SAMPLE_RESOURCES}},
           .clock = {.frameSeconds = 1.0 / 30}});
    // Doubled braces come out of the formatting single, so only the lone pair takes the size: 64
    // gives "grid": 64.
    return Template(fmt::format(R"({{"canvas": true, "mask": true, "children": [
        {{"rect": {{"top": 0, "height": 0}}, "grid": {}}}]}})",
                                cellSize))
        ->Instantiate();
}

void RunPanel(benchmark::State& state, bool changing) {
    const Ref<Node> root = StartWithGrid(64);
    const Ref<Node> widget = Widget();
    for (int count = 0; count < 200; ++count) widget->Instantiate(root->Child(0));
    const Ref<Text> label = root->GetComponentInChildren<Text>();
    RunFrame(false);
    for (auto _ : state) {
        // The frame count differs in each frame, so the text is new every time.
        if (changing) label->SetText(fmt::format("{}", Time::FrameCount()));
        RunFrame(false);
    }
    state.counters["batches"] = root->GetComponent<Canvas>()->Batches().Count();
    Stop();
}

void Canvas_StillPanel(benchmark::State& state) {
    RunPanel(state, false);
}
BENCHMARK(Canvas_StillPanel)->Unit(benchmark::kMicrosecond);

void Canvas_PanelWithTickingLabel(benchmark::State& state) {
    RunPanel(state, true);
}
BENCHMARK(Canvas_PanelWithTickingLabel)->Unit(benchmark::kMicrosecond);

void Canvas_NewIdeograph(benchmark::State& state) {
    const auto font = New<Font>(ReadFile(SAMPLE_RESOURCES "/Fonts/Default.ttc"));
    std::vector<Font::Glyph> glyphs;
    // Shaping only finds the glyph's id, so it stays outside the loop.
    font->Shape("装", false, glyphs);
    for (auto _ : state) benchmark::DoNotOptimize(font->Rasterize(glyphs.front().id));
}
BENCHMARK(Canvas_NewIdeograph)->Unit(benchmark::kMicrosecond);

void Canvas_NewAtlas(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(GlyphAtlas().GetTexture().get());
    ResetGlobals();
}
// One iteration, since a second would find the atlas already made.
BENCHMARK(Canvas_NewAtlas)->Iterations(1)->Unit(benchmark::kMillisecond);

class WidgetList final : public LoopVerticalScrollRect {
    Ref<Node> GetObject(int) override {
        // Child 0 is the grid and any later child is a returned cell, so a new widget is made only
        // when none is waiting.
        if (GetNode()->ChildCount() == 1) widget_->Instantiate(GetNode());
        return GetNode()->Child(1);
    }
    void ReturnObject(const Ref<Node>& cell) override {
        cell->SetActive(false);
        cell->SetParent(GetNode());
    }
    void ProvideData(const Ref<Node>& cell, int index) override {
        cell->GetComponent<Text>()->SetText(fmt::format("家具 {:05}", index));
    }

    Ref<Node> widget_ = Widget();
};

void Canvas_ScrollingList(benchmark::State& state) {
    const Ref<Node> root = StartWithGrid(180);
    const auto list = root->AddComponent<WidgetList>();
    list->totalCount = static_cast<int>(state.range());
    // Starts near the middle, at 20 of 100 or 4970 of 10,000, to leave room both ways.
    list->RefillCells(list->totalCount / 2 - 30);
    RunFrame(false);
    for (auto _ : state) {
        // Set anew in each frame, with the sign turning every 40: frames 0 to 39 get 1500, 40 to
        // 79 get -1500.
        list->velocity.y = Time::FrameCount() / 40 % 2 == 0 ? 1500 : -1500;
        RunFrame(false);
    }
    // Counts the inactive cells waiting for reuse too.
    state.counters["cells"] = root->GetComponentsInChildren<Text>(Inactive::Include).size();
    Stop();
}
BENCHMARK(Canvas_ScrollingList)->Arg(100)->Arg(10'000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
