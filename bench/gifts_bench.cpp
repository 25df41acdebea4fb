#include <benchmark/benchmark.h>

#include "entity/entity.h"
#include "features/zone/gifts/gift_ability.h"
#include "sample_engine.h"
#include "space/elements/zone_gift_components.h"
#include "space/grid/world_grid_ability.h"

namespace diorama {
namespace {

/// Sample props that read well in a box.
constexpr const char* kGifts[] = {"196074434229068870", "130200100000000014", "130200100000000013",
                                  "130200100000000017", "130200100000000016"};

/// A page of the unopened-gift list as the server sends it.
std::vector<GiftData> Page(int count) {
    std::vector<GiftData> page;
    for (int index = 0; index < count; ++index) {
        page.push_back({.FromUserid = "10002",
                        .GiftID = "g" + std::to_string(index),
                        .AssetID = kGifts[index % std::size(kGifts)]});
    }
    return page;
}

/// Laying out a page of 10 gifts beside a zone's room: seven boxes, each a furniture with its slot,
/// size and status, and three gifts left waiting. The models and boxes load in later frames, which
/// are not counted.
void Gifts_PlacePage10(benchmark::State& state) {
    const SampleEngine running;
    const auto zone = CSO::Create("zone");
    zone->AddAbility<WorldGridAbility>();
    const auto gifts = zone->AddAbility<PersonalZoneGiftAbility>();
    zone->Active(true);
    for (auto _ : state) {
        auto page = Page(10);
        gifts->PlaceGifts(page);
        state.PauseTiming();
        if (gifts->posComp->UnreadGift.size() != 3)
            state.SkipWithError("the page was not laid out");
        gifts->ClearOutBoxGifts();
        gifts->posComp->UnreadGift.clear();
        engine::RunFrame();
        state.ResumeTiming();
    }
    zone->Destroy();
}
BENCHMARK(Gifts_PlacePage10)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace diorama
