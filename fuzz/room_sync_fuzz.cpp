// Any instant message, or any batch packed as the relay packs it, reaching a furnished room: the
// room applies what it can and can still be exported afterwards.

#include "catalog/schema_tool.h"
#include "engine/platform/platform.h"
#include "engine/scene/frame.h"
#include "entity/entity.h"
#include "features/zone/loading/room_builder.h"
#include "features/zone/sync/room_sync.h"
#include "kit/compress_utility.h"
#include "services/assets/asset_loading.h"
#include "services/data/data_center.h"
#include "space/document/space_models.h"

namespace diorama {
namespace {

/// A room of two blocks with a few pieces of furniture, a seat in use and its owner's avatar.
constexpr char kRoom[] = R"({
    "space_id": "10001",
    "block_infos": [{"index": 0, "position": {"x": 0, "y": 0, "z": 0}},
                    {"index": 1, "position": {"x": 16, "y": 0, "z": 0}}],
    "all_furniture_infos": [
        {"object_id": "sofa", "asset_id": "130200100000000002", "position": {"x": 9, "y": 0, "z": 0},
         "rotation": 0, "direction": 2, "size": {"x": 8, "y": 5, "z": 4}},
        {"object_id": "bag", "asset_id": "130200300000000001", "position": {"x": 2, "y": 0, "z": 8},
         "rotation": 0, "direction": 2, "size": {"x": 4, "y": 3, "z": 4},
         "sit_by": {"10001_10001": {"pos_index": 0}}},
        {"object_id": "vase", "asset_id": "130200100000000017", "position": {"x": 20, "y": 0, "z": 4},
         "rotation": 90, "direction": 2, "size": {"x": 1, "y": 2, "z": 1}}],
    "user_avatar_infos": [
        {"object_id": "avatar_10001", "userid": "10001", "position": {"x": 2, "y": 0, "z": 8},
         "sit_on": {"bag": {"pos_index": 0}}, "hold_on": {"vase": {"anim_index": 3}},
         "bag_furn": {"bag": {}}}]
})";

/// The input as an envelope, when it is one; else as the batch that an envelope carries.
Json Envelope(std::string_view input) {
    Json parsed = Json::parse(input, nullptr, false);
    if (parsed.is_object() && parsed.contains("objectName")) return parsed;
    const Json inner = {{"msgName", "UserSpaceOnTheFly"},
                        {"gzip_data", CompressUtility::GZipCompressStr(input)}};
    return {{"objectName", "QX:ServerToUnityStatusIMMessage"},
            {"senderUserId", "10002"},
            {"content", Json{{"content", inner.dump()}}}};
}

/// The engine with the sample pack's packages and tables, and a host that answers nothing.
void StartWithSamplePack() {
    engine::StartOptions options{.clock = {.frameSeconds = 1.0 / 30}};
    engine::Folders& folders = options.platform.folders;
    folders.streaming =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "pack" /
        "builtin";
    folders.resources = folders.streaming / "Resources";
    options.platform.hostCall = [](std::string_view, std::string_view, auto) {
        return engine::HostValue();
    };
    engine::Platform::Get().folders = folders;
    engine::Start(options);
    MountBuiltInPackages();
    SchemaTool::OnInitConfTable();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    // Loading the tables takes longer than a run: the engine stays up between inputs.
    static const bool started = (StartWithSamplePack(), true);
    (void)started;
    DataCenter::Instance()->MyUserId = "10002";
    {
        const auto room = CSO::Create<PersonalZoneExpressionSpaceBuilder>(
            "room", {FromJsonText<Ref<ZoneSpaceModel>>(kRoom)});
        room->Active(true);
        engine::RunFrame(false);
        room->GetAbility<PersonalZoneSpaceIMAbility>()->Receive(Envelope({data, size}));
        engine::RunFrame(false);
        (void)ToJson(PersonalZoneSpaceBuilder::Export(room, true, false));
        room->Destroy();
    }
    engine::RunFrame(false);
    return 0;
}

}  // namespace diorama
