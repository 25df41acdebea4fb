// The paging views and the endless list of the UI kit, on a canvas of their own, and the built-in
// scene "Widgets" drawn whole by the software rasteriser at 720 x 1280.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <numeric>

#include "app_frames.h"
#include "engine/canvas/canvas.h"
#include "engine/scene/frame.h"
#include "engine/scene/template_reader.h"
#include "host/shell/session.h"
#include "widgets/lists/circle_helper.h"
#include "widgets/lists/snap_scroll_views.h"

namespace diorama::bench {
namespace {

Ref<engine::Node> Show(std::string_view children) {
    engine::Start({.platform = {.folders = {.resources = SAMPLE_RESOURCES}},
                   .clock = {.frameSeconds = 1.0 / 30}});
    engine::Import import(engine::BuiltInResources(), "Bench.json", "", TypeOf<engine::Node>());
    const auto root = engine::ReadTemplate(
        ParseJson(fmt::format(R"({{"canvas": true, "children": {}}})", children)), import);
    const Ref<engine::Node> shown = root->Instantiate();
    engine::RunFrame(false);
    return shown;
}

/// A column of a hundred rows 100 high on eight cells, in a view of 320, endless.
Ref<SingleRectCircleHelper<int>> MakeList(const Ref<engine::Node>& root) {
    const auto list = New<SingleRectCircleHelper<int>>(root->FindNearest("Content"), nullptr);
    std::vector<int> rows(100);
    std::iota(rows.begin(), rows.end(), 0);
    list->SetData(std::move(rows));
    engine::RunFrame(false);
    return list;
}

/// One frame's scroll of the list by a fifth of a row, settled: every fifth recycles a cell.
void Widgets_CircleScrollFrame(benchmark::State& state) {
    const auto root = Show(R"([{"name": "List", "rect": {"size": [662, 320]},
        "scroll": {"type": "CustomScrollRect", "content": "@Content", "vertical": true},
        "children": [{"name": "Viewport", "rect": {}, "children": [{"name": "Content",
            "rect": {"size": [662, 0]}, "components": {"ScrollCircleComponent": {
                "baseItem": "@Row", "maxInitItems": 8, "isCircleEnable": true}}}]}]},
        {"name": "Row", "rect": {"size": [662, 100]}, "image": {"color": "#F7EBDF"}}])");
    const auto list = MakeList(root);
    std::int64_t recycles = 0;
    for (auto _ : state) {
        const int head = list->Property()->dataIdx;
        list->SetNowSeat(list->NowSeat() + 20);
        list->OnRefreshCircle();
        recycles += list->Property()->dataIdx != head;
    }
    state.counters["recycles"] = static_cast<double>(recycles);
    list->OnDestroy();
    engine::Stop();
}
BENCHMARK(Widgets_CircleScrollFrame)->Unit(benchmark::kMicrosecond);

/// A pager's check of each frame, which item is nearest, and one step that places the content.
void Widgets_PagerCheckAndStep(benchmark::State& state) {
    std::string cards;
    for (int i = 0; i < 5; ++i) {
        cards += fmt::format(R"({}{{"rect": {{"size": [540, 300]}}}})", i == 0 ? "" : ",");
    }
    const auto root = Show(fmt::format(R"([{{"name": "Pager", "rect": {{"size": [540, 300]}},
        "scroll": {{"content": "@Content", "horizontal": true, "vertical": false}},
        "components": {{"NearestItemSnap": {{}}}},
        "children": [{{"name": "Content", "rect": {{"left": 0, "size": [540, 300]}},
            "row": {{"spacing": 24}}, "children": [{}]}}]}}])",
                                       cards));
    const auto pager = root->FindNearest("Pager")->GetComponent<NearestItemSnap>();
    int index = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pager->ClosestItemIndex());
        pager->GoTo({.index = index = (index + 1) % 5});
    }
    engine::Stop();
}
BENCHMARK(Widgets_PagerCheckAndStep)->Unit(benchmark::kMicrosecond);

/// A whole frame of the scene "Widgets", drawn and finished, while its list scrolls.
void Widgets_DrawnScene(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("diorama-widgets-bench-" + std::to_string(getpid()));
    OffscreenDisplay display({720, 1280});
    {
        host::Session session({.pack = SAMPLE_PACK,
                               .out = folder / "out",
                               .data = folder / "device",
                               .drawAll = true},
                              display);
        session.Start({.scene = "Widgets"});
        for (int frame = 0; frame < 120; ++frame) session.RunFrame();
        MeasureDrawnFrames(state, session);
        session.Stop();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(Widgets_DrawnScene)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(90);

}  // namespace
}  // namespace diorama::bench
