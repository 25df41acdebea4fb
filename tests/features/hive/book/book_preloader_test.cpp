/*
 * Checks the store that gets pictures, page backgrounds and rendered snapshots ready for the
 * activity book. Pictures wait in one of two queues, urgent or background, and OnUpdate moves them
 * into a limited number of running downloads; the tests call it themselves on each polled frame.
 * Snapshots move between a used and a free pool, depending on whether a material still shows them.
 * DestroyOnce drops pictures and snapshots but keeps the backgrounds.
 */
#include "features/hive/book/book_preloader.h"

#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "features/hive/book/activity_content.h"
#include "look/book_snapshot_bg.h"
#include "services/assets/service_asset_mgr.h"
#include "support/hive/hive_app_test.h"

namespace diorama {
namespace {

using Key = HiveActivityBookPreloader::ImageData;

class HiveBookPreloaderTest : public test::HiveAppTest {
protected:
    void SetUp() override {
        holder = engine::Node::Create("Holder");
        preloader = New<HiveActivityBookPreloader>(holder);
    }
    void TearDown() override {
        // Some tests have already called this, so it must bear being called twice. The holder goes
        // last, as the preloader was given it to work with.
        preloader->DestroyOnce();
        holder->Destroy();
    }
    /// A picture that the host serves, under a query that tells the keys apart.
    Key Picture(int dataIndex, int copy = 0) {
        // Each copy number makes a different address for the same file, so one served picture can
        // stand for many downloads.
        return {phone.Web().Url("host/photos/sea.png") + "?n=" + std::to_string(copy), dataIndex};
    }

    Ref<engine::Node> holder;
    Ref<HiveActivityBookPreloader> preloader;
};

TEST_F(HiveBookPreloaderTest, TheCurrentActivityGoesFirstAndAtMostSixRunAtOnce) {
    // Nine neighbours are queued, copies 0 to 8. Asking for copy 8 as current moves it over, which
    // leaves 8 waiting and 1 ready.
    for (int i = 0; i < 9; ++i) preloader->PreloadTexture(Picture(3, i));
    // Taken out of the background queue, not queued twice.
    preloader->DownloadTexture(Picture(3, 8));
    preloader->DownloadTexture(Picture(3, 8));
    preloader->PreloadTexture(Picture(3, 8));
    EXPECT_EQ(preloader->ReadyList().size(), 1U);
    EXPECT_EQ(preloader->PreloadList().size(), 8U);

    preloader->OnUpdate();
    // The current one, and then four of the neighbours'.
    EXPECT_EQ(preloader->RunningCount(), 5);
    EXPECT_TRUE(preloader->ReadyList().empty());
    // An urgent picture still finds a place while four neighbours wait: 5 + 1 = 6, and a further
    // update starts nothing more.
    preloader->DownloadTexture(Picture(2, 0));
    preloader->OnUpdate();
    EXPECT_EQ(preloader->RunningCount(), 6);
    preloader->OnUpdate();
    EXPECT_EQ(preloader->RunningCount(), 6);
    EXPECT_EQ(preloader->PreloadList().size(), 4U);

    ASSERT_TRUE(RunUntil([&] {
        preloader->OnUpdate();
        return preloader->RunningCount() == 0 && preloader->PreloadList().empty();
    }));
    // Nine copies for activity 3 and one for activity 2.
    EXPECT_EQ(preloader->LoadedCount(), 10);
    EXPECT_TRUE(preloader->HasTexture(Picture(2, 0)));
    // One picture in two activities is two entries.
    EXPECT_TRUE(preloader->HasTexture(Picture(3, 0)));
    EXPECT_FALSE(preloader->HasTexture({Picture(2, 0).imageUrl, 4}));
    // A picture already loaded is not queued again.
    preloader->PreloadTexture(Picture(3, 0));
    EXPECT_TRUE(preloader->PreloadList().empty());
}

TEST_F(HiveBookPreloaderTest, PicturesFourOrMoreActivitiesAwayAreGivenBack) {
    for (const int index : {7, 8, 11, 14, 15}) preloader->DownloadTexture(Picture(index));
    ASSERT_TRUE(RunUntil([&] {
        preloader->OnUpdate();
        return preloader->LoadedCount() == 5;
    }));
    // Seen from 11, the distances are 4, 3, 0, 3 and 4. Those at 4 go, so 8, 11 and 14 remain.
    preloader->CheckUnloadTextures(11);
    EXPECT_FALSE(preloader->HasTexture(Picture(7)));
    EXPECT_TRUE(preloader->HasTexture(Picture(8)));
    EXPECT_TRUE(preloader->HasTexture(Picture(14)));
    EXPECT_FALSE(preloader->HasTexture(Picture(15)));
    EXPECT_EQ(preloader->LoadedCount(), 3);
}

TEST_F(HiveBookPreloaderTest, ADownloadThatEndsAfterTheBookClosedIsNotKept) {
    preloader->DownloadTexture(Picture(0));
    preloader->OnUpdate();
    ASSERT_EQ(preloader->RunningCount(), 1);
    preloader->DestroyOnce();
    // Leaves the running download time to end after the close; its result must not be stored.
    RunSeconds(1);
    EXPECT_EQ(preloader->LoadedCount(), 0);
    EXPECT_FALSE(preloader->HolderObj());
    // A failed one is forgotten and may be asked for again.
    preloader->SetHolderObj(holder);
    const Key missing{phone.Web().Url("host/photos/none.png"), 0};
    preloader->DownloadTexture(missing);
    preloader->OnUpdate();
    ASSERT_TRUE(RunUntil([&] { return preloader->RunningCount() == 0; }));
    EXPECT_FALSE(preloader->HasTexture(missing));
    // The failure leaves no mark on the key, so the same request enters the ready queue again.
    preloader->DownloadTexture(missing);
    EXPECT_EQ(preloader->ReadyList().size(), 1U);
    phone.journal.TakeErrors();
}

TEST_F(HiveBookPreloaderTest, TheBackgroundsLoadOverFramesAndOutliveAnOpening) {
    EXPECT_FALSE(preloader->HasBg(0));
    // No OnUpdate here: backgrounds do not pass through the picture queues, and running frames is
    // enough to load them.
    ASSERT_TRUE(RunUntil([&] {
        for (int i = 0; i < HiveActivityBookPreloader::kBackgroundCount; ++i) {
            if (!preloader->HasBg(i)) return false;
        }
        return preloader->HasDeletedTexture();
    }));
    // Indices outside the range answer false instead of failing.
    EXPECT_FALSE(preloader->HasBg(6));
    EXPECT_FALSE(preloader->HasBg(-1));
    preloader->DestroyOnce();
    EXPECT_TRUE(preloader->HasBg(5));
    EXPECT_TRUE(preloader->HasDeletedTexture());
}

TEST_F(HiveBookPreloaderTest, ASnapshotIsRenderedOnceAndComesBackUnlessAnotherTookIt) {
    const auto page =
        ServiceAssetMgr::Instance()->Instantiate("Assets/ExportRemote/look/book_page.prefab");
    ASSERT_TRUE(page);
    // The snapshots are rendered from this page, so it has to be set before the first HasRt.
    preloader->SetBookSnapshotBg(page->GetComponent<BookSnapshotBg>());
    const auto activity = FromJson<Ref<HiveActivityModel>>(
        {{"act_title", "周末野餐日"}, {"act_create_at", "1718020800000"}});

    EXPECT_TRUE(preloader->HasRt(0, 0, *activity));
    // HasRt renders on demand; the second call finds the finished texture, so the render count
    // stays at 1.
    EXPECT_TRUE(preloader->HasRt(0, 0, *activity));
    EXPECT_EQ(preloader->RenderCount(), 1);
    const auto first = preloader->GetExistedRt(0);
    EXPECT_EQ(first->Descriptor().width, 1280);
    EXPECT_FALSE(first->Descriptor().depth);
    EXPECT_TRUE(preloader->IsExistRt(0));
    EXPECT_TRUE(preloader->IsFinishedRt(0));
    // Asking for a snapshot that was never made throws, so callers go through HasRt first.
    EXPECT_THROW(preloader->GetExistedRt(1), Error);

    // No material shows it: it is free, and shown again unchanged.
    const auto material = New<engine::Material>();
    const std::vector<std::vector<Ref<engine::Material>>> sets{{material}};
    // CheckRt compares the used textures with what the materials show. A freed one still remembers
    // its activity, which is why asking for index 0 again brings back the same texture without a
    // render.
    preloader->CheckRt(sets);
    EXPECT_EQ(preloader->UsedRtCount(), 0);
    EXPECT_EQ(preloader->FreeRtCount(), 1);
    EXPECT_TRUE(preloader->HasRt(0, 0, *activity));
    EXPECT_EQ(preloader->GetExistedRt(0), first);
    EXPECT_EQ(preloader->RenderCount(), 1);
    EXPECT_EQ(preloader->UsedRtCount(), 1);

    // Freed again, and taken by another activity: that one renders into the same texture.
    preloader->CheckRt(sets);
    EXPECT_TRUE(preloader->HasRt(1, 2, *activity));
    EXPECT_EQ(preloader->GetExistedRt(1), first);
    EXPECT_EQ(preloader->RenderCount(), 2);
    // Its texture now holds activity 1, so index 0 would have to be rendered anew.
    EXPECT_FALSE(preloader->IsExistRt(0));
    // Shown by a material, it stays in use.
    material->SetTexture("_BaseMap", first);
    preloader->CheckRt(sets);
    EXPECT_EQ(preloader->UsedRtCount(), 1);

    preloader->DestroyOnce();
    EXPECT_FALSE(preloader->GetBookSnapshotBg());
    EXPECT_EQ(preloader->UsedRtCount() + preloader->FreeRtCount(), 0);
}

}  // namespace
}  // namespace diorama
