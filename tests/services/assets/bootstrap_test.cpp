#include "engine/packages/package_system.h"
#include "engine/packages/scrambling.h"
#include "services/assets/bundle_stream.h"
#include "services/assets/host_server_url_helper.h"
#include "services/assets/service_asset_mgr.h"
#include "services/assets/small_pack_test.h"

namespace diorama {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;
using testing::UnorderedElementsAre;

class BootstrapTest : public SmallPackTest {
protected:
    void ServerOffers(int version) {
        const Json levels = {{"pkgLevel", {{"CDNRoot", server.Url()}}}};
        host->Answer(ServerPath::kGetMaterialVersionTarget,
                     {{"target_material_list", DumpJson(levels)}, {"version", version}});
    }

    /// A start that lasts until its background work is done. Tells which lamp it has.
    std::string Run() {
        EXPECT_EQ(Boot(), "");
        RunFrames(5);
        return ServiceAssetMgr::Instance()->Instantiate(kLamp)->Child(0)->Name();
    }

    void Override(const std::string& text) {
        host->storage["asset_bundle_open_key"] = true;
        host->storage["asset_bundle_ip"] = text;
    }

    const Path sandbox = TempFolder() / "persistent/packages";
    const Path strapFile = sandbox / "AppBootStrapInfo/StrapInfo.json";
};

TEST_F(BootstrapTest, AnUpdateIsFetchedInTheBackgroundAndUsedAtTheNextStart) {
    ServerOffers(13);
    EXPECT_EQ(Run(), "Old");
    EXPECT_EQ(DumpJson(host->Sent(ServerPath::kGetMaterialVersionTarget).at(0)),
              R"({"platform":1,"unity_version":"1.2.3"})");
    EXPECT_EQ(
        ReadFile(strapFile),
        R"({"projectPackageName":"ProjectPackage","appVersion":"1.2.3","cdnRoot":")" +
            server.Url() +
            R"(","versionDic":{"ResourcePackage":"13","RawFilePackage":"13","ProjectPackage":"0"}})");
    EXPECT_THAT(server.TakeRequests(),
                UnorderedElementsAre("/PC/ResourcePackage/ResourcePackage_13.manifest",
                                     "/PC/RawFilePackage/RawFilePackage_13.manifest"));

    EXPECT_EQ(Run(), "New");
    EXPECT_THAT(server.TakeRequests(), ElementsAre(EndsWith(".bundle")));
    EXPECT_EQ(Run(), "New");
    EXPECT_THAT(server.TakeRequests(), IsEmpty());

    ServerOffers(12);
    EXPECT_EQ(Run(), "New");
    EXPECT_EQ(Run(), "Old") << "the server may also roll back";
}

TEST_F(BootstrapTest, NothingIsStoredUnlessTheServerOffersSomethingNewAndUsable) {
    EXPECT_EQ(Run(), "Old") << "with the server down";
    ServerOffers(12);
    Run();
    EXPECT_FALSE(exists(strapFile));

    ServerOffers(13);
    EXPECT_TRUE(Await(AppBootstrapPipeline::UpdateRemoteStrapInfo2Save()));
    const std::string stored = ReadFile(strapFile);
    for (const char* reply :
         {"null", "{}", R"({"version": 14})", R"("<html>")", "[1]",
          R"({"target_material_list": {"pkgLevel": {"CDNRoot": "x"}}, "version": "../14"})"}) {
        host->Answer(ServerPath::kGetMaterialVersionTarget, ParseJson(reply));
        EXPECT_FALSE(Await(AppBootstrapPipeline::UpdateRemoteStrapInfo2Save())) << reply;
        Run();
        EXPECT_EQ(ReadFile(strapFile), stored) << reply;
    }
}

TEST_F(BootstrapTest, TheImmediateModeUsesTheServersVersionAtOnceOrElseWhatIsStored) {
    ServerOffers(13);
    EXPECT_EQ(Boot(/*immediately=*/true), "");
    EXPECT_TRUE(ServiceAssetMgr::Instance()->Instantiate(kLamp)->Find("New"));
    host->Fail(ServerPath::kGetMaterialVersionTarget, {.code = 500});
    EXPECT_EQ(Boot(/*immediately=*/true), "");
    EXPECT_EQ(PackageVersionHelper::GetRecentVersion("ResourcePackage"), "13");
}

TEST_F(BootstrapTest, TheStoredVersionsAreDroppedWhenTheyAreNotForThisApp) {
    const std::function<void()> changes[] = {
        [&] { options.platform.buildId = "another build"; },
        [&] { WriteFileAtomically(strapFile, ReplaceAll(ReadFile(strapFile), "1.2.3", "1.2.2")); },
        [&] { Override("127.0.0.1:1"); },
        [&] { options.platform.settings["assetDebugServer"] = "127.0.0.1:1"; },
    };
    for (const auto& change : changes) {
        host->storage.clear();
        ServerOffers(13);
        Run();
        ASSERT_EQ(Run(), "New");
        change();
        host->Fail(ServerPath::kGetMaterialVersionTarget, {.code = 500});
        EXPECT_EQ(Run(), "Old");
        EXPECT_FALSE(exists(strapFile));
    }
}

TEST_F(BootstrapTest, WhateverAKillLeavesTheNextStartComesUp) {
    ServerOffers(13);
    Run();
    Run();
    const Path whole = TempFolder() / "whole";
    copy(sandbox, whole, std::filesystem::copy_options::recursive);

    for (const auto& entry : std::filesystem::recursive_directory_iterator(whole)) {
        if (!entry.is_regular_file()) continue;
        for (const bool missing : {true, false}) {
            remove_all(sandbox);
            copy(whole, sandbox, std::filesystem::copy_options::recursive);
            const Path file = sandbox / entry.path().lexically_relative(whole);
            missing ? void(remove(file)) : resize_file(file, file_size(file) / 2);
            EXPECT_THAT(Run(), testing::AnyOf("Old", "New")) << file;
        }
    }
}

TEST_F(BootstrapTest, AStartNeedsSomeManifestForEachPackageAndSomeStrapInfo) {
    ServerOffers(14);
    Run();
    EXPECT_EQ(Run(), "Old") << "the content server lacks version 14";

    remove_all(pack / "builtin/assetspack/RawFilePackage");
    ServerOffers(13);
    EXPECT_THAT(Boot(),
                AllOf(HasSubstr("： 清单 RawFilePackage 本地和远程都初始化失败了,无法启动；原因："),
                      HasSubstr("SW 清单更新失败，失败的原因是"), HasSubstr("404")));
    RunFrames(5);
    EXPECT_EQ(Run(), "New") << "even a failed start asks the server";

    remove(strapFile);
    remove(pack / "builtin/assetspack/AppBootStrapInfo/StrapInfo.json");
    EXPECT_THAT(Boot(), HasSubstr("StrapInfo.json"));
}

TEST_F(BootstrapTest, ADevelopersOverridePointsPackagesElsewhere) {
    host->Hold(ServerPath::kGetMaterialVersionTarget);
    const std::string cdn = server.Url("/PC/");
    const struct {
        std::string text, project, resource;
    } cases[] = {
        {"a|b", "http://a/PC", "http://b/PC/ResourcePackage"},
        {"a", "http://a/PC", cdn + "ResourcePackage"},
        {"|b", cdn + "1.2.3", "http://b/PC/ResourcePackage"},
        {"a|b|c", cdn + "1.2.3", cdn + "ResourcePackage"},
    };
    for (const auto& [text, project, resource] : cases) {
        host->storage.clear();
        ASSERT_EQ(Boot(), "");
        Override(text);
        EXPECT_EQ(HostServerUrlHelper::GetHostServerURL("ProjectPackage"), project);
        EXPECT_EQ(HostServerUrlHelper::GetHostServerURL("ResourcePackage"), resource);
    }
    Override(" ");
    EXPECT_EQ(Boot(), "自定制服务器地址状态下，必须指定正确的url： ");
}

TEST_F(BootstrapTest, TaggedFilesOfAllPackagesCanBeDownloadedAhead) {
    ASSERT_EQ(Boot(), "");
    const auto pipeline = New<AppBootstrapPipeline>();
    const auto context = New<AppBootstrapContext>();
    EXPECT_EQ(pipeline->TaskCreateDownloader(context), 2);
    EXPECT_EQ(Await(pipeline->TaskDownloadingFileAsync(context)), "");
    EXPECT_EQ(pipeline->TaskCreateDownloader(context), 0);
}

TEST_F(BootstrapTest, TheBundleKeyIsASetting) {
    ASSERT_THAT(pack::Pack({TempFolder() / "content", pack, 7}).problems, IsEmpty());
    ASSERT_EQ(Boot(), "");
    EXPECT_FALSE(ServiceAssetMgr::Instance()->Instantiate(kLamp));
    EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(HasSubstr(kLamp), HasSubstr("another key"))));
    options.platform.settings["bundleKey"] = "7";
    EXPECT_EQ(Run(), "Old");
}

using StrapInfoTest = test::EngineTest;

TEST_F(StrapInfoTest, DecodesEveryWayTheServerQuotes) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"Target_Material_List": {"pkglevel": {"version": "7", "cdnroot": "a\u0026b"}}, "version": 12})",
         "a&b"},
        {R"({"target_material_list": "{\"pkgLevel\":{\"CDNRoot\":\"a\\u0026b\"}}", "version": 12})",
         "a&b"},
        {R"({"target_material_list": "{"pkgLevel":{"CDNRoot":"a\/b"}}", "version": 12})", "a/b"},
    };
    for (const auto& [text, root] : cases) {
        const StrapInfo info = DecodeStrapInfoFromServer(text);
        EXPECT_EQ(info.cdnRoot, root);
        EXPECT_THAT(info.versionDic,
                    ElementsAre(Pair("ResourcePackage", "12"), Pair("RawFilePackage", "12"),
                                Pair("ProjectPackage", "0")));
    }
}

TEST_F(StrapInfoTest, OnlyOwnPackagesCountForEqualityAndOnlyTheOthersForChanges) {
    const StrapInfo one{.versionDic = {{"A", "1"}}};
    const StrapInfo two{.versionDic = {{"A", "1"}, {"B", "1"}}};
    EXPECT_TRUE(one.IsEquals(two));
    EXPECT_FALSE(two.IsEquals(one));
    EXPECT_THAT(two.PackagesNeedDownloadManifest(one), IsEmpty());
    const auto changed = one.PackagesNeedDownloadManifest(two);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.begin()->first, engine::PackageSystem::Get().TryGetPackage("B"));
}

using BundleStreamTest = test::BaseTest;

TEST_F(BundleStreamTest, UnscramblesOnlyTheBytesJustRead) {
    std::string bytes = "0123456789ab";
    engine::Scramble(bytes, 0x21);
    WriteFileAtomically(TempFolder() / "bundle", bytes);

    BundleStream stream(TempFolder() / "bundle", 0x21);
    std::string buffer(16, '.');
    EXPECT_EQ(stream.Read(buffer, 1, 9), 9);
    EXPECT_EQ(stream.Read(buffer, 11, 5), 3);
    EXPECT_EQ(buffer, ".012345678.9ab..");
}

}  // namespace
}  // namespace diorama
