/*
 * Checks the way back from the folded stage to the home layout. Each test folds the stage and
 * waits a second, then unfolds it: one follows the move to its end and the icons' return, the
 * other folds again part of the way through.
 */
#include "features/home/layouts/home_view.h"

#include "engine/render/material.h"
#include "entity/entity.h"
#include "features/home/stage/load_view.h"
#include "features/home/stage/match_conf.h"
#include "space/interaction/space_ui_avatar_view.h"
#include "support/home/home_app_test.h"

namespace diorama {
namespace {

class HomeHomeViewTest : public test::HomeAppTest {
protected:
    HomeHomeViewTest() {
        Boot();
        OpenHome();
        EXPECT_TRUE(UntilLoaded());
        stage = Stage();
    }

    float IconAlpha() const {
        // The first material speaks for all, which is enough to tell when the fade begins and
        // ends.
        return stage->IconsA->front()->GetFloat(HomeMatchLoadView::alphaPropertyName);
    }

    Ref<HomeMatchLoadView> stage;
};

TEST_F(HomeHomeViewTest, AnUnfoldBringsTheIconsBackOnlyOnceTheStageHasSettled) {
    const MatchConf& conf = *stage->matchConf;
    Message("fold");
    RunSeconds(1);
    ASSERT_EQ(IconAlpha(), 0);

    Message("unfold");
    const auto flag = Home()->GetAbility<HomeMatchStateHomeAbilty>();
    EXPECT_TRUE(flag->IsTweening);
    EXPECT_TRUE(stage->BgCircle->ActiveSelf());
    // The four tweens run for the longest of their times; the icons wait for all of them.
    bool fadedEarly = false;
    ASSERT_TRUE(RunUntil([&] {
        // Looked at on every poll, so that an icon showing at any point of the move is remembered
        // even if it is hidden again later.
        if (flag->IsTweening && IconAlpha() > 0) fadedEarly = true;
        return !flag->IsTweening;
    }));
    EXPECT_FALSE(fadedEarly);
    // The fade starts when the move ends, so the icons are not yet full here; they reach 1 after
    // their own time has passed.
    EXPECT_LT(IconAlpha(), 1);
    RunSeconds(conf.IconTweenUpAlphaTime + 0.1);
    EXPECT_FLOAT_EQ(IconAlpha(), 1);
    EXPECT_NEAR(stage->RootGobj->LocalPosition().y, stage->OriginRootLocalPos, 1e-4);
    for (const auto& part : {stage->AvatarView->root(), stage->ChairGobj, stage->ApronGobj}) {
        EXPECT_NEAR(part->LocalScale().x, 1, 1e-4) << part->Name();
    }
}

TEST_F(HomeHomeViewTest, AFoldDuringTheUnfoldStopsItWhereItIs) {
    Message("fold");
    RunSeconds(1);
    Message("unfold");
    RunSeconds(0.1);
    const float halfway = stage->RootGobj->LocalPosition().y;
    Message("fold");
    EXPECT_FALSE(Home()->GetAbility<HomeMatchStateHomeAbilty>()->IsTweening);
    RunSeconds(1);
    // The unfold was lowering the stage from its folded height, so ending above the halfway point
    // shows that the second fold lifted it again.
    EXPECT_GT(stage->RootGobj->LocalPosition().y, halfway);
    EXPECT_EQ(IconAlpha(), 0);
}

}  // namespace
}  // namespace diorama
