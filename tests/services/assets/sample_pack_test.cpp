#include "pack_support/sample_pack.h"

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
