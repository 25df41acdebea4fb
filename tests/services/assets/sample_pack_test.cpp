#include "pack_support/sample_pack.h"

#include "catalog/pavra_schema.pb.h"
#include "catalog/schema_tool.h"
#include "phone_support/phone_test.h"
#include "services/assets/app_bootstrap_pipeline.h"
#include "services/assets/service_asset_mgr.h"

namespace diorama {
namespace {

constexpr char kNotice[] = "Assets/ExportRemote/samples/notice.prefab";

using test::SamplePackTest;

TEST_F(SamplePackTest, MountsWithNoServer) {
    EXPECT_TRUE(ServiceAssetMgr::Instance()->Instantiate(kNotice)->Find("Shipped"));
    EXPECT_FALSE(ServiceAssetMgr::Instance()->Exist("0"));
}

TEST_F(SamplePackTest, ItsRowsHaveOneThreeOrFiveLevelsSoundsAndABusinessMinimum) {
    const auto service = ServiceAssetMgr::Instance();
    constexpr char kLow[] = "Assets/ExportRemote/samples/notice_low.prefab";
    constexpr char kText[] = "Assets/ExportRemote/samples/notice.txt";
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
    const auto plain = service->GetAssetAndConfSync("399000000000000002", 4);
    ASSERT_TRUE(plain && plain->IsValid());
    EXPECT_TRUE(plain->GetDefaultInstance()->Find("Low"));
    EXPECT_EQ(plain->GetStringFormTextAsset("text"), "布置小屋的第一步：选一件喜欢的家具。\n");

    EXPECT_EQ(service->GetResourceStatus("399000000000000002", BusinessType::PersonalRoom),
              ResourceStatus::ResourceNotSupport);
    EXPECT_EQ(service->GetResourceStatus("399000000000000002", BusinessType::Global),
              ResourceStatus::ResourceValid);

    const auto sound = Await(service->GetAssetAndConfAsync("399000000000000004"));
    ASSERT_TRUE(sound && sound->IsValid());
    EXPECT_TRUE(sound->ConfAs<::Asset::Audio>());
    EXPECT_EQ(service->GetResourceInfo(sound->ConfAs<::Asset::Audio>()->pid())->audio_list_size(),
              2);
    ::Asset::AssetType type{};
    EXPECT_TRUE(service->GetConf("399000000000000005", &type));
    EXPECT_EQ(type, ::Asset::AssetType_IMBackground);
}

using ContentServerTest = test::PhoneTest;

TEST_F(ContentServerTest, TheDevelopmentHostServesThePublishedUpdate) {
    (*phone.services.FindCommand("publishUpdate"))(nullptr);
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
