#include "features/home/layouts/fold_view.h"

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "entity/entity.h"
#include "features/home/stage/load_view.h"
#include "features/home/stage/match_conf.h"
#include "home_support/home_app_test.h"
#include "space/interaction/space_ui_avatar_view.h"

namespace diorama {
namespace {

class HomeFoldViewTest : public test::HomeAppTest {
protected:
    HomeFoldViewTest() {
        Boot();
        OpenHome();
        EXPECT_TRUE(UntilLoaded());
        RunSeconds(0.5);
        stage = Stage();
    }

    float ApronAlpha() const {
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
    EXPECT_TRUE(flag->IsTweening);
    EXPECT_GT(stage->RootGobj->LocalPosition().y, stage->OriginRootLocalPos);
    EXPECT_FALSE(stage->BgCircle->ActiveSelf());
    EXPECT_FALSE(stage->BgLightEffect->ActiveSelf());
    EXPECT_FALSE(stage->BgStar->ActiveSelf());

    RunSeconds(conf.ApronTweenUpScaleTime + 0.1);
    EXPECT_FALSE(flag->IsTweening);
    EXPECT_NEAR(stage->RootGobj->LocalPosition().y,
                stage->OriginRootLocalPos + conf.RootTweenUpLength, 1e-4);
    EXPECT_NEAR(stage->AvatarView->root()->LocalScale().x, conf.ActorTweenUpScaleTo, 1e-4);
    EXPECT_NEAR(stage->ChairGobj->LocalScale().x, conf.ChairTweenUpScaleTo, 1e-4);
    EXPECT_NEAR(stage->ApronGobj->LocalScale().x, conf.ApronTweenUpScaleTo, 1e-4);
    EXPECT_EQ(ApronAlpha(), 0);
    for (const auto& material : *stage->IconsA) {
        EXPECT_EQ(material->GetFloat(HomeMatchLoadView::alphaPropertyName), 0);
    }
}

TEST_F(HomeFoldViewTest, AFoldLaidOutAtOnceEndsWhereTheMoveWould) {
    const MatchConf& conf = *stage->matchConf;
    Open("Empty");
    Message("fold");
    phone.pages.Close();
    ASSERT_TRUE(UntilLoaded());
    RunFrames(2);
    stage = Stage();
    EXPECT_FALSE(Home()->GetAbility<HomeMatchStateFoldAbilty>()->IsTweening);
    EXPECT_NEAR(stage->RootGobj->LocalPosition().y,
                stage->OriginRootLocalPos + conf.RootTweenUpLength, 1e-4);
    EXPECT_NEAR(stage->ChairGobj->LocalScale().x, conf.ChairTweenUpScaleTo, 1e-4);
    EXPECT_NEAR(stage->ApronGobj->LocalScale().x, conf.ApronTweenUpScaleTo, 1e-4);
    EXPECT_EQ(ApronAlpha(), 0);
    EXPECT_FALSE(stage->BgCircle->ActiveSelf());
}

}  // namespace
}  // namespace diorama
