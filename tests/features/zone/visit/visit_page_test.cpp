/*
 * Tests the visit page of a zone as guest and as owner: the buttons it shows, the online list it
 * sends to the host, where back leads, sharing, and how a background colour is graded. The tests
 * act through the page, its view or host messages and read the outcome from widgets and the
 * phone's journal. The journal keeps earlier records, so several tests compare counts taken before
 * and after. State changes asked for by flags on the zone happen in later frames and have to be
 * waited for.
 */
#include "features/zone/visit/visit_page.h"
#include "entity/ui/cso_ui.h"
#include "features/zone/components.h"
#include "features/zone/states/home_state.h"
#include "features/zone/states/preview_state.h"
#include "features/zone/visit/visit_page_panels.h"
#include "space/document/element_components.h"
#include "support/zone/visit_test.h"
#include "support/zone/zone_app_test.h"

namespace diorama {
namespace {

using test::VisitTest;

constexpr char kOnlineList[] = "api/proxy/userspace/zone/online_list";

TEST_F(VisitTest, AGuestSeesTheGuestButtonsAndNoOnlineList) {
    OpenZone("10002", 1);
    ASSERT_TRUE(Zone()->IsInState<PersonalZonePreviewState>());
    const auto panel = MyApp::UI()->GetFirst<PersonalZonePreviewStatePanel>();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->IsGuest);
    ASSERT_TRUE(RunUntil([] { return PageView() != nullptr; }));
    const auto& view = *PageView()->viewRef;
    EXPECT_TRUE(view.Bottom->ActiveSelf());
    EXPECT_TRUE(view.GuestShareBtn->GetNode()->ActiveSelf());
    EXPECT_FALSE(view.DecorationBtn->GetNode()->ActiveSelf());
    EXPECT_FALSE(view.ExpandBtn->GetNode()->ActiveSelf());
    RunFrames(10);
    EXPECT_EQ(Count({{"call", kOnlineList}}), 0u);
    EXPECT_EQ(Count({{"call", "RedDotService/getRedDot"}}), 0u);
}

TEST_F(VisitTest, TheOwnersOnlineListMarksTheFriendInTheRoom) {
    OpenZone("10001", 0);
    EnterPreview();
    ASSERT_TRUE(RunUntilRecord({{"message", "onlineListShow"}}));
    // No visitor yet: nobody is selected.
    host::Json shown = phone.journal.Find({{"message", "onlineListShow"}}).back();
    for (const auto& entry : shown["params"]["online_list"]) {
        EXPECT_EQ(entry["selected"], 0) << entry;
        EXPECT_EQ(entry["online_status"], 1) << "an unknown key is handed back";
    }
    // Kept for the end of the test: it is above 1, so taking in the one-user list set up below
    // would change it.
    const int count = Page()->OnlineListCount();
    EXPECT_GT(count, 1);

    Message("onlineListChange", {{"userid", "10002"}, {"nickname", "阿澈"}});
    Page()->TryToShowOnlineUserList();
    ASSERT_TRUE(RunUntilRecord({{"message", "onlineListShow"}}));
    shown = phone.journal.Find({{"message", "onlineListShow"}}).back();
    for (const auto& entry : shown["params"]["online_list"]) {
        // The mark follows the user id from onlineListChange: 1 for 10002 and 0 for everyone else.
        EXPECT_EQ(entry["selected"], entry["userid"] == "10002" ? 1 : 0) << entry;
    }

    // While a note page covers the visit page the list is dropped, and the count kept.
    phone.Override(kOnlineList,
                   {.result = {{"online_list", host::Json::array({{{"userid", "9"}}})}}});
    MyApp::UI()->GetFirst<PersonalZonePreviewStatePanel>()->SetPanelVisible(false);
    Page()->TryToShowOnlineUserList();
    RunFrames(10);
    // Two sends so far, one from entering the page and one from the first direct call; the call
    // made while the panel was hidden must not add a third.
    EXPECT_EQ(Count({{"message", "onlineListShow"}}), 2u);
    EXPECT_EQ(Page()->OnlineListCount(), count);
}

TEST_F(VisitTest, OnlyAVisitorBringsTheMomentButtonBesideTheOnlineList) {
    OpenZone("10001", 0);
    EnterPreview();
    ASSERT_TRUE(RunUntil([] { return PageView() != nullptr; }));
    const auto view = PageView();
    const auto& widgets = *view->viewRef;
    // The owner's three unviewed effect gifts are counted first.
    ASSERT_TRUE(RunUntilRecord({{"reply", "api/proxy/assets/gift/get_unview_effect_list"}}));
    RunFrames(2);
    // With the owner alone, showing the list brings up neither the moment button nor the gift
    // button; the visitor's arrival below brings the first of them.
    Message("onlineListDisplay", host::Json::object());
    EXPECT_FALSE(widgets.SelfCaptureBtn->GetNode()->ActiveSelf()) << "only the owner is in";
    EXPECT_FALSE(widgets.EffectGiftTimelineBtn->GetNode()->ActiveSelf());

    Message("onlineListChange", {{"userid", "10002"}});
    EXPECT_TRUE(widgets.SelfCaptureBtn->GetNode()->ActiveSelf());
    EXPECT_TRUE(widgets.HideOnlineListButton->GetNode()->ActiveSelf());

    // Taken before the view hides the list, to check that folding is reported once and is not also
    // reported as hidden.
    const std::size_t folds = Count({{"message", "onlineListFold"}});
    view->OnHideOnlineList();
    EXPECT_FALSE(widgets.SelfCaptureBtn->GetNode()->ActiveSelf());
    EXPECT_FALSE(widgets.HideOnlineListButton->GetNode()->ActiveSelf());
    EXPECT_TRUE(RunUntilRecord({{"message", "onlineListFold"}}));
    RunFrames(3);
    EXPECT_EQ(Count({{"message", "onlineListFold"}}), folds + 1);
    EXPECT_EQ(Count({{"message", "onlineListHid"}}), 0u);

    // The list gone, the effect-gift button comes back while gifts are unread.
    Message("onlineListDisappear", host::Json::object());
    RunFrames(2);
    EXPECT_TRUE(widgets.EffectGiftTimelineBtn->GetNode()->ActiveSelf());

    const auto panel = MyApp::UI()->GetFirst<PersonalZonePreviewStatePanel>();
    // The number goes into the button's text, so 3 gives the text checked below, and 0 hides the
    // button.
    panel->SetEffectGiftBtn(3);
    EXPECT_TRUE(widgets.EffectGiftTimelineBtn->GetNode()->ActiveSelf());
    EXPECT_EQ(widgets.GiftUnpackNumTxt->GetText(), "3个新礼物未签收");
    panel->SetEffectGiftBtn(0);
    EXPECT_FALSE(widgets.EffectGiftTimelineBtn->GetNode()->ActiveSelf());
}

TEST_F(VisitTest, AnEmptyOrFailedOnlineListSendsNothing) {
    OpenZone("10001", 0);
    // Three ways of having nothing to show: an empty list, a reply without the online_list key,
    // and a failure with code 500.
    for (const host::Reply& reply :
         {host::Reply{.result = {{"online_list", host::Json::array()}}},
          host::Reply{.result = {{"other", 1}}}, host::Reply{.code = 500, .msg = "down"}}) {
        phone.Override(kOnlineList, reply, 1);
        // The flag asks for the state and the change follows in a later frame, hence the wait. The
        // pass ends by going home the same way, so that the next one enters the page anew.
        Zone()->GetComp<PersonalZoneStateFlagDataComponent>()->enterPreviewState = true;
        ASSERT_TRUE(RunUntil([] { return Zone()->IsInState<PersonalZonePreviewState>(); }));
        RunFrames(10);
        EXPECT_EQ(Count({{"message", "onlineListShow"}}), 0u) << reply.result;
        EXPECT_EQ(Page()->OnlineListCount(), 0);
        Zone()->GetComp<PersonalZoneStateFlagDataComponent>()->enterHomeState = true;
        ASSERT_TRUE(RunUntil([] { return Zone()->IsInState<PersonalZoneHomeState>(); }));
    }
    phone.journal.TakeErrors();
}

TEST_F(VisitTest, BackGoesToTheCardOnlyWhenThePageCameFromIt) {
    // The parameters the zone is opened with, and whether back should lead to the card, meaning
    // the home state and its camera message, or pop the page.
    struct Case {
        host::Json params;
        bool toCard;
    };
    const Case cases[] = {
        {{{"cameraFovType", 0}}, true},
        {{{"cameraFovType", 1}}, false},
        {{{"cameraFovType", 0}, {"state", 2}}, false},
        // Opening the note page cleared these from the parameters, which the module shares.
        {{{"cameraFovType", 0}, {"state", 3}}, true},
        {{{"cameraFovType", 0}, {"noteId", "n1"}}, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.params.dump());
        OpenZone("10002", test.params["cameraFovType"], test.params);
        // Some parameters do not open straight into the visit page, and back has to be tested from
        // there.
        if (!Zone()->IsInState<PersonalZonePreviewState>()) EnterPreview();
        // Baselines for this case, since the counts keep growing from one case to the next.
        const std::size_t fovs = Count({{"message", "ChangePersonalSpaceCameraFov"}});
        const std::size_t pops = Count({{"call", "PageRouterService/pop"}});
        Page()->OnCloseUI();
        RunFrames(3);
        if (test.toCard) {
            EXPECT_EQ(Count({{"message", "ChangePersonalSpaceCameraFov"},
                             {"params", {{"cameraFovType", 0}}}}),
                      fovs + 1);
            EXPECT_TRUE(Zone()->IsInState<PersonalZoneHomeState>());
            // At most one avatar may remain, so the visitor has left the room.
            EXPECT_TRUE(Zone()->GetCollection<AvatarUserIdComponent>()->ObjectList().size() <= 1);
        } else {
            EXPECT_EQ(Count({{"message", "ChangePersonalSpaceCameraFov"}}), fovs);
            // The number of pops is left open; what matters is that at least one was made.
            EXPECT_GT(Count({{"call", "PageRouterService/pop"}}), pops);
        }
        // Closes the note page that the parameters opened, and then the zone's.
        for (int page = 0; page < 3 && Zone(); ++page) {
            phone.pages.Close();
            RunFrames(5);
        }
        ASSERT_FALSE(Zone());
    }
}

TEST_F(VisitTest, WhileClicksAreBlockedThePageDoesNothingButShareAnswers) {
    OpenZone("10002", 1);
    const auto page = Page();
    page->IsCanClick = false;
    const std::size_t pushes = Count({{"call", "PageRouterService/push"}});
    page->OnCloseUI();
    page->OnOpenPageIm();
    page->OnOpenPageNote();
    page->OnOpenVisitorList();
    page->OnDecorationUI();
    // Stays empty until the callback runs, so a share that gives no answer is told apart from one
    // that answers false.
    std::optional<bool> shared;
    page->OnShare([&](bool ok) { shared = ok; });
    RunFrames(5);
    EXPECT_EQ(Count({{"call", "PageRouterService/push"}}), pushes);
    // Decorating is asked for by this flag, so it must still be unset after OnDecorationUI.
    EXPECT_FALSE(Zone()->GetComp<PersonalZoneStateFlagDataComponent>()->enterEditState);
    EXPECT_TRUE(Zone()->IsInState<PersonalZonePreviewState>());
    EXPECT_EQ(Count({{"call", "ShareService/shareHomepage"}}), 0u);
    EXPECT_EQ(shared, false);

    // With clicks allowed again the same call opens the conversation, which shows that the flag
    // had stopped it.
    page->IsCanClick = true;
    page->OnOpenPageIm();
    EXPECT_TRUE(RunUntilRecord({{"call", "PageRouterService/push"},
                                {"params",
                                 {{"routePath", "conversation_page"},
                                  {"params", {{"previousPage", ""}, {"userid", "10002"}}}}}}));
}

TEST_F(VisitTest, TheShareButtonsComeBackWhateverTheShareGives) {
    OpenZone("10002", 1);
    ASSERT_TRUE(RunUntil([] { return PageView() != nullptr; }));
    const auto view = PageView();
    const auto& widgets = *view->viewRef;
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool sheet = false;  ///< The host's share sheet opens, and answers only as it closes.
    };
    const Case cases[] = {
        {"shared, then let go", [] {}, true},
        {"refused by the host",
         [&] { phone.Override("ShareService/shareHomepage", {.code = 500}, 1); }},
        {"clicks blocked", [] { Page()->IsCanClick = false; }},
    };
    const auto sheetOnTop = [&] {
        const auto& pages = phone.pages.Pages();
        return !pages.empty() && pages.back().name == "share_sheet";
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        test.arrange();
        const std::size_t shares = Count({{"call", "ShareService/shareHomepage"}});
        view->onShareBtnClick();
        view->onShareBtnClick();  // The second tap finds the buttons off.
        // An upper bound rather than an exact count, because the case with clicks blocked sends no
        // request at all.
        EXPECT_LE(Count({{"call", "ShareService/shareHomepage"}}), shares + 1);
        if (test.sheet) {
            ASSERT_TRUE(RunUntil(sheetOnTop));
            // The button must stay off while the sheet is open; going back closes the sheet, and
            // its answer turns the button on again.
            RunFrames(3);
            EXPECT_FALSE(widgets.ShareBtn->interactable);
            phone.pages.Back();
        }
        ASSERT_TRUE(RunUntil([&] { return widgets.ShareBtn->interactable; }));
        EXPECT_TRUE(widgets.GuestShareBtn->interactable);
        Page()->IsCanClick = true;
    }
    phone.journal.TakeErrors();
}

TEST_F(VisitTest, ABackgroundIsLightMiddlingOrDark) {
    OpenZone("10002", 1);
    const auto facade = Zone()->GetAbility<PersonalZoneFacadeAbility>();
    auto& common = *Zone()->GetComp<PersonalZoneCommonDataComponent>();
    // The model is replaced for each colour and put back at the end, as the component belongs to
    // the open zone.
    const auto saved = common.BackgroundModel;
    common.BackgroundModel = nullptr;
    // Having no background model counts as light.
    EXPECT_EQ(facade->CheckBackGroundColor(), 1);
    // The greys bracket the limits: 150 is light and 140 middling, 120 is middling and 30 dark.
    // Pure red is dark and pure green light, although the channels of each add up to the same 255,
    // so the channels are not weighed equally. Black with zero alpha is dark as well.
    const std::pair<ColorParam, int> cases[] = {
        {{255, 255, 255, 255}, 1}, {{120, 120, 120, 255}, 2}, {{150, 150, 150, 255}, 1},
        {{140, 140, 140, 255}, 2}, {{30, 30, 30, 255}, 3},    {{0, 0, 0, 0}, 3},
        {{255, 0, 0, 255}, 3},     {{0, 255, 0, 255}, 1},
    };
    for (const auto& [color, brightness] : cases) {
        common.BackgroundModel = New<SpaceBackgroundModel>();
        common.BackgroundModel->ColorParam = color;
        EXPECT_EQ(facade->CheckBackGroundColor(), brightness) << ToJson(color).dump();
    }
    common.BackgroundModel = saved;
}

}  // namespace
}  // namespace diorama
