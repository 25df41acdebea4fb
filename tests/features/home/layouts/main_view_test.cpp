/*
 * Drives the booted home scene through its first layout and through a repeated fold, and checks
 * where the stage ends up and which match states the main view reports. The fixture only boots, so
 * each test opens the scene itself.
 */
#include "features/home/layouts/main_view.h"

#include "features/home/components.h"

#include "entity/entity.h"
#include "features/home/stage/load_view.h"
#include "support/home/home_app_test.h"

namespace diorama {
namespace {

class HomeMainViewTest : public test::HomeAppTest {
protected:
    HomeMainViewTest() { Boot(); }
};

TEST_F(HomeMainViewTest, TheFirstLayoutShowsTheStageAndSeatsTheAvatar) {
    OpenHome();
    ASSERT_TRUE(RunUntil([] { return Stage() && Stage()->IsLoaded(); }));
    const auto stage = Stage();
    // Loaded, it waits hidden for the layout; which comes in the same frame, at once.
    EXPECT_TRUE(stage->IsActorHiden() || stage->ChairGobj->ActiveSelf());
    RunFrames(2);
    EXPECT_FALSE(stage->IsActorHiden());
    EXPECT_TRUE(stage->ChairGobj->ActiveSelf());
    const auto main = Home()->GetView<HomeMatchMainView>();
    EXPECT_EQ(main->CurMatchState(), MatchState::Home);
    EXPECT_EQ(main->PrevMatchState(), MatchState::None);
}

TEST_F(HomeMainViewTest, TheSameLayoutAgainMovesNothing) {
    OpenHome();
    ASSERT_TRUE(UntilLoaded());
    Message("fold");
    const auto main = Home()->GetView<HomeMatchMainView>();
    // Lets the first fold come to rest, so any later movement can only come from the second
    // message.
    RunSeconds(1);
    const Vector3 folded = Stage()->RootGobj->LocalPosition();
    Message("fold");
    RunSeconds(0.2);
    // Still Home, not Fold: asking for the layout already in place is not recorded as a change of
    // state.
    EXPECT_EQ(main->PrevMatchState(), MatchState::Home);
    EXPECT_EQ(Stage()->RootGobj->LocalPosition(), folded);
    EXPECT_FALSE(Home()->GetAbility<HomeMatchStateFoldAbilty>()->IsTweening);
}

}  // namespace
}  // namespace diorama
