/*
 * Checks the lounge panel of the home scene: its colours by hour, its change between the default
 * and the folded header, and what its filter and search buttons ask of the device. OpenAt boots at
 * a chosen hour and waits for the load, after which Widgets gives the panel's parts. Clicks are
 * made by calling the panel's handlers, and their effect is read from the records of calls and
 * messages.
 */
#include "features/home/lounge/default_panel.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/image.h"
#include "entity/ui/cso_ui.h"
#include "services/root/my_app.h"
#include "support/home/home_app_test.h"

namespace diorama {
namespace {

class HomeDefaultPanelTest : public test::HomeAppTest {
protected:
    // Returns nothing because ASSERT_TRUE can only stand in a void function. Each call boots anew,
    // so a test may open at several hours in turn.
    void OpenAt(int hour) {
        BootAt(hour, 0);
        OpenHome();
        ASSERT_TRUE(UntilLoaded());
        RunFrames(2);
    }

    // Looks the panel up at each call, so a panel rebuilt by a new boot or a page change is the
    // one read. It dereferences without a check: the panel and its view must already exist.
    static const HomeDefaultPanelRef& Widgets() {
        return *MyApp::UI()->GetFirst<HomeDefaultPanel>()->View<HomeDefaultPanelView>()->viewRef;
    }

    static std::string ColorOf(const Ref<engine::Graphic>& graphic) {
        return graphic->GetColor().ToHexRgba();
    }

    static std::string ImageColorOf(const Ref<engine::Button>& button) {
        return ColorOf(button->GetNode()->GetComponent<engine::SpriteImage>());
    }
};

TEST_F(HomeDefaultPanelTest, TheNightHasItsOwnLookAndEveryOtherTimeTheDays) {
    struct Case {
        int hour;
        const char *label, *prompt, *tint;
    };
    // By the bands that HomeMatchAbility::CalcTimeZoneType is tested for, 6, 12 and 18 fall in
    // sunrise, daytime and sunset and share one look; 20 and 3 are night on either side of
    // midnight.
    for (const auto& [hour, label, prompt, tint] : std::vector<Case>{
             {6, "000000FF", "0B0B0BCC", "FFFFFFFF"},
             {12, "000000FF", "0B0B0BCC", "FFFFFFFF"},
             {18, "000000FF", "0B0B0BCC", "FFFFFFFF"},
             {20, "FFFFFFFF", "FFFFFF99", "FFFFFF76"},
             {3, "FFFFFFFF", "FFFFFF99", "FFFFFF76"},
         }) {
        OpenAt(hour);
        const auto& view = Widgets();
        for (const auto& text : {view.MatchLabel, view.FilterButtonTitle, view.PromptLabel,
                                 view.StartMatchButtonTitle}) {
            EXPECT_EQ(ColorOf(text), label) << hour << " " << text->GetNode()->Name();
        }
        EXPECT_EQ(ColorOf(view.MatchPromptLabel), prompt) << hour;
        for (const auto& button :
             {Ref<engine::Button>(view.FilterButton), Ref<engine::Button>(view.SearchButton),
              Ref<engine::Button>(view.StartMatchButton)}) {
            EXPECT_EQ(ImageColorOf(button), tint) << hour << " " << button->GetNode()->Name();
        }
        EXPECT_EQ(view.FilterButtonTitle->Format().weight, 500);
        EXPECT_TRUE(view.TitleImage->GetSprite()) << hour;
        EXPECT_TRUE(view.PromptLabelImage->GetSprite()) << hour;
    }
}

TEST_F(HomeDefaultPanelTest, AFoldFadesTheHeaderOutAndLeavesItInactive) {
    OpenAt(15);
    const auto panel = MyApp::UI()->GetFirst<HomeDefaultPanel>();
    const auto header = Widgets().DefaultHeader->GetComponent<engine::CanvasGroup>();
    panel->ShowFoldHeader(true);
    RunFrames(1);
    EXPECT_FALSE(Widgets().BackgroundButton->GetNode()->ActiveSelf());
    EXPECT_TRUE(header->GetNode()->ActiveSelf());
    // Strictly between the ends after one frame, which shows that the fade is running rather than
    // applied at once. The background button, by contrast, is already off.
    EXPECT_GT(header->alpha, 0);
    EXPECT_LT(header->alpha, 1);
    RunSeconds(0.2);
    // The fade must land on exactly 0, and only then is the node switched off; while it ran the
    // header had to stay active to be seen.
    EXPECT_EQ(header->alpha, 0);
    EXPECT_FALSE(header->GetNode()->ActiveSelf());
    EXPECT_FALSE(Widgets().DefaultStartMatchButton->GetNode()->ActiveSelf());
    EXPECT_TRUE(Widgets().FoldHeader->ActiveSelf());

    panel->ShowDefaultHeader();
    RunSeconds(0.2);
    EXPECT_EQ(header->alpha, 1);
    EXPECT_TRUE(header->GetNode()->ActiveSelf());
    EXPECT_TRUE(Widgets().BackgroundButton->GetNode()->ActiveSelf());

    // Without animation it goes at once, and the fade still runs, out of sight.
    panel->ShowFoldHeader(false);
    EXPECT_FALSE(header->GetNode()->ActiveSelf());
    RunSeconds(0.2);
    EXPECT_EQ(header->alpha, 0);
}

// The fold message arrives while another page is open, so the panel that appears after the close
// has to take its look from the state and not from a call to ShowFoldHeader made by the test.
TEST_F(HomeDefaultPanelTest, OpenedFoldedThePanelStartsInItsFoldLook) {
    OpenAt(15);
    Open("Empty");
    Message("fold");
    phone.pages.Close();
    // Waits for the panel and for its view, since Widgets dereferences both.
    ASSERT_TRUE(RunUntil([] {
        const auto panel = MyApp::UI()->GetFirst<HomeDefaultPanel>();
        return panel && panel->View<HomeDefaultPanelView>();
    }));
    // One frame is too short for the animated fade, as the test before this one shows, so an
    // inactive header here means the panel began folded.
    RunFrames(1);
    EXPECT_FALSE(Widgets().BackgroundButton->GetNode()->ActiveSelf());
    EXPECT_FALSE(Widgets().DefaultHeader->ActiveSelf());
    EXPECT_FALSE(Widgets().DefaultStartMatchButton->GetNode()->ActiveSelf());
}

TEST_F(HomeDefaultPanelTest, TheFilterAsksForTheGenderSheetAndTheSearchOpensItsPage) {
    OpenAt(15);
    EXPECT_EQ(Widgets().FilterButtonTitle->GetText(), "筛选");
    MyApp::UI()->GetFirst<HomeDefaultPanel>()->OnFilterBtnClicked();
    // With no choice made yet the request carries 3; after the choice of 1 below, the same click
    // must carry 1.
    EXPECT_TRUE(
        RunUntilRecord({{"message", "showChooseSexView"}, {"params", {{"gender_type", 3}}}}));
    EXPECT_TRUE(
        RunUntilRecord({{"call", "StaticService/track"},
                        {"params",
                         {{"event", "clickWidget"},
                          {"params", {{"page", "PageHome"}, {"card", "matchPreference_card"}}}}}}));
    // Plays the device's side of the sheet. The label is read only once the reply to onMessage is
    // recorded, because by then the scene has handled the choice.
    phone.services.FindCommand("choose_sex")->operator()({{"gender_type", 1}});
    ASSERT_TRUE(RunUntilRecord({{"reply", "UnitySceneStackService/onMessage"}}));
    // The chip shows the choice as soon as it is made.
    EXPECT_EQ(Widgets().FilterButtonTitle->GetText(), "只看男生");
    MyApp::UI()->GetFirst<HomeDefaultPanel>()->OnFilterBtnClicked();
    EXPECT_TRUE(
        RunUntilRecord({{"message", "showChooseSexView"}, {"params", {{"gender_type", 1}}}}));

    MyApp::UI()->GetFirst<HomeDefaultPanel>()->OnSearchBtnClicked();
    EXPECT_TRUE(RunUntilRecord(
        {{"call", "PageRouterService/push"}, {"params", {{"routePath", "search_page"}}}}));
}

}  // namespace
}  // namespace diorama
