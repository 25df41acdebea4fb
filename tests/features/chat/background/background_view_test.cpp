/*
 * Checks which background the chat shows while the friend's record asks for others. The view keeps
 * two ids, the one shown and the one being loaded, and a failed or cancelled load leaves the shown
 * one in place. One test sends its changes as fire events; the other sets the record itself, to
 * control the moment at which the second change comes.
 */
#include "features/chat/background/background_view.h"

#include "entity/entity.h"
#include "services/root/fire_info.h"
#include "services/root/my_app.h"
#include "support/chat/chat_test.h"

namespace diorama {
namespace {

class ChatBackgroundTest : public test::ChatTest {
protected:
    // Null until the chat has built the background object, so the first wait of each test checks
    // it before use.
    static Ref<ChatIMBackgroundViewComponent> View() {
        const auto background = Child("ChatIMBackgroundCObject");
        return background ? background->GetView<ChatIMBackgroundViewComponent>() : nullptr;
    }
};

TEST_F(ChatBackgroundTest, ABackgroundThatCannotLoadMayBeAskedForAgain) {
    OpenChat();
    ASSERT_TRUE(RunUntil([] { return View() && View()->CurrentBgId() == "399100000000000001"; }));
    Do("fire", {{"userid", "10002"}, {"background_img3d", "399100000000000099"}});
    ASSERT_TRUE(RunUntil([] { return View()->DownloadingBgId().empty(); }));
    RunFrames(3);
    EXPECT_EQ(View()->CurrentBgId(), "399100000000000001");  // The shown one stays.
    EXPECT_TRUE(View()->CurrentBackground());
    Do("fire", {{"userid", "10002"}, {"background_img3d", "399100000000000002"}});
    EXPECT_TRUE(RunUntil([] { return View()->CurrentBgId() == "399100000000000002"; }));
    TakeErrors();  // The catalogue's report of the unknown id.
}

TEST_F(ChatBackgroundTest, GoingBackToTheShownBackgroundCancelsTheOneOnItsWay) {
    OpenChat();
    ASSERT_TRUE(RunUntil([] { return View() && View()->CurrentBgId() == "399100000000000001"; }));
    const auto shown = View()->CurrentBackground();
    // Both records are told at once, so that the second comes while the first one loads.
    const auto record = MyApp::FireInfoData();
    const auto Tell = [&](const char* background) {
        const auto model = New<FireInfoModel>();
        model->FireStatus = "2";
        model->FriendUserId = "10002";
        model->BackgroundImg3dAssetId = background;
        record->SetValue(model);
        record->ForceDirtyNotice();
    };
    Tell("399100000000000002");
    // No frame has run since the record was told, so the load is still on its way when the next
    // record comes.
    ASSERT_EQ(View()->DownloadingBgId(), "399100000000000002");
    Tell("399100000000000001");
    // Sixty frames give a load that was not cancelled time to finish and show itself.
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        ASSERT_EQ(View()->CurrentBgId(), "399100000000000001") << frame;
    }
    EXPECT_TRUE(View()->DownloadingBgId().empty());
    // It is the same object and not just the same id: going back must not build the background
    // anew.
    EXPECT_EQ(View()->CurrentBackground(), shown);
}

}  // namespace
}  // namespace diorama
