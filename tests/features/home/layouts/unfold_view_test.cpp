/*
 * Moves a loaded home stage between its Home, Fold and Unfold layouts and checks the heights at
 * which its parts come to rest. The fixture opens the scene and keeps the stage and the layout
 * component; ToLayout then writes that component, and the state abilities answer. Whether a change
 * is tweened depends on the layout it starts from as well as on the request.
 */
#include "features/home/layouts/unfold_view.h"

#include "entity/entity.h"
#include "features/home/layouts/main_view.h"
#include "features/home/stage/load_view.h"
#include "features/home/stage/match_conf.h"
#include "support/home/home_app_test.h"

namespace diorama {
namespace {

class HomeUnfoldViewTest : public test::HomeAppTest {
protected:
    HomeUnfoldViewTest() {
        Boot();
        OpenHome();
        EXPECT_TRUE(UntilLoaded());
        RunFrames(2);
        stage = Stage();
        layout = Home()->GetComp<HomeMatchStateComponent>();
    }

    /// As the match's state asks for its layout.
    void ToLayout(MatchState state, bool animate) {
        // Set before the value, so that the flag is already in place when the change of state is
        // acted on.
        layout->WithAnimate = animate;
        layout->SetValue(state);
        RunFrames(2);
    }

    Ref<HomeMatchLoadView> stage;
    Ref<HomeMatchStateComponent> layout;
};

TEST_F(HomeUnfoldViewTest, TheMatchsLayoutSinksTheStageAndComesBackUp) {
    const MatchConf& conf = *stage->matchConf;
    const auto flag = Home()->GetAbility<HomeMatchStateUnFoldAbilty>();
    ToLayout(MatchState::Unfold, true);
    EXPECT_TRUE(flag->IsTweening);
    // The margin of 0.1 s carries the check past the last frame of the descent; the ability may
    // still be tweening then.
    RunSeconds(conf.RootTweenDownTime + 0.1);
    EXPECT_NEAR(stage->RootGobj->LocalPosition().y,
                stage->OriginRootLocalPos - conf.RootTweenDownLength, 1e-4);
    EXPECT_NEAR(stage->ApronGobj->LocalPosition().y,
                HomeMatchLoadView::OriginApronXYZ.y - conf.ApronTweenDownLength, 1e-4);
    // Then the backdrop's opening plays to its end, and it stays open.
    EXPECT_TRUE(RunUntil([&] { return !flag->IsTweening; }));

    ToLayout(MatchState::Home, true);
    EXPECT_TRUE(Home()->GetAbility<HomeMatchStateHomeAbilty>()->IsTweening);
    EXPECT_TRUE(
        RunUntil([&] { return !Home()->GetAbility<HomeMatchStateHomeAbilty>()->IsTweening; }));
    EXPECT_NEAR(stage->RootGobj->LocalPosition().y, stage->OriginRootLocalPos, 1e-4);
}

TEST_F(HomeUnfoldViewTest, FromTheFoldTheMatchsLayoutIsOnlyLaidOutAtOnce) {
    const MatchConf& conf = *stage->matchConf;
    Message("fold");
    RunSeconds(1);
    ToLayout(MatchState::Unfold, true);
    EXPECT_FALSE(Home()->GetAbility<HomeMatchStateUnFoldAbilty>()->IsTweening);
    EXPECT_TRUE(stage->BgCircle->ActiveSelf());
    // Goes round once more with animation off: the stage must reach the same depth as the animated
    // descent, and the chair must be at full scale.
    ToLayout(MatchState::Fold, false);
    ToLayout(MatchState::Unfold, false);
    EXPECT_NEAR(stage->RootGobj->LocalPosition().y,
                stage->OriginRootLocalPos - conf.RootTweenDownLength, 1e-4);
    EXPECT_NEAR(stage->ChairGobj->LocalScale().x, 1, 1e-4);
}

}  // namespace
}  // namespace diorama
