/*
 * Runs the home screen in a booted app and checks the stage behind it: where its parts stand, when
 * they appear, which backdrop is kept and how the icon cycle fades. HomeStageTest waits in its
 * constructor until the stage has loaded, so its tests start from a finished scene.
 * HomeStageOpeningTest boots nothing by itself, because its tests watch the frames before that
 * point and choose the hour first. Time passes through RunFrames, RunSeconds and RunUntil, so the
 * durations measured are sums of frame steps.
 */
#include "features/home/stage/load_view.h"

#include "avatar/animation/animation_player.h"
#include "avatar/model/actor.h"
#include "catalog/pavra_schema.pb.h"
#include "engine/platform/clock.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "entity/entity.h"
#include "entity/ui/cso_ui.h"
#include "features/home/components.h"
#include "features/home/lounge/default_panel.h"
#include "features/home/stage/bg_loader.h"
#include "features/home/stage/match_conf.h"
#include "look/effect_loader.h"
#include "services/assets/service_asset_mgr.h"
#include "services/root/my_app.h"
#include "space/interaction/space_ui_avatar_view.h"
#include "support/home/home_app_test.h"

namespace diorama {
namespace {

class HomeStageTest : public test::HomeAppTest {
protected:
    // The order matters: the app must be booted before the home opens, and the stage is fetched
    // after loading. The check is an EXPECT because a fatal assertion cannot be used in a
    // constructor; the first test therefore asserts the stage again before it reads it.
    HomeStageTest() {
        Boot();
        OpenHome();
        EXPECT_TRUE(UntilLoaded());
        stage = Stage();
    }

    // Reads the alpha from the material itself, so the fade tests see what is drawn and not a
    // counter of the cycle.
    float IconAlpha(std::size_t index = 0) const {
        return stage->IconsA->at(index)->GetFloat(HomeMatchLoadView::alphaPropertyName);
    }

    Ref<HomeMatchLoadView> stage;
};

TEST_F(HomeStageTest, TheStageStandsBelowTheHostsViewWithTheAvatarOnItsChair) {
    ASSERT_TRUE(stage && stage->IsLoaded());
    EXPECT_EQ(stage->RootGobj->Name(), "HomeMatch");
    EXPECT_NEAR(stage->RootGobj->LocalPosition().y, 1.0029f, 1e-3);
    EXPECT_FLOAT_EQ(stage->OriginRootLocalPos, stage->RootGobj->LocalPosition().y);
    EXPECT_EQ(stage->ChairGobj->LocalPosition(), HomeMatchLoadView::OriginChairXYZ);
    EXPECT_EQ(stage->IconGobj->LocalPosition(), HomeMatchLoadView::OriginIconXYZ);
    EXPECT_EQ(stage->ApronGobj->LocalPosition(), HomeMatchLoadView::OriginApronXYZ);
    // A part can be active itself and still be hidden by an inactive parent, hence the check
    // through the hierarchy.
    for (const auto& part : {stage->BgGobj, stage->ChairGobj, stage->IconGobj, stage->ApronGobj}) {
        EXPECT_EQ(part->Parent(), stage->RootGobj) << part->Name();
        EXPECT_TRUE(part->ActiveInHierarchy()) << part->Name();
    }
    EXPECT_TRUE(stage->BgCircle && stage->BgLightEffect && stage->BgStar);
    // The backdrop's animation 0, "Home", is the one that plays.
    EXPECT_TRUE(stage->BgGobj->Find("Timelines/Home")->ActiveSelf());
    EXPECT_FALSE(stage->BgGobj->Find("Timelines/Open")->ActiveSelf());

    const Ref<engine::Node> avatar = stage->AvatarView->root();
    EXPECT_FALSE(stage->IsActorHiden());
    EXPECT_EQ(avatar->Layer(), engine::NameToLayer("UI3D"));
    // The avatar hangs on the chair's seat node at a zero offset, so it follows the chair wherever
    // that is placed.
    EXPECT_EQ(avatar->Parent()->Name(), "Seat0");
    EXPECT_TRUE(avatar->IsDescendantOf(stage->ChairGobj));
    EXPECT_EQ(avatar->LocalPosition(), Vector3(0));
    const auto playing = stage->AvatarView->Avatar().AvatarAnimPlayer()->GetPlayingAnimtions();
    ASSERT_EQ(playing.size(), 1u);
    // The expected pose is read from the chair's own asset, its first seat and that seat's first
    // avatar animation, so the test holds when the catalogue changes the pose.
    const auto& chair = *ServiceAssetMgr::Instance()->GetConfAs<::Asset::Prop>(
        std::string_view(HomeMatchLoadView::ChairAssetId));
    EXPECT_EQ(playing[0]->animation_id(), chair.seat_list(0).avatar_anim(0).animation_id());

    const auto light = engine::FindNode("LightGroup")->GetComponent<KipEffectLoader>();
    EXPECT_EQ(light->PreviewTime, WeatherTime::Daylight);

    // The chair stands on a soft shade of its own, wider than its foot, which grounds it also
    // where the stage sets it on the open grass; the shade is seen from above, at the foot.
    const auto chairMesh = stage->ChairGobj->Find("Mesh");
    ASSERT_TRUE(chairMesh && chairMesh->GetComponent<engine::Renderer>());
    const auto& renderer = *chairMesh->GetComponent<engine::Renderer>();
    // Looks through all the materials, since the shade's slot is not fixed here; empty slots are
    // skipped.
    const bool shaded =
        std::ranges::any_of(renderer.sharedMaterials, [](const Ref<engine::Material>& material) {
            return material && material->surface == engine::SurfaceType::Transparent &&
                   material->doubleSided;
        });
    EXPECT_TRUE(shaded);
    const Bounds box = renderer.WorldBounds();
    // The bounds are in world space, so the limit is scaled as well: at a scale of 2 the width
    // must exceed 2.6.
    EXPECT_GT(box.Max().x - box.Min().x, 1.3f * stage->ChairGobj->LossyScale().x);
}

/// The home screen as it opens, frame by frame.
class HomeStageOpeningTest : public test::HomeAppTest {};

TEST_F(HomeStageOpeningTest, TheHaloItsLightAndTheStarsComeWithTheAvatarAndItsPedestal) {
    BootAt(22, 0);  // The night's backdrop has stars too.
    OpenHome();
    // Counts the frames in which the backdrop is up but the avatar and its pedestal are not yet.
    // Without it the test would also pass if everything appeared in the same frame.
    int skyAlone = 0;
    ASSERT_TRUE(RunUntil([&] {
        const auto stage = Stage();
        if (!stage || !stage->BgGobj || !stage->BgGobj->ActiveInHierarchy()) return false;
        // Checked in every frame once the backdrop is active: the three effects must be visible
        // exactly when this is true, so one that comes a frame early or late fails.
        const bool shown = stage->IsLoaded() && !stage->IsActorHiden() &&
                           stage->ApronGobj->ActiveInHierarchy() &&
                           stage->ChairGobj->ActiveInHierarchy();
        for (const auto& effect : {stage->BgCircle, stage->BgLightEffect, stage->BgStar}) {
            EXPECT_TRUE(effect);
            if (effect) EXPECT_EQ(effect->ActiveInHierarchy(), shown) << effect->Name();
        }
        if (shown) EXPECT_TRUE(MyApp::UI()->GetFirst<HomeDefaultPanel>());
        skyAlone += shown ? 0 : 1;
        return shown;
    }));
    EXPECT_GT(skyAlone, 0);  // The sky stood alone for a while, with none of them.
}

// Before its backdrop has come, the camera clears to the sky of the time of day, not another.
TEST_F(HomeStageOpeningTest, TheCameraClearsToTheSkyOfTheTimeOfDay) {
    for (const auto& [hour, zone] :
         {std::pair{6, HomeTimeZoneType::Sunrise}, std::pair{12, HomeTimeZoneType::Daytime},
          std::pair{22, HomeTimeZoneType::Night}}) {
        BootAt(hour, 0);
        OpenHome();
        // Stops as soon as a stage exists and does not wait for loading, since the clear colour
        // matters before the backdrop covers it.
        ASSERT_TRUE(RunUntil([] { return Stage() != nullptr; }));
        const auto camera = engine::Camera::Main();
        ASSERT_TRUE(camera);
        EXPECT_EQ(camera->backgroundColor,
                  HomeMatchLoadView::SkyColors[static_cast<std::size_t>(zone)])
            << hour;
    }
}

TEST_F(HomeStageTest, TheRootFollowsTheShareOfTheHostsView) {
    struct Case {
        float share, offset;
    };
    // The offset is -3.14 + 7.02 * share + 1.8, with the share held between 0 and 1. So 1.5 gives
    // the same 5.68 as 1, and -0.5 the same -1.34 as 0.
    for (const auto& [share, offset] : std::vector<Case>{
             {HomeMatchNaViewHeight::kDefault,
              -3.14f + 7.02f * HomeMatchNaViewHeight::kDefault + 1.8f},
             {1.5f, -3.14f + 7.02f + 1.8f},
             {1.0f, -3.14f + 7.02f + 1.8f},
             {0, -3.14f + 1.8f},
             {-0.5f, -3.14f + 1.8f},
         }) {
        EXPECT_FLOAT_EQ(HomeMatchLoadView::RootOffset(share, 1.8f), offset) << share;
    }
}

TEST_F(HomeStageTest, TheBackdropIsKeptWithinItsBandAndReplacedInTheNext) {
    // Held across both reloads to tell a kept backdrop from a rebuilt one. The reference is never
    // reassigned, so when it tests false at the end, the node itself has been destroyed.
    const Ref<engine::Node> day = stage->BgGobj;
    CoverAndUncover();
    ASSERT_TRUE(UntilLoaded());
    EXPECT_EQ(Stage()->BgGobj, day);
    EXPECT_EQ(Stage()->BgGobj->Parent(), Stage()->RootGobj);

    // Noon to 17:00 is the sunset's band.
    engine::Time::Skip(5 * 3600);
    CoverAndUncover();
    ASSERT_TRUE(UntilLoaded());
    EXPECT_NE(Stage()->BgGobj, day);
    EXPECT_FALSE(day);
    EXPECT_EQ(HomeMatchBgLoader::Instance()->CachedBgObj(), Stage()->BgGobj);
}

TEST_F(HomeStageTest, TheIconTurnsThenFadesOutAndBackInToTurnAgain) {
    const MatchConf& conf = *stage->matchConf;
    ASSERT_EQ(conf.IconAniLoopCount, 2);  // 5 s of a 2.5 s loop.
    ASSERT_FALSE(stage->IconsA->empty());
    ASSERT_FALSE(stage->IconsB->empty());
    EXPECT_EQ(conf.CurrIconAniIndex, 0);
    // When the glitter starts to fade out, is out, starts back and is back.
    double now = 0, out = -1, gone = -1, back = -1, shown = -1;
    int indexWhenBack = -1;
    // Each moment is recorded once and only after the one before it, so the full alpha at the
    // start is not mistaken for the end of the fade. The limit of 8 s ends the loop if the cycle
    // stalls, and the moments not reached stay at -1.
    while (now < 8 && shown < 0) {
        RunFrames(1);
        now += kFrameSeconds;
        const float alpha = IconAlpha();
        if (out < 0 && alpha < 1) out = now;
        if (out >= 0 && gone < 0 && alpha == 0) gone = now;
        // The comma puts both assignments under the one condition, so the index is the one in
        // force on the very frame in which the icon returns.
        if (gone >= 0 && back < 0 && alpha > 0) back = now, indexWhenBack = conf.CurrIconAniIndex;
        if (back >= 0 && shown < 0 && alpha == 1) shown = now;
    }
    EXPECT_NEAR(out, conf.IconAniDuration, 0.15);
    EXPECT_NEAR(gone - out, conf.IconA_Switch_BDuration, 2 * kFrameSeconds);
    // The icon stays fully out for about three frames between the two fades.
    EXPECT_NEAR(back - gone, 3 * kFrameSeconds, 1.5 * kFrameSeconds);
    EXPECT_NEAR(shown - back, conf.IconA_Switch_BDuration, 2 * kFrameSeconds);
    EXPECT_EQ(indexWhenBack, 1);
    RunSeconds(5.2);
    EXPECT_EQ(conf.CurrIconAniIndex, 0);  // Two animations: round again.
}

TEST_F(HomeStageTest, APausedIconCycleLeavesItsMaterialsWhereTheyStopped) {
    // The fade out starts at about 5 s, so 5.2 s lands inside it; the two assertions below make
    // sure that the alpha is strictly between its ends.
    RunSeconds(5.2);
    const float stopped = IconAlpha();
    ASSERT_GT(stopped, 0);
    ASSERT_LT(stopped, 1);
    stage->SetIconFadeState(true);
    // Longer than the 5 s an animation is shown, so a cycle that still ran would have moved on to
    // index 1.
    RunSeconds(7);
    EXPECT_FLOAT_EQ(IconAlpha(), stopped);
    EXPECT_EQ(stage->matchConf->CurrIconAniIndex, 0);
    stage->SetIconFadeState(false);
    RunSeconds(5.5);
    EXPECT_LT(IconAlpha(), stopped);
}

}  // namespace
}  // namespace diorama
