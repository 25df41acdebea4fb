#include "catalog/pavra_schema.pb.h"
#include "catalog/schema.pb.h"
#include "catalog/schema_tool.h"
#include "engine/packages/package_system.h"
#include "engine/render/texture.h"
#include "services/assets/asset_handle_pool.h"
#include "services/assets/service_asset_mgr.h"
#include "services/assets/small_pack_test.h"
#include "services/boot/cold_task_scheduler.h"
#include "services/boot/task_load_home_resource.h"
#include "support/catalog/memory_tables.h"

namespace diorama {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr char kA[] = "Assets/props/a.txt";
constexpr char kB[] = "Assets/props/b.txt";

class AssetServiceTest : public SmallPackTest {
protected:
    AssetServiceTest() {
        EXPECT_EQ(Boot(), "");
        const auto tables = test::MemoryTables::Install();
        const auto add = [&](int pid, std::string_view id, std::string_view type,
                             std::string_view rest) {
            tables->Add<::Asset::AssetList>(fmt::format("pid: {} asset_id: '{}'", pid, id));
            tables->Add<::Asset::AssetResourceList>(
                fmt::format("pid: {} asset_type: AssetType_{} {}", pid, type, rest));
        };
        const std::string text = "keys: 'a' levels {path: 'Assets/props/a.txt'} ";
        add(1, "207520962252566529", "Prop",
            "keys: ['model', 'a', 'b'] levels {path: "
            "['Assets/props/lamp.prefab', 'Assets/props/a.txt', 'Assets/props/b.txt']}");
        add(2, "future", "Prop", text + "min_version: '1.3.0'");
        add(3, "room", "Prop", text + "min_version: '1.2.0'");
        add(4, "song", "Audio", text + "audio_list: 'Assets/far/song.mp3'");
        add(5, "no levels", "Prop", "keys: 'a'");
        add(6, "few paths", "Prop", text + "keys: 'b'");
        add(7, "lost file", "Prop",
            "keys: ['a', 'b'] levels {path: ['Assets/props/a.txt', 'Assets/lost']}");
        tables->Add<::Asset::PropList>("pid: 1");
        tables->Add<::Asset::AudioList>("pid: 4");
        tables->Add<cfg::TbResourceCompatibilityList>(
            "Pid: 3 PersonalRoom: '1.2.4' PrivateChat: '1.1.9'");
        SchemaTool::OnInitConfTable();
        Pool().Enable = true;
    }

    static Ref<ServiceAssetMgr> Service() { return ServiceAssetMgr::Instance(); }
    static AssetHandlePool& Pool() { return AssetHandlePool::Get(); }

    std::vector<int> Counts() {
        return {LoadAssetSyncEx(kLamp)->RefCount(), LoadAssetSyncEx(kA)->RefCount(),
                LoadAssetSyncEx(kB)->RefCount()};
    }

    /// "<err_msg> <asset_id>" of each report of something missing since the last call.
    std::vector<std::string> TakeReports() {
        std::vector<std::string> reports;
        for (const Json& event : host->Tracked("opcp_resourceFileVoidCPend")) {
            reports.push_back(TextOf(event["err_msg"]) + ' ' + TextOf(event["asset_id"]));
        }
        host->calls.clear();
        return reports;
    }

    const std::string lampId = "204254689687171073";
};

TEST_F(AssetServiceTest, AResultHoldsOneReferenceAnEntryUntilItIsReleasedDroppedOrCancelled) {
    EXPECT_FALSE(Service()->Exist(lampId)) << "only loads remap it";
    auto result = Await(Service()->GetAssetAndConfAsync(lampId));
    ASSERT_TRUE(result && result->IsValid());
    EXPECT_EQ(result->Handles().size(), 4);
    EXPECT_EQ(result->ConfAs<::Asset::Prop>()->pid(), 1);
    EXPECT_THAT(Counts(), ElementsAre(2, 1, 1));

    EXPECT_EQ(result->GetStringFormTextAsset("a"), "a");
    EXPECT_EQ(Service()->LoadBytesSync(kB), "b");
    EXPECT_THAT(Counts(), ElementsAre(2, 1, 1)) << "reading takes nobody's reference";

    const auto other = Service()->GetAssetAndConfSync(lampId);
    result->Release();
    result->Release();
    EXPECT_THAT(Counts(), ElementsAre(2, 1, 1));
    other->Release();
    Service()->GetAssetAndConfSync(lampId);
    EXPECT_THAT(Counts(), ElementsAre(0, 0, 0));

    RunSeconds(2);
    Pool().ReleaseIdleAssetHandlePartial(1);
    const CancellationSource source;
    const auto load = Service()->GetAssetAndConfAsync(lampId, -1, source.Token());
    source.Cancel();
    EXPECT_FALSE(Await(load));
    EXPECT_THAT(Counts(), ElementsAre(0, 0, 0));
}

TEST_F(AssetServiceTest, TheDefaultInstanceStartsNoTimelineAndOutlivesItsResult) {
    Pool().Enable = false;
    const auto instance = Service()->GetAssetAndConfSync(lampId)->GetDefaultInstance();
    engine::PackageSystem::Get().UnloadUnusedAssets();
    EXPECT_TRUE(instance->Find("Old")->ActiveInHierarchy());
    EXPECT_FALSE(instance->Find("Show")->ActiveSelf());
}

TEST_F(AssetServiceTest, AResourceForANewerAppComesWithAnErrorAndNoHandles) {
    const struct {
        std::string id;
        BusinessType business;
        int code;
        const char* minVersion;
    } cases[] = {
        {"future", BusinessType::Global, 100002, "1.3.0"},
        {"room", BusinessType::PersonalRoom, 100003, "1.2.4"},
        {"room", BusinessType::PrivateChat, 0, "1.2.0"},
        {"room", BusinessType::Global, 0, "1.2.0"},
    };
    for (const auto& [id, business, code, minVersion] : cases) {
        const auto result = Await(Service()->GetAssetAndConfAsync(id, -1, {}, business));
        EXPECT_EQ(result->Error ? static_cast<int>(result->Error->Code) : 0, code);
        EXPECT_EQ(result->Handles().empty(), code != 0);
        EXPECT_EQ(result->MinVersion, minVersion);
        EXPECT_EQ(Service()->GetResourceStatus(id, business),
                  code ? ResourceStatus::ResourceNotSupport : ResourceStatus::ResourceValid);
    }
}

TEST_F(AssetServiceTest, WhatIsMissingOrMalformedFailsThatOneLoad) {
    EXPECT_FALSE(Service()->GetAssetAndConfSync("unknown"));
    EXPECT_FALSE(Service()->GetResourceInfo(99));
    EXPECT_FALSE(Await(Service()->GetAssetAndConfAsync("lost file")));
    EXPECT_THAT(TakeReports(), ElementsAre("1 unknown", "2 99", "3 Assets/lost"));
    EXPECT_THAT(Counts(), ElementsAre(0, 0, 0));

    for (const std::string id : {"no levels", "few paths"}) {
        EXPECT_FALSE(Await(Service()->GetAssetAndConfAsync(id)));
        EXPECT_THAT([&] { Service()->GetAssetAndConfSync(id); },
                    testing::ThrowsMessage<Error>("加载失败"));
        EXPECT_EQ(TakeErrors().size(), 2);
    }
    EXPECT_THROW(Service()->Instantiate("Assets/lost"), Error);
}

TEST_F(AssetServiceTest, AudioLoadsOnlyAsynchronouslyAndBringsItsFiles) {
    EXPECT_FALSE(Service()->GetAssetAndConfSync("song"));
    EXPECT_FALSE(Service()->GetConf("song"));
    EXPECT_TRUE(Await(Service()->GetAssetAndConfAsync("song"))->ConfAs<::Asset::Audio>());
    const auto sounds = engine::PackageSystem::Get().TryGetPackage("RawFilePackage");
    EXPECT_EQ(ReadFile(sounds->GetBundleInfo("Assets/far/song.mp3")->path), "la la");
}

TEST_F(AssetServiceTest, TheServerIsAskedOnlyAboutIdsThatAreNoDefaults) {
    host->Answer(ServerPath::kCheckAssetIdExistEffectVersion, {{"is_exist", true}});
    std::vector<std::string> ids{"Default_hair"};
    EXPECT_FALSE(Await(Service()->RemoteAssetIdExist(ids)));
    ids = {"7", "myDEFAULT"};
    EXPECT_TRUE(Await(Service()->RemoteAssetIdExist(ids)));
    EXPECT_THAT(host->Sent(ServerPath::kCheckAssetIdExistEffectVersion),
                ElementsAre(ParseJson(R"({"asset_id": ["7"], "material_version": 12})")));
    host->Fail(ServerPath::kCheckAssetIdExistEffectVersion, {.code = 500});
    EXPECT_FALSE(Await(Service()->RemoteAssetIdExist(ids)));
}

TEST_F(AssetServiceTest, ThePoolSharesALoadUnderWayAndRetriesOneThatFailed) {
    const auto loading = LoadAssetAsyncEx("Assets/props/lamp");
    EXPECT_EQ(LoadAssetSyncEx(kLamp), loading);
    EXPECT_TRUE(loading->Succeeded());
    EXPECT_THAT(Service()->LoadBytesSync(kLamp).value(), HasSubstr("children"))
        << "as another type";

    rename(pack / "server", pack / "away");
    EXPECT_FALSE(Service()->LoadBytesSync("Assets/far/big.txt"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("big.txt")));
    rename(pack / "away", pack / "server");
    EXPECT_EQ(Service()->LoadBytesSync("Assets/far/big.txt"), "big");
}

TEST_F(AssetServiceTest, ThePoolGivesBackTheLeastRecentlyUsedOfItsIdleHandles) {
    const auto held = LoadAssetSyncEx(kLamp);
    const auto a = LoadAssetSyncEx(kA);
    const auto b = LoadAssetSyncEx(kB);
    held->Retain();
    LoadAssetSyncEx(kA)->Release();
    EXPECT_FALSE(Pool().ReleaseIdleAssetHandlePartial(1)) << "all were used within a second";

    RunSeconds(1.1);
    EXPECT_TRUE(Pool().ReleaseIdleAssetHandlePartial(0.25));
    EXPECT_TRUE(a->IsValid() && !b->IsValid());
    EXPECT_TRUE(Pool().ReleaseIdleAssetHandlePartial(1));
    EXPECT_TRUE(held->IsValid() && !a->IsValid());
}

TEST_F(AssetServiceTest, PicturesAreSharedByAddressAndSizeAndABrokenOneIsNamed) {
    WriteFileAtomically(pack / "server/p.png", engine::Image(600, 8).EncodePng());
    WriteFileAtomically(pack / "server/bad.png", "no picture");
    const auto owner = engine::Node::Create();
    const auto widthOf = [&](const Ref<AssetHandle>& handle) {
        Await(handle->GetTask());
        return handle->GetTexture(owner)->Width();
    };

    const auto small = LoadWebAssetImageNativeAsync(server.Url("/p.png?v=1"), ImageSizeType::Small);
    EXPECT_EQ(LoadWebAssetImageNativeAsync(server.Url("/p.png?v=2"), ImageSizeType::Small), small);
    EXPECT_EQ(widthOf(small), 300);
    EXPECT_EQ(widthOf(LoadWebAssetImageNativeAsync(server.Url("/p.png"), ImageSizeType::Big)), 600);
    EXPECT_EQ(widthOf(LoadLocalAssetImageWebAsync(pack / "server/p.png")), 600);

    for (const std::string& url : {server.Url("/bad.png"), server.Url("/none.png"),
                                   "file://" + (pack / "server/p.png").string()}) {
        const auto handle = LoadWebAssetImageNativeAsync(url, ImageSizeType::Middle);
        Await(handle->GetTask());
        EXPECT_THAT(handle->LastError(), testing::StartsWith(url));
    }
}

TEST(LevelPathTest, FiveRowsAreLevelsAndFewerAreLowAndHigh) {
    const struct {
        int rows, level;
        std::vector<std::string> path;
    } cases[] = {{5, 4, {"4"}}, {5, -1, {"2"}}, {5, 5, {}}, {3, 4, {"1"}},
                 {3, 2, {"0"}}, {1, 4, {"0"}},  {0, 2, {}}};
    for (const auto& [rows, level, path] : cases) {
        ::Asset::AssetResourceInfo info;
        for (int row = 0; row < rows; ++row) info.add_levels()->add_path(std::to_string(row));
        EXPECT_EQ(ServiceAssetMgr::GetLevelPath(&info, level), path)
            << rows << " rows, level " << level;
    }
}

TEST_F(AssetServiceTest, AHomeBackgroundIsPreloadedByTheAddressThatAnEarlierRunStored) {
    const std::string lamp = "207520962252566529";
    const auto task = New<TaskLoadHomeResource>(HomeBackgrounds{{"room", lamp}, [] { return 1; }});
    New<ColdTaskScheduler>()->ScheduleTaskParallel(task, true);
    const auto lampCount = [&] { return Counts().front(); };

    Await(task->RunAsync());
    EXPECT_EQ(lampCount(), 0) << "the first run knows no address";
    TaskLoadHomeResource::UpdateHomeBgPath();
    EXPECT_EQ(TaskLoadHomeResource::GetHomeBgPath(lamp), kLamp);
    EXPECT_EQ(TaskLoadHomeResource::GetHomeBgPath("room"), kA);

    task->Reset();
    Await(task->RunAsync());
    EXPECT_EQ(lampCount(), 1);
    TaskLoadHomeResource::UpdateHomeBgPath();
    EXPECT_EQ(lampCount(), 0) << "the home scene has taken it over";
}

}  // namespace
}  // namespace diorama
