/*
 * Checks how the moment panel shortens a user name and how it looks when first opened, in the
 * visitor's own zone and in another's. The second test closes each zone and waits until it is
 * destroyed, which must take the panel away too.
 */
#include "features/zone/moment/moment_panel.h"

#include <gtest/gtest.h>

#include "features/zone/moment/moment_ui_ability.h"
#include "support/zone/visit_test.h"

namespace diorama {
namespace {

// Widths add up by character: ab小屋主 has reached 1 + 1 + 2 + 2 = 6 after 屋, so 主 would make 8 and
// gives way to the dots. The dots do not count towards the six.
TEST(PersonalZoneSnapshotMomentPanelViewTest, NamesAreCutToAWidthOfSixWhereHanCountsTwo) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"abcdef", "abcdef"},
        {"abcdefg", "abcdef..."},
        {"小屋主人", "小屋主..."},
        {"小屋主", "小屋主"},
        {"a小屋b", "a小屋b"},
        {"ab小屋主", "ab小屋..."},
        {"🌞🌞🌞🌞🌞🌞🌞", "🌞🌞🌞🌞🌞🌞..."},  // outside the Han range: one each
        {"ａｂｃ", "ａｂｃ"},
    };
    for (const auto& [name, shown] : cases) {
        EXPECT_EQ(PersonalZoneSnapshotMomentPanelView::GetUserName(name), shown) << name;
    }
}

using MomentPanelTest = test::VisitTest;

TEST_F(MomentPanelTest, TheViewfinderAndTheMaskAreSquareAndShareReadsTheSameForAll) {
    for (const char* zone : {"10001", "10002"}) {
        OpenZone(zone, 1);
        Zone()->GetAbility<PersonalZoneSnapshotMomentUIAbility>()->OpenUI();
        RunFrames(3);
        const auto panel = MyApp::UI()->GetFirst<PersonalZoneSnapshotMomentPanel>();
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->IsMe(), std::string(zone) == "10001");
        const auto& view = panel->View<PersonalZoneSnapshotMomentPanelView>()->viewRef;
        EXPECT_EQ(view->Center->Size().x, view->Center->Size().y);
        EXPECT_GT(view->Center->Size().x, 0);
        EXPECT_EQ(view->PhotoMask->Size().x, view->PhotoMask->Size().y);
        EXPECT_EQ(view->BtnShareTxt->GetText(), "分享给ta");
        EXPECT_TRUE(view->TakePhotoParent->ActiveSelf());
        EXPECT_TRUE(view->TopParent->ActiveSelf());
        EXPECT_FALSE(view->ShareOrSaveParent->ActiveSelf());
        // Keeps a reference to this zone, so the wait can read its destroyed flag whatever Zone()
        // returns after the close.
        const auto shown = Zone();
        phone.pages.Close();
        ASSERT_TRUE(RunUntil([shown] { return shown->Destroyed(); }));
        RunFrames(2);
        EXPECT_FALSE(MyApp::UI()->GetFirst<PersonalZoneSnapshotMomentPanel>());
    }
}

}  // namespace
}  // namespace diorama
