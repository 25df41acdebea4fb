/*
 * Drives the head sticker renderer through its builder: a batch goes in by OnRefresh, the state
 * component tells when the picture is done, and the picture is then read from disk. The renderer
 * keeps its place in the batch between calls, so repeated calls with one batch step through its
 * stickers. All of them write to the same file, which is why the test clears it before each call.
 */
#include "features/portraits/stickers/doll_sticker_head.h"

#include <filesystem>

#include "engine/render/image.h"
#include "entity/cso.h"
#include "features/portraits/stickers/doll_sticker_tab.h"
#include "kit/dirs.h"
#include "support/app/app_test.h"
#include "support/gl/gl_test.h"

namespace diorama {
namespace {

Ref<OneDollStickerModel> Sticker(std::string photoId, std::string timeline) {
    const auto sticker = New<OneDollStickerModel>();
    sticker->photoId = std::move(photoId);
    sticker->configId = 1;
    sticker->assetId = "399200000000000001";
    sticker->timelineName = std::move(timeline);
    sticker->timelineInitializeTime = "0.5";
    return sticker;
}

/// The app against the development host, drawing on the software rasteriser; 10001 is signed in.
class DollStickerHeadTest : private test::CheckedGlContext, public test::AppTest {
protected:
    DollStickerHeadTest() : CheckedGlContext(64, 64) {
        Boot();
        head = CSO::CreateWithParent<DollStickerHeadBuilder>(MyApp::Root(), "DollStickerHead");
    }
    // Destroys the renderer in the destructor's body, before the base classes take down the app
    // and the GL context it draws with.
    ~DollStickerHeadTest() override { head->Destroy(); }

    DollStickerState Step() const { return head->GetComp<DollStickerStateComponent>()->Value(); }
    Ref<OneDollStickerModel> Current() const {
        return head->GetComp<DollStickerOneComponent>()->CurrentOneDollStickerModel;
    }

    Ref<CObject> head;
};

TEST_F(DollStickerHeadTest, EachCallRendersTheNextStickerRoundAndRoundIntoOneHeadPicture) {
    const auto batch = New<DollStickerRawDataModel>();
    batch->type_id = 3;
    batch->appExtInfo = "TbDollStickerPoseData";
    batch->list = {Sticker("first", "wave"), Sticker("second", "cheer")};
    const Path file = Dirs::DataDir("Screenshot/10001") / "StickerHead.png";

    std::vector<std::string> rendered;
    for (int call = 0; call < 3; ++call) {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        DollStickerHeadBuilder::OnRefresh(head, batch);
        // From the second call on, the state still stands at this value from the call before,
        // until OnRefresh moves it. Since the old picture is removed, a wait that ended too early
        // would find no file to decode.
        ASSERT_TRUE(RunUntil([&] { return Step() == DollStickerState::TabStopSnapState; }, 900));
        rendered.push_back(Current()->photoId);
        EXPECT_EQ(Current()->LocalImagePath, file.string());
        const engine::Image image = engine::Image::Decode(ReadFile(file));
        EXPECT_LE(image.Width(), 1024);
        EXPECT_LE(image.Height(), 1024);
        EXPECT_GT(image.Width(), 512) << "whatever the row says, the head fills a large picture";
        EXPECT_EQ(image.At(0, 0).a, 0);
    }
    EXPECT_THAT(rendered, testing::ElementsAre("first", "second", "first"));
    // Three calls over two stickers take the index through 0, 1 and back to 0.
    EXPECT_EQ(head->GetAbility<DollStickerHeadAbility>()->Index(), 0);
}

TEST_F(DollStickerHeadTest, ABatchWithoutStickersGivesNone) {
    const auto empty = New<DollStickerRawDataModel>();
    // Two calls, because stepping on from an index in an empty list is a case of its own; the
    // index stays at -1 both times.
    for (int call = 0; call < 2; ++call) DollStickerHeadBuilder::OnRefresh(head, empty);
    RunFrames(5);
    EXPECT_EQ(head->GetAbility<DollStickerHeadAbility>()->Index(), -1);
    EXPECT_EQ(Current(), nullptr);
    EXPECT_TRUE(head->IsInState<DollStickerNoneState>());
}

}  // namespace
}  // namespace diorama
