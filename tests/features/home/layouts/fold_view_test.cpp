/*
 * Checks how the home stage folds: from the match's layout it rises, its chair, avatar and apron
 * change scale, and its effects go out; from the unfolded layout only the effects change. The
 * fixture holds a loaded stage whose resting height and configuration give the expected values.
 * Folds come either as a phone message or through `ToLayout`, which sets the layout component
 * directly. A stage rebuilt by a resume has to be fetched again.
 */
#include "features/home/layouts/fold_view.h"

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "entity/entity.h"
#include "features/home/components.h"
#include "features/home/stage/load_view.h"
#include "features/home/stage/match_conf.h"
#include "space/interaction/space_ui_avatar_view.h"
#include "support/home/home_app_test.h"

namespace diorama {
namespace {

class HomeFoldViewTest : public test::HomeAppTest {
protected:
    HomeFoldViewTest() {
        Boot();
        OpenHome();
        // The fatal form of this check returns from its function and cannot be used in a
        // constructor, so a failed load is recorded and the body goes on.
        EXPECT_TRUE(UntilLoaded());
        RunSeconds(0.5);
        stage = Stage();
    }

    /// As the states ask for a layout.
    void ToLayout(MatchState state, bool animate) {
        const auto layout = Home()->GetComp<HomeMatchStateComponent>();
        // Set before the value, because the answer to the new value reads this flag to choose
        // between moving and jumping.
        layout->WithAnimate = animate;
        layout->SetValue(state);
        RunFrames(2);
    }

    float ApronAlpha() const {
        // Reads the colour of the material on the renderer, since the apron fades through its
        // alpha and its object can stay active.
        return stage->ApronGobj->GetComponentInChildren<engine::MeshRenderer>()
            ->GetMaterial()
            ->MainColor()
            .a;
    }

    Ref<HomeMatchLoadView> stage;
};

TEST_F(HomeFoldViewTest, AFoldRaisesTheStageShrinksItsChairAndPutsItsEffectsOut) {
    const MatchConf& conf = *stage->matchConf;
    const auto flag = Home()->GetAbility<HomeMatchStateFoldAbilty>();
    Message("fold");
    RunFrames(2);
    // Two frames in, the stage is already above its resting height and still moving, while the
    // effects are off at once and do not wait for the move.
    EXPECT_TRUE(flag->IsTweening);
    EXPECT_GT(stage->RootGobj->LocalPosition().y, stage->OriginRootLocalPos);
    EXPECT_FALSE(stage->BgCircle->ActiveSelf());
    EXPECT_FALSE(stage->BgLightEffect->ActiveSelf());
    EXPECT_FALSE(stage->BgStar->ActiveSelf());

    // Waits for the apron's time plus a tenth of a second. The flag must be down by then, which
    // means that the other parts have arrived too.
    RunSeconds(conf.ApronTweenUpScaleTime + 0.1);
    EXPECT_FALSE(flag->IsTweening);
    EXPECT_NEAR(stage->RootGobj->LocalPosition().y,
                stage->OriginRootLocalPos + conf.RootTweenUpLength, 1e-4);
    EXPECT_NEAR(stage->AvatarView->root()->LocalScale().x, conf.ActorTweenUpScaleTo, 1e-4);
    EXPECT_NEAR(stage->ChairGobj->LocalScale().x, conf.ChairTweenUpScaleTo, 1e-4);
    EXPECT_NEAR(stage->ApronGobj->LocalScale().x, conf.ApronTweenUpScaleTo, 1e-4);
    EXPECT_EQ(ApronAlpha(), 0);
    // Icons vanish by a property of their materials, so each material is looked at and not just
    // the first.
    for (const auto& material : *stage->IconsA) {
        EXPECT_EQ(material->GetFloat(HomeMatchLoadView::alphaPropertyName), 0);
    }
}

// At night the sky keeps its moon and stars when the stage folds; only the halo goes out.
class HomeNightFoldTest : public test::HomeAppTest {};

TEST_F(HomeNightFoldTest, TheNightSkyKeepsItsMoonAndStars) {
    BootAt(22, 0);
    OpenHome();
    ASSERT_TRUE(UntilLoaded());
    RunSeconds(0.5);
    const auto stage = Stage();
    Message("fold");
    RunSeconds(1);
    // The circle goes out as it does by day, but the other two are checked through the whole
    // hierarchy, so that a hidden parent would fail them too.
    EXPECT_FALSE(stage->BgCircle->ActiveSelf());
    EXPECT_TRUE(stage->BgLightEffect->ActiveInHierarchy());
    EXPECT_TRUE(stage->BgStar->ActiveInHierarchy());
}

// The badges float over her head at home; folded, she sits on a smaller chair, lower and smaller,
// and the badges keep to the same place over her head, at her size.
TEST_F(HomeFoldViewTest, FoldedTheBadgesStayJustOverHerHead) {
    const auto badges = stage->IconGobj->Find("Handles");
    const auto avatar = stage->AvatarView->root();
    ASSERT_TRUE(badges && avatar);
    const auto overHer = [&] {
        // Divides the gap by her scale, so the result is the same at any size. A gap of 2 at scale
        // 1 and one of 1.6 at scale 0.8 both give 2.
        return (badges->Position().y - avatar->Position().y) / avatar->LossyScale().y;
    };
    // Measured before any fold and used for every later comparison, so drift over the two rounds
    // would show as well.
    const float atHome = overHer();
    // The moved and the immediate layouts are both tried, since they must end in the same place;
    // the trace says which one failed.
    for (const bool animate : {true, false}) {
        SCOPED_TRACE(animate);
        ToLayout(MatchState::Fold, animate);
        RunSeconds(1);
        EXPECT_LT(avatar->LossyScale().y, 0.9f);
        EXPECT_NEAR(overHer(), atHome, 0.02);
        ToLayout(MatchState::Home, animate);
        RunSeconds(1);
        // Coming home must also undo the scale given to the icons, or the error would carry over
        // into the next round.
        EXPECT_NEAR(stage->IconGobj->LocalScale().y, 1, 1e-4);
        EXPECT_NEAR(overHer(), atHome, 0.02);
    }
}

TEST_F(HomeFoldViewTest, AFoldLaidOutAtOnceEndsWhereTheMoveWould) {
    const MatchConf& conf = *stage->matchConf;
    Open("Empty");
    Message("fold");
    phone.pages.Close();
    ASSERT_TRUE(UntilLoaded());
    RunFrames(2);
    // The resume has loaded a new stage, so the one taken by the fixture is replaced before
    // anything is measured.
    stage = Stage();
    EXPECT_FALSE(Home()->GetAbility<HomeMatchStateFoldAbilty>()->IsTweening);
    EXPECT_NEAR(stage->RootGobj->LocalPosition().y,
                stage->OriginRootLocalPos + conf.RootTweenUpLength, 1e-4);
    EXPECT_NEAR(stage->ChairGobj->LocalScale().x, conf.ChairTweenUpScaleTo, 1e-4);
    EXPECT_NEAR(stage->ApronGobj->LocalScale().x, conf.ApronTweenUpScaleTo, 1e-4);
    EXPECT_EQ(ApronAlpha(), 0);
    EXPECT_FALSE(stage->BgCircle->ActiveSelf());
}

TEST_F(HomeFoldViewTest, OutOfTheMatchsLayoutAFoldMovesNothingAndPutsTheEffectsOut) {
    const MatchConf& conf = *stage->matchConf;
    const auto unfold = Home()->GetAbility<HomeMatchStateUnFoldAbilty>();
    const auto fold = Home()->GetAbility<HomeMatchStateFoldAbilty>();
    ToLayout(MatchState::Unfold, true);
    ASSERT_TRUE(RunUntil([&] { return !unfold->IsTweening; }));
    // The unfolded stage rests below its origin, whereas a fold from the match's layout would
    // leave it above, so the two ends cannot be confused.
    const float sunk = stage->OriginRootLocalPos - conf.RootTweenDownLength;
    ASSERT_NEAR(stage->RootGobj->LocalPosition().y, sunk, 1e-4);
    // The effects are still lit in this layout, so it is the fold below that puts them out.
    ASSERT_TRUE(stage->BgCircle->ActiveSelf());

    ToLayout(MatchState::Fold, true);
    EXPECT_FALSE(fold->IsTweening);
    RunSeconds(1);
    // Still at the sunk height after a second, with chair and avatar at full scale: the fold
    // started no movement, not even a late one.
    EXPECT_NEAR(stage->RootGobj->LocalPosition().y, sunk, 1e-4);
    EXPECT_NEAR(stage->ChairGobj->LocalScale().x, 1, 1e-4);
    EXPECT_NEAR(stage->AvatarView->root()->LocalScale().x, 1, 1e-4);
    EXPECT_FALSE(stage->BgCircle->ActiveSelf());
    EXPECT_FALSE(stage->BgLightEffect->ActiveSelf());
    EXPECT_FALSE(stage->BgStar->ActiveSelf());
}

TEST_F(HomeFoldViewTest, AFoldWhileTheStageSinksStopsItWhereItStands) {
    const MatchConf& conf = *stage->matchConf;
    const auto unfold = Home()->GetAbility<HomeMatchStateUnFoldAbilty>();
    ToLayout(MatchState::Unfold, true);
    RunFrames(2);
    ASSERT_TRUE(unfold->IsTweening);
    // The bounds below show that the sinking has begun and not ended; without that, stopping it
    // would prove nothing.
    const float between = stage->RootGobj->LocalPosition().y;
    ASSERT_LT(between, stage->OriginRootLocalPos);
    ASSERT_GT(between, stage->OriginRootLocalPos - conf.RootTweenDownLength);

    // The sinking's tweens stop unfinished within the frame of the fold's notice, and the fold
    // adds none of its own.
    ToLayout(MatchState::Fold, true);
    EXPECT_FALSE(unfold->IsTweening);
    const float stopped = stage->RootGobj->LocalPosition().y;
    EXPECT_LT(stopped, stage->OriginRootLocalPos);
    RunSeconds(1);
    // Compared exactly and not within a tolerance, because nothing may write the height once the
    // tweens have stopped.
    EXPECT_EQ(stage->RootGobj->LocalPosition().y, stopped);
    EXPECT_NEAR(stage->ChairGobj->LocalScale().x, 1, 1e-4);
    EXPECT_FALSE(stage->BgCircle->ActiveSelf());
}

}  // namespace
}  // namespace diorama
