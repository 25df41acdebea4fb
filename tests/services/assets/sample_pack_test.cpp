/*
 * Checks the sample pack through the asset service, from an id in the schema tables down to the
 * file in a package. Most tests run on SamplePackTest and resolve in the same direction: an id
 * gives a pid, the pid a resource row, and the row its level paths and sounds. The timeline test
 * instead instantiates prefabs by address and watches a node move. The last test runs on
 * PhoneTest, which starts the app itself, because it has to restart it between publishing an
 * update and seeing it.
 */
#include <gmock/gmock.h>

#include "support/pack/sample_pack.h"

#include "catalog/pavra_schema.pb.h"
#include "catalog/schema_tool.h"
#include "engine/packages/package_system.h"
#include "engine/packages/resource_package.h"
#include "services/assets/app_bootstrap_pipeline.h"
#include "services/assets/service_asset_mgr.h"
#include "support/phone/phone_test.h"

namespace diorama {
namespace {

// The prefab's child tells which version of the pack is mounted: "Shipped" before an update,
// "Updated" after it.
constexpr char kNotice[] = "Assets/ExportRemote/samples/notice.prefab";

using test::SamplePackTest;

// Covers both outcomes without a server: a shipped prefab loads, and an unknown id is answered
// with false.
TEST_F(SamplePackTest, MountsWithNoServer) {
    EXPECT_TRUE(ServiceAssetMgr::Instance()->Instantiate(kNotice)->Find("Shipped"));
    EXPECT_FALSE(ServiceAssetMgr::Instance()->Exist("0"));
}

TEST_F(SamplePackTest, ItsRowsHaveOneThreeOrFiveLevelsSoundsAndABusinessMinimum) {
    const auto service = ServiceAssetMgr::Instance();
    constexpr char kLow[] = "Assets/ExportRemote/samples/notice_low.prefab";
    constexpr char kText[] = "Assets/ExportRemote/samples/notice.txt";
    // A level picks the prefab, and the text file stays beside it: ...002 gives notice.prefab at
    // level 0 and notice_low.prefab at level 4, with notice.txt second both times. For ...003 the
    // switch to the low prefab lies between levels 2 and 3. For ...001 even level 4 gives the
    // ordinary prefab. The vectors are compared whole, so the order of the paths counts too.
    const struct {
        const char* id;
        int level;
        std::vector<std::string> paths;
    } cases[] = {
        {"399000000000000001", 4, {kNotice}},     {"399000000000000002", 0, {kNotice, kText}},
        {"399000000000000002", 4, {kLow, kText}}, {"399000000000000003", 2, {kNotice}},
        {"399000000000000003", 3, {kLow}},
    };
    for (const auto& [id, level, paths] : cases) {
        EXPECT_EQ(service->GetAssetLevelPath(id, level), paths) << id << " at " << level;
    }
    // Loads at level 4, so the default instance must be the low prefab, recognised by its child
    // "Low". The text comes from the second path of the same row, and its final newline is part of
    // the expected value.
    const auto plain = service->GetAssetAndConfSync("399000000000000002", 4);
    ASSERT_TRUE(plain && plain->IsValid());
    EXPECT_TRUE(plain->GetDefaultInstance()->Find("Low"));
    EXPECT_EQ(plain->GetStringFormTextAsset("text"), "布置小屋的第一步：选一件喜欢的家具。\n");

    // Support depends on the business that asks: the same id is refused for a personal room and
    // valid for the global one.
    EXPECT_EQ(service->GetResourceStatus("399000000000000002", BusinessType::PersonalRoom),
              ResourceStatus::ResourceNotSupport);
    EXPECT_EQ(service->GetResourceStatus("399000000000000002", BusinessType::Global),
              ResourceStatus::ResourceValid);

    // The sound paths are reached in two steps: the loaded conf gives the pid, and the resource
    // row of that pid lists the two sounds. The assertion comes first because the next lines
    // dereference the result.
    const auto sound = Await(service->GetAssetAndConfAsync("399000000000000004"));
    ASSERT_TRUE(sound && sound->IsValid());
    EXPECT_TRUE(sound->ConfAs<::Asset::Audio>());
    EXPECT_EQ(service->GetResourceInfo(sound->ConfAs<::Asset::Audio>()->pid())->audio_list_size(),
              2);
    ::Asset::AssetType type{};
    // GetConf reports the asset's type through its second argument, so one call checks both that
    // the row exists and which kind it is.
    EXPECT_TRUE(service->GetConf("399000000000000005", &type));
    EXPECT_EQ(type, ::Asset::AssetType_IMBackground);
}

// The assets whose ids the code names: the default dress, room, light and climate, the home stage,
// the apartment's book, pages and invitation, the chat's campfire, the menu's containers, the
// developer panel's gift, the gift box, the note, the seat marker, the palette and the retired
// laugh.
TEST_F(SamplePackTest, EveryAssetThatTheCodeNamesHasItsRowsAndItsFile) {
    using Type = ::Asset::AssetType;
    // An id must stand under the type that its conf reports, since the loop compares the two. An
    // id moved to another group fails there even if its rows and file are present.
    const struct {
        Type type;
        std::vector<const char*> ids;
    } groups[] = {
        {Type::AssetType_Cloth,
         {"196074434229067783", "196074434229067842", "196074434229067913", "196074434229067914",
          "196074434229068515", "201145485703180289", "201149200606621723", "201149200606621724",
          "201149200606621726", "201149200606621727", "208329990687879169", "208330972897406977",
          "208331554613817345", "208332449602793473"}},
        {Type::AssetType_Facial,
         {"196074434229067911", "196074434229067912", "196074434229067915", "196074434229067953",
          "201149200606621725"}},
        {Type::AssetType_Emotion,
         {"201152022563713025", "204254689687171073", "207520962252566529", "344953892775342081"}},
        {Type::AssetType_Posture, {"203894894882910209", "335452976372199425"}},
        {Type::AssetType_RoomClimate, {"196074434229068115"}},
        {Type::AssetType_RoomLight, {"209061255602958337"}},
        {Type::AssetType_Prop,
         {"196074434229068870", "201151034889007109", "201151034889007110", "201151035077750821",
          "201151035077750822", "213769728517410817", "221026235080445953", "221044568697802753",
          "221377554383310849", "302114536570433537", "302118241973776385", "302118398815580161",
          "303252071463989249", "304382931303084033", "305734565580976129", "332632810101878785",
          "335251507643625473", "344925691697115137"}},
        {Type::AssetType_ResourceFile,
         {"196074415157567714", "196074415157567723", "196074415157567735", "196074415157567736",
          "196074415157567737", "302897825300295681", "309437065316216833", "309437784559661057",
          "309438321665454081", "309438931911520257", "311895295434895361", "311947795655503873",
          "311947981047934977", "311948195951489025", "337609660301520897", "337609795425218561",
          "337609885355290625", "337610068914810881", "337610136338247681", "338025788790222849"}},
    };
    const auto service = ServiceAssetMgr::Instance();
    const auto package = engine::PackageSystem::Get().TryGetPackage("ResourcePackage");
    for (const auto& [type, ids] : groups) {
        for (const char* id : ids) {
            // The assertions below don't print the id themselves, so the trace is what names it in
            // a failure.
            SCOPED_TRACE(id);
            // A pid of -1 means that the id has no row. The ASSERT lines end the whole test at the
            // first broken id, because each following step uses the result before it; ids later in
            // the list are then not checked. The EXPECT lines let the loop go on.
            const std::int64_t pid = service->GetPropertyId(id);
            ASSERT_NE(pid, -1);
            const auto* resource = service->GetResourceInfo(pid);
            ASSERT_TRUE(resource);
            const auto paths = ServiceAssetMgr::GetLevelPath(resource, -1);
            ASSERT_FALSE(paths.empty());
            // Only the first path is looked up in the package, so a missing file further along the
            // list would not show here.
            EXPECT_TRUE(package->Find(paths.front())) << paths.front();
            Type found{};
            EXPECT_TRUE(service->GetConf(id, &found));
            EXPECT_EQ(found, type);
            // For an id that is not a prop the pointer is null and the block is skipped.
            if (const auto* prop = service->GetConfAs<::Asset::Prop>(id)) {
                EXPECT_TRUE(prop->has_prop_type_info() && prop->prop_common_info().has_size() &&
                            prop->has_prop_room_info());
                // Compares two booleans, so it fails both for a wall prop without wall info and
                // for any other prop that carries it.
                EXPECT_EQ(prop->prop_type_info().has_wall_type_info(),
                          prop->prop_type_info().prop_type() == ::Asset::PropTypeNew_Wall);
            }
        }
    }
}

// Needs both halves of the link: the row must list the music, and the raw file package must know
// the same path. Other sounds may stand in the list as well.
TEST_F(SamplePackTest, TheMatchChairListsTheWaitingMusic) {
    const auto service = ServiceAssetMgr::Instance();
    const auto* resource = service->GetResourceInfo(service->GetPropertyId("303252071463989249"));
    ASSERT_TRUE(resource);
    constexpr char kMusic[] = "Assets/ExportRemote/3_Common/Sound/1v1_loading/loading_bgm.mp3";
    EXPECT_THAT(resource->audio_list(), testing::Contains(kMusic));
    const auto sounds = engine::PackageSystem::Get().TryGetPackage("RawFilePackage");
    EXPECT_TRUE(sounds->GetBundleInfo(kMusic));
}

// Their tracks name a node of the model, and the clips find the animated nodes below it by name.
TEST_F(SamplePackTest, TheTimelinesOfAnimatedAssetsMoveTheirModels) {
    // The timeline is a child of the prefab's "Timelines" node, while the node to watch is
    // searched for at any depth.
    const struct {
        const char* address;
        const char* timeline;
        const char* node;
    } cases[] = {
        {"Assets/ExportRemote/home/bg_night.prefab", "Unfold", "guangbo"},
        {"Assets/ExportRemote/home/match_icon.prefab", "TurnA", "vfx_match_headshot_A"},
        {"Assets/ExportRemote/fire/fire.prefab", "Kindle", "Flames"},
    };
    for (const auto& [address, timeline, name] : cases) {
        SCOPED_TRACE(address);
        const auto instance = ServiceAssetMgr::Instance()->Instantiate(address);
        const auto node = instance->FindDeep(name);
        ASSERT_TRUE(node);
        // Both values are taken before the timeline is activated, which is what starts the
        // movement. A change in either is enough after 0.3 seconds, so a track that only scales
        // its node passes too; a pure rotation would not.
        const auto position = node->LocalPosition();
        const auto scale = node->LocalScale();
        instance->Find(std::string("Timelines/") + timeline)->SetActive(true);
        RunSeconds(0.3);
        EXPECT_TRUE(node->LocalPosition() != position || node->LocalScale() != scale);
        instance->Destroy();
    }
}

using ContentServerTest = test::PhoneTest;

// Follows a published update through two starts of the app, then reads a file on demand.
TEST_F(ContentServerTest, TheDevelopmentHostServesThePublishedUpdate) {
    (*phone.services.FindCommand("publishUpdate"))(nullptr);
    // The update shows one start late: the first start after publishing still instantiates the
    // shipped notice, and the second one the updated notice. The version is loaded before the
    // asset system, and the schema tables after it. The frames at the end of a pass let the app
    // run on before the next restart.
    for (const char* child : {"Shipped", "Updated"}) {
        Restart();
        AppBootstrapPipeline::AppVersionLoad();
        Await(New<AppBootstrapPipeline>()->InitializeAssetSystem(New<AppBootstrapContext>()));
        Await(SchemaTool::InitAsync());
        EXPECT_TRUE(ServiceAssetMgr::Instance()->Instantiate(kNotice)->Find(child));
        RunFrames(10);
    }
    EXPECT_TRUE(
        ServiceAssetMgr::Instance()->LoadBytesSync("Assets/ExportRemote/OnDemand/notice.txt"));
    std::vector<std::string> ids{"0"};
    EXPECT_FALSE(Await(ServiceAssetMgr::Instance()->RemoteAssetIdExist(ids)));
}

}  // namespace
}  // namespace diorama
