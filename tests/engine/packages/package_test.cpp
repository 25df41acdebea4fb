/*
 * Serves bundles from a local web server and loads their assets through the package system, to
 * check download, cache, resumption, failure and release. A test first adds bundles, which also
 * fills the manifest in memory, then publishes it, and then loads by address. Damage done to
 * served or cached files after publishing leaves the manifest's sizes and checksums as they were,
 * so it shows as a fault. The server's list of requests tells what was really fetched.
 */
#include "base/digest.h"
#include "engine/canvas/sprite.h"
#include "engine/packages/package_system.h"
#include "engine/packages/scrambling.h"
#include "support/gl/gl_test.h"
#include "support/web/web_server.h"

namespace engine {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Assets = std::map<std::string, std::string>;

struct Remote final : IRemoteServices {
    explicit Remote(std::string root) : root(std::move(root)) {}
    std::string GetRemoteMainURL(std::string_view name) const override {
        return root + std::string(name);
    }
    std::string GetRemoteFallbackURL(std::string_view name) const override {
        return GetRemoteMainURL(name);
    }
    std::string root;
};

/// One package "P", all of whose bundles are on the server.
template <class Fixture>
class WithPackage : public Fixture {
protected:
    using Fixture::Await;
    using Fixture::TempFolder;

    void AddBundle(const std::string& name, const Assets& assets, std::uint8_t key = 0) {
        auto [bytes, contentCrc] = AssetBundle::Build(assets);
        // Size and checksum are taken after scrambling, as they describe the file served. A bundle
        // scrambled with an unexpected key thus passes the download's checks and fails only when
        // it is opened.
        Scramble(bytes, key);
        WriteFileAtomically(served / name, bytes);
        for (const auto& [address, content] : assets) {
            // The bundle is pushed after its assets, so the present count is already its index.
            manifest.assets.push_back(
                {address, static_cast<std::uint32_t>(manifest.bundles.size())});
        }
        manifest.bundles.push_back({name, bytes.size(), Crc32(bytes), contentCrc});
    }

    Ref<ResourcePackage> Mount() {
        // Also serves to reach the package again later, and to set it up anew after a restart. The
        // test of cut downloads relies on the 1000: its large bundle lies above, its small one
        // below.
        const auto package = PackageSystem::Get().GetOrCreatePackage("P");
        package->Initialize({.builtInRoot = TempFolder() / "built-in",
                             .sandboxRoot = TempFolder() / "sandbox",
                             .breakpointResumeFileSize = 1000,
                             .remoteServices = New<Remote>(server.Url("/"))});
        return package;
    }

    /// Puts the manifest on the server and updates to it. Gives the error.
    std::string Publish() {
        WriteFileAtomically(served / fmt::format("P_{}.manifest", manifest.version),
                            manifest.Serialize());
        const auto update = Mount()->UpdatePackageManifestAsync(manifest.version);
        Await(update->GetTask());
        // Drops the requests made for the manifest, so that tests see only what came after.
        server.TakeRequests();
        return update->LastError();
    }

    Ref<AssetHandle> Load(std::string address) {
        const auto handle = PackageSystem::Get().LoadAssetAsync(std::move(address));
        Await(handle->GetTask());
        return handle;
    }

    std::string Text(std::string address) {
        const auto handle = Load(std::move(address));
        return handle->Succeeded() ? handle->GetStringFormTextAsset() : handle->LastError();
    }

    // Must stay above server, which is built from it, since members are initialised in order.
    const Path served = TempFolder() / "server";
    const Path cached = TempFolder() / "sandbox/P/bundles";
    test::WebServer server{served};
    PackageManifest manifest{.packageName = "P", .version = "1"};
};

using PackageTest = WithPackage<test::EngineTest>;
using PackageGlTest = WithPackage<test::GlTest>;

TEST_F(PackageTest, DownloadsWhatAnAssetNeedsOnceAndKeepsItForTheNextStart) {
    AddBundle("a", {{"a/lamp.prefab", R"({"children": [{"template": "b/bulb"}]})"}});
    AddBundle("b", {{"b/bulb.prefab", R"({"name": "Bulb"})"}});
    AddBundle("c", {{"c/other.txt", "other"}});
    // The lamp lists itself as well as the bulb; the load must neither wait for itself nor fetch
    // twice.
    manifest.assets[0].dependencies = {"b/bulb", "a/lamp.prefab"};
    ASSERT_EQ(Publish(), "");

    // Not awaited: the second load, by the address without its extension, must end up with the
    // same object.
    const auto first = PackageSystem::Get().LoadAssetAsync("a/lamp.prefab");
    const auto second = Load("a/lamp");
    EXPECT_EQ(first->AssetObject(), second->AssetObject());
    EXPECT_TRUE(first->InstantiateSync()->Find("Bulb"));
    EXPECT_THAT(server.TakeRequests(), testing::UnorderedElementsAre("/a", "/b"));

    Restart();
    EXPECT_EQ(Mount()->GetBundleInfo("a/lamp.prefab")->loadMode, BundleLoadMode::FromCache);
    EXPECT_TRUE(Load("a/lamp.prefab")->Succeeded());
    EXPECT_THAT(server.TakeRequests(), IsEmpty());
}

TEST_F(PackageTest, InRealTimeDownloadsSpanFramesUnlessALoadIsForced) {
    for (const char* name : {"a", "b"}) AddBundle(name, {{name, "text"}});
    ASSERT_EQ(Publish(), "");
    // Without a fixed frame length the engine runs in real time. The restart comes after the
    // change, and the package must then be mounted again.
    options.clock.frameSeconds.reset();
    Restart();
    Mount();

    const auto waiting = PackageSystem::Get().LoadAssetAsync("a");
    const auto forced = PackageSystem::Get().LoadAssetAsync("b");
    const auto request = SendWebRequest({.url = server.Url("/none")});
    RunFrames();
    forced->WaitForAsyncComplete();
    EXPECT_TRUE(forced->Succeeded());
    EXPECT_TRUE(RunUntil([&] { return waiting->IsDone() && request.IsDone(); }, INT_MAX));
    EXPECT_TRUE(waiting->Succeeded());
    EXPECT_THAT(server.TakeRequests(), testing::UnorderedElementsAre("/a", "/b", "/none"));
}

TEST_F(PackageTest, ALargeDownloadResumesWhereItWasCutOffAndASmallOneStartsOver) {
    const std::string large(5000, 'x');
    AddBundle("large", {{"large.txt", large}});
    AddBundle("small", {{"small.txt", "small"}});
    ASSERT_EQ(Publish(), "");

    // The cut leaves 2000 bytes, so the next request asks from byte 2000 on; the small bundle is
    // asked for whole again.
    server.CutNextAfter(2000);
    EXPECT_EQ(Text("large.txt"), large);
    server.CutNextAfter(20);
    EXPECT_EQ(Text("small.txt"), "small");
    EXPECT_THAT(server.TakeRequests(),
                ElementsAre("/large", "/large bytes=2000-", "/small", "/small"));

    // What a killed run left may be of no use.
    remove(cached / "large");
    // The 4 bytes of junk make the next request start at 4. The joined file cannot match its
    // checksum, so the bundle is fetched whole.
    WriteFileAtomically(TempFolder() / "sandbox/P/partial/large", "junk");
    // Lets go of the loaded asset, which could otherwise answer without a download.
    PackageSystem::Get().UnloadUnusedAssets();
    EXPECT_EQ(Text("large.txt"), large);
    EXPECT_THAT(server.TakeRequests(), ElementsAre("/large bytes=4-", "/large"));
}

TEST_F(PackageTest, ABadFileFailsItsOwnLoadAndNamesIt) {
    AddBundle("corrupt", {{"1.txt", "one"}});
    AddBundle("short", {{"2.txt", "two"}});
    AddBundle("scrambled", {{"3.txt", "three"}}, 0x33);
    AddBundle("gone", {{"4.txt", "four"}});
    AddBundle("good",
              {{"5.prefab", "{"}, {"6.txt", "six"}, {"8.png", "\x89PNG\r\n"}, {"9.glb", "glTF"}});
    ASSERT_EQ(Publish(), "");
    // As long as the real file, so only the checksum can tell; the next one is cut to 30 bytes and
    // has the wrong size.
    WriteFileAtomically(served / "corrupt", std::string(manifest.bundles[0].fileSize, '?'));
    resize_file(served / "short", 30);
    remove(served / "gone");

    const std::pair<const char*, const char*> cases[] = {
        {"1.txt", "/corrupt: its size or checksum is wrong"},
        {"2.txt", "/short: its size or checksum is wrong"},
        {"3.txt", "bundle scrambled of P: it is no bundle, or scrambled with another key"},
        {"4.txt", "/gone: HTTP status 404"},
        {"5.prefab", "parse error at line 1"},
        {"7.txt", "there is no such asset"},
        {"8.png", ""},
        {"9.glb", ""},
    };
    for (const auto& [address, problem] : cases) {
        const std::string error = Text(address);
        EXPECT_THAT(error, AllOf(testing::StartsWith(address), HasSubstr(problem)));
        // The error is also logged once, in the same words, and taken here so that none is left
        // for the next case.
        EXPECT_THAT(TakeErrors(), ElementsAre(error));
    }
    EXPECT_EQ(Text("6.txt"), "six");
}

TEST_F(PackageTest, ACachedBundleThatRotsIsFetchedAgain) {
    AddBundle("a", {{"a.txt", "text"}});
    ASSERT_EQ(Publish(), "");
    std::string bytes = ReadFile(served / "a");
    bytes.back() = '?';
    WriteFileAtomically(cached / "a", bytes);

    // The changed byte leaves the length right, so the checksum has to catch it. This load fails,
    // but the next must fetch a good file instead of meeting the bad one again.
    EXPECT_THAT(Text("a.txt"), HasSubstr("wrong checksum"));
    EXPECT_EQ(TakeErrors().size(), 1);
    EXPECT_EQ(Text("a.txt"), "text");
}

TEST_F(PackageTest, NoNameFromTheServerLeadsOutOfTheCache) {
    AddBundle("a", {{"a.txt", "text"}});
    ASSERT_EQ(Publish(), "");

    manifest.version = "2";
    for (const char* name : {"../a", "/tmp/a", "..", "", "x/../../a"}) {
        manifest.bundles[0].fileName = name;
        EXPECT_THAT(Publish(),
                    AllOf(HasSubstr("P_2.manifest"), HasSubstr("not a plain file name")));
    }
    manifest.bundles[0].fileName = "a";
    manifest.assets.insert(manifest.assets.begin(), {"", 0});
    EXPECT_THAT(Publish(), HasSubstr("the package P names an asset with an empty address"));
    manifest.assets.erase(manifest.assets.begin());

    // Version and package name must not lead out of the folders either, so both are refused like
    // the file names.
    const auto update = Mount()->UpdatePackageManifestAsync("/../../1");
    update->WaitForAsyncComplete();
    EXPECT_THAT(update->LastError(), HasSubstr("not a valid version"));
    EXPECT_THROW(New<ResourcePackage>("../P")->Initialize({}), Error);
    // None of the refused updates may have replaced version 1.
    EXPECT_EQ(Text("a.txt"), "text");
}

TEST_F(PackageTest, ADownloaderFetchesByTagAndGoesOnAfterAFailure) {
    for (const char* name : {"a", "b", "c"}) AddBundle(name, {{name, "text"}});
    manifest.bundles[0].tags = manifest.bundles[1].tags = {"Other", "Early"};
    ASSERT_EQ(Publish(), "");
    remove(served / "a");

    const std::vector<std::string> tags{"Early"};
    const auto downloader = Mount()->CreateResourceDownloader(tags, 1, {.retries = 1});
    downloader->BeginDownload();
    Await(downloader->GetTask());
    EXPECT_THAT(downloader->LastError(), HasSubstr("404"));
    // One retry makes two requests for a, and its failure does not stop b. c lacks the tag.
    EXPECT_THAT(server.TakeRequests(), ElementsAre("/a", "/a", "/b"));
    // b is cached by now, so only a remains.
    EXPECT_EQ(Mount()->CreateResourceDownloader(tags, 1, {})->TotalDownloadCount(), 1);
}

TEST_F(PackageTest, AnAssetGoesWhenItsLastOwnerHasAndUnusedOnesAreUnloaded) {
    AddBundle("a", {{"a.txt", "text"}});
    ASSERT_EQ(Publish(), "");
    const auto handle = Load("a.txt");
    const auto owner = Node::Create();
    const auto neverActive = Node::CreateTemplate();
    const Weak<TextAsset> asset = handle->GetAssetObj<TextAsset>(owner);
    EXPECT_TRUE(handle->GetAssetObj<TextAsset>(neverActive));
    EXPECT_FALSE(handle->GetAssetObj<Node>(owner));
    EXPECT_FALSE(handle->GetAssetObj<TextAsset>(nullptr));
    EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(HasSubstr("TextAsset"), HasSubstr("owner"))));
    EXPECT_EQ(handle->RefCount(), 2);

    owner->DestroyNow();
    // The template still holds the handle. When it goes as well the handle ends, but the asset
    // stays until unused ones are unloaded.
    EXPECT_TRUE(handle->IsValid());
    neverActive->DestroyNow();
    EXPECT_FALSE(handle->IsValid());
    EXPECT_TRUE(asset);
    PackageSystem::Get().UnloadUnusedAssets();
    EXPECT_FALSE(asset);
}

TEST_F(PackageGlTest, ReleasingAndUnloadingGivesBackGlObjectsAndLiveCounts) {
    AddBundle("a", {{"a.png", Image(8, 4).EncodePng()}});
    ASSERT_EQ(Publish(), "");
    // Both counts are taken after publishing, so that only the sprite and what it loads can change
    // them.
    const int glObjects = GlObject::LiveCount();
    const auto live = LiveObjects();
    {
        const auto owner = Node::CreateTemplate();
        const auto sprite = Load("a.png")->GetSprite(owner);
        EXPECT_EQ(sprite->Area().Size(), Vector2(8, 4));
        sprite->GetTexture()->Bind(0);
    }
    EXPECT_GT(GlObject::LiveCount(), glObjects);
    PackageSystem::Get().UnloadUnusedAssets();
    EXPECT_EQ(GlObject::LiveCount(), glObjects);
    EXPECT_EQ(LiveObjects(), live);
}

TEST_F(PackageTest, ReleasingALoadUnderWayResumesItsWaitersButCallsNobody) {
    const auto handle = PackageSystem::Get().LoadAssetAsync("a.txt");
    handle->OnCompleted([] { ADD_FAILURE(); });
    handle->Release();
    EXPECT_TRUE(handle->GetTask().IsDone());
    RunFrames();
    // Left under way on purpose: stopping the engine must cope with it.
    PackageSystem::Get().LoadAssetAsync("still loading when the engine stops");
}

TEST_F(PackageTest, ScenesLoadByAddressAndABrokenOneReplacesNothing) {
    AddBundle("a", {{"s/Bad.scene", R"({"colour": 1})"},
                    {"s/Room.scene", R"({"children": [{"name": "Floor"}]})"}});
    ASSERT_EQ(Publish(), "");
    const auto room = PackageSystem::Get().LoadSceneAsync("s/Room.scene");
    room->WaitForAsyncComplete();
    // This file is sound JSON, so it fails on its content, while Room is already active and must
    // stay.
    Await(PackageSystem::Get().LoadSceneAsync("s/Bad.scene")->GetTask());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("s/Bad.scene")));
    EXPECT_EQ(Scene::Active()->Name(), "Room");
    EXPECT_TRUE(FindNode("Floor"));
    room->Unload();
    EXPECT_FALSE(FindNode("Floor"));
}

TEST_F(PackageTest, AFrameStopsAtItsTimeBudgetAndTakesHigherPrioritiesFirst) {
    struct Slow final : AsyncOperation {
        Routine Run() override {
            Time::Skip(0.02);
            co_return;
        }
    };
    OperationSystem::Get().maxTimeSliceMs = 30;
    const Ref<Slow> operations[] = {New<Slow>(), New<Slow>(), New<Slow>()};
    // The lowest priority starts first, so start order cannot explain the result. Each run moves
    // the clock by 20 ms: in the first frame 2 runs and 20 of 30 ms are spent, then 1 runs and
    // makes it 40, so 0 has to wait.
    for (int index = 0; index < 3; ++index) operations[index]->Start(/*priority=*/index);
    RunFrames();
    EXPECT_TRUE(!operations[0]->IsDone() && operations[1]->IsDone() && operations[2]->IsDone());
    RunFrames();
    EXPECT_TRUE(operations[0]->IsDone());
}

}  // namespace
}  // namespace engine
