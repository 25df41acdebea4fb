/*
 * Exercises the decisions about when loaded assets are let go. The ability takes a configuration
 * and enables the shared `AssetHandlePool`, then watches the memory figures reported by the host
 * as frames run. A reached threshold, a figure that stops changing or the loss of the foreground
 * each release idle handles. `AssetUnLoaderMonitor` counts the unloads and also serves requests
 * while the pool is off. The cases steer this by changing the host's figures between runs of
 * frames.
 */
#include "kit/messenger.h"
#include "kit/msg_type.h"
#include "services/assets/asset_handle_pool.h"
#include "services/assets/asset_loading.h"
#include "services/memory/asset_handle_pool_ability.h"
#include "services/memory/asset_un_loader_monitor.h"
#include "support/root/root_test.h"

namespace diorama {
namespace {

constexpr const char* kAsset = "Assets/ExportRemote/samples/notice";

class MemoryTest : public test::RootTest {
protected:
    // The `ability` member is built before this body runs, so the total has to be in place by the
    // time `Configure` is called, not earlier.
    MemoryTest() { host->statics["fetchNaTotalMemory"] = std::int64_t{6000}; }

    bool Configure(std::string_view channel = "store") {
        ability->SetConf(conf, channel, "device");
        return AssetHandlePool::Get().Enable;
    }

    static int Unloads() { return AssetUnLoaderMonitor::Instance()->ExecuteUnloadCount(); }

    const Ref<AssetHandlePoolAbility> ability = MyApp::Root()->AddAbility<AssetHandlePoolAbility>();
    AssetHandlePoolConf conf{.android = {.proportion = 100,
                                         .memHistory = 3,
                                         .releasePart1 = 1,
                                         .releasePart2 = 1,
                                         .memorys = {2000, 800, 1000, 4000, 1500, 2000, 6000, 1}},
                             .exludeChannels = {"beta"}};
};

TEST_F(MemoryTest, TheDecisionStandsUntilTheVersionChanges) {
    // The first configuration that can be judged fixes the outcome for its version. The excluded
    // `beta` channel turns the pool off, and `store` then stays off too until the version is
    // raised. The last step shows that a total of 6000 must exceed `minMemory`, as equality
    // disables the pool.
    EXPECT_FALSE(Configure("ios"));  // It has no thresholds, so nothing is decided.
    EXPECT_FALSE(Configure("beta"));
    EXPECT_FALSE(Configure());
    ++conf.version;
    EXPECT_TRUE(Configure());
    ++conf.version;
    conf.android.minMemory = 6000;
    EXPECT_FALSE(Configure());
}

TEST_F(MemoryTest, IdleHandlesGoOnceTheThresholdIsReached) {
    Configure();
    EXPECT_EQ(ability->ReleseHalfMemory, 1500);
    EXPECT_EQ(ability->ReleseAllMemory, 2000);
    const auto handle = LoadAssetSyncEx(kAsset);

    RunSeconds(5.1);
    EXPECT_TRUE(handle->IsValid());
    // 1500 is exactly the lower threshold, so reaching it suffices. The same wait of 5.1 seconds
    // before this left the handle valid, which shows that time alone does not release it.
    host->statics["fetchNaUsedMemory"] = std::int64_t{1500};
    RunSeconds(5.1);
    EXPECT_FALSE(handle->IsValid());
    EXPECT_EQ(Unloads(), 1);
}

TEST_F(MemoryTest, AStuckFigureUnloadsButSparesWhatWasPreloaded) {
    // The path that does not exist comes first, so that a failed preload is shown not to stop the
    // next one.
    conf.preloads = {"no/such/asset", kAsset};
    Configure();
    Await(ability->Preload());
    const auto handle = LoadAssetSyncEx(kAsset);

    // The host's used figure is left unchanged for the whole wait. After that the ability no
    // longer regards it as valid and unloads once anyway, but the preloaded asset keeps its
    // handle.
    RunSeconds(15.5);
    EXPECT_FALSE(ability->MemValid);
    EXPECT_EQ(Unloads(), 1);
    EXPECT_TRUE(handle->IsValid());
}

TEST_F(MemoryTest, LeavingTheForegroundReleases) {
    Configure();
    const auto handle = LoadAssetSyncEx(kAsset);
    RunSeconds(2);
    // Pause and loss of focus arrive together here, yet the counter ends at 1. No frame runs
    // before the check, so the release happens inside the event handlers.
    engine::Platform::Get().pauseChanged(true);
    engine::Platform::Get().focusChanged(false);
    EXPECT_FALSE(handle->IsValid());
    EXPECT_EQ(ability->AppFocusedChangedCount, 1);
}

TEST_F(MemoryTest, WithoutThePoolRequestsCoalesceAndQuietTimesUnloadToo) {
    const auto monitor = AssetUnLoaderMonitor::Instance();
    std::vector<int> seconds;
    // Covers 75 seconds at 30 frames a second. The requests at 0 and 3 seconds ask for a delay of
    // 5, and the later one restarts the wait, giving one unload at 3 + 5 = 8. Thirty quiet seconds
    // later comes another, at 38. The pool is configured at 40 seconds, and the one that would be
    // due at 68 does not come.
    for (int frame = 0; frame < 30 * 75; ++frame) {
        if (frame == 0 || frame == 90) Messenger::Broadcast<float>(MsgType::AssetUnloadEvent, 5);
        if (frame == 30 * 40) Configure();
        RunFrames();
        monitor->Update();
        if (Unloads() > std::ssize(seconds)) seconds.push_back((frame + 15) / 30);
        // A figure that changes from frame to frame keeps the ability from finding it stuck, and
        // staying below 1000 keeps it under the 1500 threshold. Either would cause unloads of its
        // own.
        host->statics["fetchNaUsedMemory"] = std::int64_t{frame % 1000};
    }
    EXPECT_THAT(seconds, testing::ElementsAre(8, 38));
}

}  // namespace
}  // namespace diorama
