#include <benchmark/benchmark.h>

#include "entity/entity.h"
#include "features/zone/decoration/edit_components.h"
#include "features/zone/decoration/edit_ui_ability.h"
#include "features/zone/decoration/element_ability.h"
#include "features/zone/records.h"
#include "sample_engine.h"
#include "space/document/placement_components.h"
#include "space/elements/space_furniture_ability.h"
#include "support/space/furnished_room.h"

namespace diorama {
namespace {

constexpr const char* kProps[] = {"130200100000000021", "130200100000000005", "130200100000000008",
                                  "130200100000000012", "130200100000000016", "130200100000000018"};

/// A room of 4 by 4 blocks with 200 props of at most 2 units on a 4-unit lattice; `moved` of them
/// stand one unit further along x.
Ref<ZoneDataModel> Document(int moved) {
    const auto document = New<ZoneDataModel>();
    document->sf_space = test::ShellDocument(4);
    for (int index = 0; index < 200; ++index) {
        const Vector3Int at((index % 16) * 4 + (index < moved ? 1 : 0), 0, (index / 16) * 4);
        document->sf_space->FurnitureList.push_back(
            test::Record("f" + std::to_string(index), kProps[index % std::size(kProps)], at));
    }
    return document;
}

/// A zone with one room and what decorating keeps: the undo stack, the element and edit
/// abilities.
struct DecoratedZone {
    DecoratedZone() : zone(CSO::Create("zone")) {
        zone->AddComp<PersonalZoneModelStackDataComponent>();
        zone->AddAbility<PersonalZoneElementAbility>();
        zone->AddAbility<PersonalZoneEditUIAbility>();
        zone->Active(true);
    }
    ~DecoratedZone() { zone->Destroy(); }

    Ref<CObject> zone;
    test::FurnishedRoom room{zone};
};

/// One undo or redo in a room of 200 props, between two snapshots that differ by one moved prop:
/// the colour correction, the snapshot's copy and the room brought in line with it.
void Decoration_Undo200(benchmark::State& state) {
    const SampleEngine running;
    DecoratedZone decorated;
    const auto first = Document(0);
    decorated.room.Load(first->sf_space);
    engine::RunFrame();
    const auto stack = decorated.zone->GetComp<PersonalZoneModelStackDataComponent>();
    stack->Push(first);
    stack->Push(Document(1));
    const auto edit = decorated.zone->GetAbility<PersonalZoneEditUIAbility>();
    const auto furniture = decorated.room.cso->GetAbility<SpaceFurnitureAbility>();
    const auto firstX = [&] {
        return furniture->GetFurniture("f0")->GetComp<SpacePlacementComponent>()->Pos().x;
    };
    edit->RestoreZoneData();
    const int undone = firstX();
    edit->ForwardZoneData();
    if (undone != 0 || firstX() != 1) {
        state.SkipWithError("undo and redo did not move the first prop");
        return;
    }
    bool back = true;
    for (auto _ : state) {
        if (back) {
            edit->RestoreZoneData();
        } else {
            edit->ForwardZoneData();
        }
        back = !back;
    }
}
BENCHMARK(Decoration_Undo200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace diorama
