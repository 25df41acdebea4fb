#include <benchmark/benchmark.h>

#include "entity/entity.h"
#include "features/zone/sync/room_sync.h"
#include "features/zone/sync/room_sync_decoder.h"
#include "kit/compress_utility.h"
#include "sample_engine.h"
#include "space/document/element_components.h"
#include "support/space/furnished_room.h"

namespace diorama {
namespace {

constexpr int kOps = 20;

/// The envelope of a batch that moves each of `kOps` props one unit along x, or back.
Json MoveBatch(int shift) {
    Json ops = Json::array();
    for (int index = 0; index < kOps; ++index) {
        ops.push_back(
            {{"opt_type", "2"},
             {"opt_data",
              {{"furn_type", "normal"},
               {"furn_data",
                {{"object_id", "f" + std::to_string(index)},
                 {"position", {{"x", (index % 8) * 8 + shift}, {"y", 0}, {"z", (index / 8) * 8}}},
                 {"rotation", 0},
                 {"direction", 2}}}}}});
    }
    const Json batch = {{"space_id", "room"}, {"opt_list", ops}};
    const Json inner = {{"msgName", "UserSpaceOnTheFly"},
                        {"gzip_data", CompressUtility::GZipCompressStr(batch.dump())}};
    return {{"objectName", "QX:ServerToUnityStatusIMMessage"},
            {"senderUserId", "10002"},
            {"content", Json{{"content", inner.dump()}}.dump()}};
}

/// Reading an envelope of 20 ops, as each of the two receivers does.
void LiveSync_Decode(benchmark::State& state) {
    const Json envelope = MoveBatch(0);
    for (auto _ : state) benchmark::DoNotOptimize(RoomSyncDecoder::Read(envelope));
}
BENCHMARK(LiveSync_Decode)->Unit(benchmark::kMicrosecond);

/// Reading and applying it in a room of 16 blocks: 20 props taken off the grid and laid down.
void LiveSync_Apply(benchmark::State& state) {
    const SampleEngine running;
    test::FurnishedRoom room;
    const auto document = test::ShellDocument(4);
    for (int index = 0; index < kOps; ++index) {
        document->FurnitureList.push_back(test::Record("f" + std::to_string(index),
                                                       "130200100000000005",
                                                       {(index % 8) * 8, 0, (index / 8) * 8}));
    }
    room.Load(document);
    room.cso->AddAbility<PersonalZoneSpaceSyncAbilityComponent>();
    const auto receiver = room.cso->AddAbility<PersonalZoneSpaceIMAbility>();
    const Json envelopes[] = {MoveBatch(1), MoveBatch(0)};
    int turn = 0;
    for (auto _ : state) receiver->Receive(envelopes[turn++ % 2]);
}
BENCHMARK(LiveSync_Apply)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace diorama
