/*
 * Follows the moment from the visit page's capture button to the photo and back. Opening it takes
 * the visit page's panel away and blocks selection; the shutter starts a render whose photo is
 * stored in the ability; then save, share or back closes the moment and brings the visit page
 * back. The tests therefore run frames or wait for a record between steps, and read the outcome
 * from the ability, the panel's view and the host's journal.
 */
#include "features/zone/moment/moment_ui_ability.h"

#include "engine/platform/platform.h"
#include "features/zone/moment/moment_panel.h"
#include "features/zone/touch/input_type.h"
#include "kit/timer_utility.h"
#include "support/zone/visit_test.h"

namespace diorama {
namespace {

class MomentTest : public test::VisitTest {
protected:
    // These helpers look the object up afresh on each call and are static, so lambdas without
    // captures can use them.
    static Ref<PersonalZoneSnapshotMomentUIAbility> Moment() {
        return Zone()->GetAbility<PersonalZoneSnapshotMomentUIAbility>();
    }
    static Ref<PersonalZoneSnapshotMomentPanel> Panel() {
        return MyApp::UI()->GetFirst<PersonalZoneSnapshotMomentPanel>();
    }
    static bool CanSelect() {
        return Zone()->GetComp<PersonalZoneSpaceRuntimeDataComponent>()->IsCanSelect;
    }

    /// Opens the moment from the visit page, as its button does, and presses the shutter.
    void TakePhoto() {
        Page()->OnCapture();
        RunFrames(2);
        ASSERT_TRUE(Panel());
        Panel()->OnBtnTakePhoto();
        // The photo may not be there right after the press, so the helper waits for it before the
        // caller reads its path.
        ASSERT_TRUE(RunUntil([] { return Moment()->Photo() != nullptr; }));
    }
};

TEST_F(MomentTest, TheShutterRendersOnePhotoOfTheViewfinderAndShowsIt) {
    OpenZone("10001", 1);
    Page()->OnCapture();
    RunFrames(2);
    const auto panel = Panel();
    ASSERT_TRUE(panel);
    EXPECT_FALSE(MyApp::UI()->GetFirst<PersonalZonePreviewStatePanel>());
    EXPECT_FALSE(CanSelect());

    const auto& screen = engine::Platform::Get().screen;
    const ImageRequest request = Moment()->CreateMomonetSnapShot();
    EXPECT_EQ(request.Width, screen.width);
    // The height is the screen's width too, because the photo is square like the viewfinder.
    EXPECT_EQ(request.Height, screen.width);
    EXPECT_FALSE(request.IsTransparent);
    EXPECT_EQ(request.JPGQuality, 80);
    EXPECT_TRUE(request.SaveImgName.starts_with("SpaceSnapMonent_")) << request.SaveImgName;
    EXPECT_TRUE(request.SaveImgName.ends_with(".png")) << request.SaveImgName;
    // The viewfinder's offset is laid out in canvas units; the crop counts pixels.
    const auto view = panel->View<PersonalZoneSnapshotMomentPanelView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->GetOffSetY(), 60);
    // Canvas units are scaled by the screen width over 750 and the fraction is dropped: a width of
    // 1080 gives 86.4, so 86.
    EXPECT_EQ(request.PaddingBottom, static_cast<int>(60 * screen.width / 750.0f));

    // A second press before the photo shows is ignored.
    panel->OnBtnTakePhoto();
    panel->OnBtnTakePhoto();
    EXPECT_TRUE(panel->IsTakingPhoto());
    ASSERT_TRUE(RunUntil([] { return Moment()->Photo() != nullptr; }));
    RunFrames(3);
    EXPECT_FALSE(panel->IsTakingPhoto());
    const SnapshotResultBean* photo = Moment()->Photo();
    EXPECT_TRUE(photo->SavePath.find("SpaceSnapMonent_") != std::string::npos) << photo->SavePath;
    ASSERT_TRUE(photo->ScreenShotTexture2D);
    EXPECT_EQ(photo->ScreenShotTexture2D->Width(), screen.width);
    EXPECT_EQ(photo->ScreenShotTexture2D->Size().y, screen.width);
    std::size_t files = 0;
    // Each file whose name starts with the photo's prefix adds one, so a second render for the
    // ignored press would show in the count.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(TempFolder())) {
        files += entry.path().filename().string().starts_with("SpaceSnapMonent_");
    }
    EXPECT_EQ(files, 1u);
    EXPECT_FALSE(view->viewRef->TakePhotoParent->ActiveSelf());
    EXPECT_TRUE(view->viewRef->ShareOrSaveParent->ActiveSelf());
    EXPECT_EQ(view->viewRef->Photo->GetTexture(), photo->ScreenShotTexture2D);
    EXPECT_EQ(view->viewRef->Time->GetText(),
              TimerUtility::ConvertTimestampToFormattedString(Moment()->TimeStamp()));
    EXPECT_EQ(Zone()->GetComp<PersonalZoneBehaviorRecordDataComponent>()->Value(),
              PersonalZoneBehaviorRecord::Capture);
}

TEST_F(MomentTest, AFailedRenderLeavesTheViewfinderReadyForAnotherPress) {
    OpenZone("10001", 1);
    Page()->OnCapture();
    RunFrames(2);
    // Without this ability the press yields no photo, which stands in for a failed render.
    Zone()->RemoveAbility<PersonalZoneSnapshotMomentAbility>();
    Panel()->OnBtnTakePhoto();
    RunFrames(3);
    EXPECT_FALSE(Panel()->IsTakingPhoto());
    EXPECT_FALSE(Moment()->Photo());
    const auto view = Panel()->View<PersonalZoneSnapshotMomentPanelView>();
    EXPECT_TRUE(view->viewRef->TakePhotoParent->ActiveSelf());
    EXPECT_FALSE(view->viewRef->ShareOrSaveParent->ActiveSelf());
}

TEST_F(MomentTest, SaveAndShareHandThePhotoToTheHostAndBringBackTheVisitPage) {
    struct Case {
        const char* zone;
        bool share;
        const char* target;  ///< Of the share; the owner picked 10002 in the online list.
        const char* card;
    };
    // The owner's share needs a target picked from the online list, while a guest's share in zone
    // 10002 goes to 10002 without a pick.
    const Case cases[] = {
        {"10001", false, nullptr, "visitorMomentSave_card"},
        {"10001", true, "10002", "visitorMomentShare_card"},
        {"10002", true, "10002", "visitorMomentShare_card"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.zone) + (test.share ? " share" : " save"));
        OpenZone(test.zone, 1);
        if (IsOwnZone(Zone())) Message("onlineListChange", {{"userid", "10002"}});
        TakePhoto();
        // Path and time are copied before the click, because the photo is cleared when the panel
        // closes.
        const std::string path = Moment()->Photo()->SavePath;
        const std::int64_t time = Moment()->TimeStamp();
        const auto view = Panel()->View<PersonalZoneSnapshotMomentPanelView>();
        if (test.share) {
            view->viewRef->BtnShare->onClick();
        } else {
            view->viewRef->BtnSave->onClick();
        }
        // The userid is 10001 in each case, the local user's, even when the zone is 10002.
        host::Json params = {{"path", path}, {"userid", "10001"}, {"time", time}};
        // Save sends no target key at all, and the comparison of the whole object would notice
        // one.
        if (test.target) params["targetUserId"] = test.target;
        const char* message = test.share ? "momentShare" : "saveMomentsShoot";
        ASSERT_TRUE(RunUntilRecord({{"message", message}}));
        // Earlier cases leave their messages in the journal, so the newest one is compared.
        EXPECT_EQ(phone.journal.Find({{"message", message}}).back()["params"], params);
        EXPECT_TRUE(RunUntilRecord(
            {{"params", {{"event", "clickWidget"}, {"params", {{"card", test.card}}}}}}));
        RunFrames(2);
        EXPECT_FALSE(Panel());
        EXPECT_TRUE(MyApp::UI()->GetFirst<PersonalZonePreviewStatePanel>());
        EXPECT_TRUE(CanSelect());
        EXPECT_FALSE(Moment()->Photo());
        phone.pages.Close();
        ASSERT_TRUE(RunUntil([] { return !Zone(); }));
    }
}

TEST_F(MomentTest, WithoutAPhotoSaveStillClosesAndTracksButSendsNothing) {
    OpenZone("10002", 1);
    Page()->OnCapture();
    RunFrames(2);
    Moment()->SaveSnapshot();
    EXPECT_TRUE(RunUntilRecord(
        {{"params",
          {{"event", "clickWidget"}, {"params", {{"card", "visitorMomentSave_card"}}}}}}));
    // The click record has arrived by now, so a save message sent before it would already be
    // counted.
    EXPECT_EQ(Count({{"message", "saveMomentsShoot"}}), 0u);
    RunFrames(2);
    EXPECT_FALSE(Panel());
    EXPECT_TRUE(MyApp::UI()->GetFirst<PersonalZonePreviewStatePanel>());
}

TEST_F(MomentTest, BackClosesItAndLeavingThePreviewClosesItWithoutTheVisitPage) {
    OpenZone("10001", 1);
    Page()->OnCapture();
    RunFrames(2);
    phone.pages.Back();
    RunFrames(3);
    EXPECT_FALSE(Panel());
    EXPECT_TRUE(MyApp::UI()->GetFirst<PersonalZonePreviewStatePanel>());

    Page()->OnCapture();
    RunFrames(2);
    ASSERT_TRUE(Panel());
    // Entering another state is a different way out from Back: the panel closes and selection
    // returns, but the visit page stays away because the preview is over.
    Zone()->EnterState<PersonalZoneHomeState>();
    RunFrames(2);
    EXPECT_FALSE(Panel());
    EXPECT_FALSE(MyApp::UI()->GetFirst<PersonalZonePreviewStatePanel>());
    EXPECT_TRUE(CanSelect());
}

TEST_F(MomentTest, AGuestReachesItThroughTheModuleState) {
    OpenZone("10002", 1, {{"state", 5}});
    ASSERT_TRUE(RunUntil([] { return Panel() != nullptr; }));
    // The requested state 5 reads 0 once it has opened the moment, so the request counts as used.
    EXPECT_EQ(Zone()->GetComp<PersonalZoneModuleDataComponent>()->Params()->state, 0);
    EXPECT_FALSE(CanSelect());
}

}  // namespace
}  // namespace diorama
