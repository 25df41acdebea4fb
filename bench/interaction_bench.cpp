#include <benchmark/benchmark.h>

#include "engine/platform/platform.h"
#include "entity/entity.h"
#include "sample_engine.h"
#include "services/data/data_center.h"
#include "space/document/element_components.h"
#include "space/interaction/space_avatar_ability.h"
#include "space/interaction/space_avatar_interact_ability.h"
#include "support/space/furnished_room.h"

namespace diorama {
namespace {

constexpr int kAvatars = 8;

/// Eight users whose records the data center holds, standing on a lattice of 8 units.
ModelList<SpaceAvatarModel> People() {
    UserList records;
    ModelList<SpaceAvatarModel> people;
    for (int index = 0; index < kAvatars; ++index) {
        const auto record = asset_user_info::CreateDefaultInfo();
        record->userinfos->userid = "u" + std::to_string(index);
        record->userinfos->sex = index % 2;
        record->EnsureDressData();
        records.push_back(record);
        const auto person = New<SpaceAvatarModel>();
        person->UserId = record->userinfos->userid;
        person->Position = {(index % 4) * 8, 0, (index / 4) * 8 + 8};
        people.push_back(person);
    }
    DataCenter::Instance()->UserInfoAdd(records, false, std::numeric_limits<float>::max());
    return people;
}

bool AllShown(const Ref<CObject>& room) {
    int shown = 0;
    for (const auto& avatar : room->GetCollection<AvatarUserIdComponent>()->ObjectList()) {
        shown += avatar->GetComp<CreateCompleteComponent>()->Value();
    }
    return shown == kAvatars;
}

/// From the document's avatars to the last one dressed and shown, in a room that is loaded already.
/// The first iteration dresses actors from nothing; later ones take them back from the pool.
void Avatars_Join8(benchmark::State& state) {
    const SampleEngine running;
    engine::Platform::Get().hostCall = [](auto...) { return engine::HostValue(); };
    const auto people = People();
    test::FurnishedRoom room;
    const auto avatars = room.cso->AddAbility<SpaceAvatarAbility>();
    room.cso->AddAbility<SpaceAvatarInteractAbility>();
    room.Load(test::ShellDocument(4));
    for (auto _ : state) {
        avatars->LoadAvatars(people);
        while (!AllShown(room.cso)) engine::RunFrame();
        state.PauseTiming();
        avatars->AvatarRemoveAll();
        for (int frame = 0; frame < 30; ++frame) engine::RunFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(Avatars_Join8)->Unit(benchmark::kMillisecond)->Iterations(1)->Name("Avatars_Join8/cold");
BENCHMARK(Avatars_Join8)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace diorama
