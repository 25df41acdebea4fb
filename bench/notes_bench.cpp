#include <benchmark/benchmark.h>

#include "entity/entity.h"
#include "features/zone/notes/note_ability.h"
#include "features/zone/visit/visit_page.h"
#include "sample_engine.h"
#include "services/users/content_info.h"
#include "space/elements/space_furniture_ability.h"
#include "support/space/bare_room.h"

namespace diorama {
namespace {

/// A page of the note feed as the server sends it.
std::vector<Ref<new_content_info>> Page(int first, int count) {
    std::vector<Ref<new_content_info>> page;
    for (int index = first; index < first + count; ++index) {
        const auto note = New<new_content_info>();
        note->content_id = "n" + std::to_string(index);
        note->bg_color = "#FFD6E0";
        page.push_back(note);
    }
    return page;
}

/// A page of 45 notes into a room that has room for 3 of them: three are hung, and each of the
/// other 42 searches the walls in vain before it is queued.
void Notes_PlacePage45IntoRoomFor3(benchmark::State& state) {
    const SampleEngine running;
    test::BareRoom room(4);
    room.cso->AddComp<PersonalZoneSpaceNoteDataComponent>();
    room.cso->AddAbility<SpaceFurnitureAbility>();
    const auto notes = room.cso->AddAbility<PersonalZoneSpaceNoteAbility>();
    room.cso->Active(true);
    auto& data = *room.cso->GetComp<PersonalZoneSpaceNoteDataComponent>();
    // Fill the walls.
    notes->PlaceNotes(Page(1000, 2000));
    const std::size_t full = data.LocalNotes().size();
    const std::size_t waiting = data.UnreadNotes.size();
    // Takes down what a page hung, and forgets what it queued.
    const auto undo = [&] {
        for (int index = 0; index < 45; ++index) notes->RemoveNote("n" + std::to_string(index));
        data.UnreadNotes.resize(waiting);
        engine::RunFrame();
    };
    // Free places until a page finds room for exactly three: freeing one place of a wall may open
    // two where notes overlap no longer.
    std::size_t hung = 0;
    for (int freed = 0; freed < 10 && hung != 3; ++freed) {
        notes->RemoveNote("n" + std::to_string(1000 + freed));
        engine::RunFrame();
        const std::size_t before = data.LocalNotes().size();
        notes->PlaceNotes(Page(0, 45));
        hung = data.LocalNotes().size() - before;
        undo();
    }
    if (hung != 3) state.SkipWithError("no room with room for three");
    for (auto _ : state) {
        notes->PlaceNotes(Page(0, 45));
        state.PauseTiming();
        undo();
        state.ResumeTiming();
    }
    state.counters["places"] = static_cast<double>(full);
}
BENCHMARK(Notes_PlacePage45IntoRoomFor3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace diorama
