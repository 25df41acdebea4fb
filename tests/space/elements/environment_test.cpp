/*
 * Checks the background, light and climate of a zone, from the model that names an asset to the
 * scene objects it brings. Elements are created under a zone entity whose abilities act on them:
 * SpaceLightAbility swaps the light's asset, and SpaceBackgroundAbilityComponent reports a theme
 * for the backdrop's colour. Loading takes frames, so tests run the loop until a completion flag
 * or event arrives before they look at views. The later tests fix what must hold when loads
 * overlap, and the last one draws a lit room to see that a swapped light alters the picture.
 */
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/layers.h"
#include "entity/entity.h"
#include "services/root/my_app.h"
#include "space/document/scene_object_component.h"
#include "space/document/space_const.h"
#include "space/document/space_evt.h"
#include "space/elements/cso_faster.h"
#include "space/elements/environment_abilities.h"
#include "space/elements/environment_builders.h"
#include "space/elements/environment_views.h"
#include "space/elements/furniture_builder.h"
#include "space/elements/room_test.h"
#include "space/elements/space_furniture_ability.h"
#include "support/gl/gl_test.h"
#include "support/root/root_test.h"
#include "support/space/held_asset.h"

namespace diorama {
namespace {

constexpr char kDaylight[] = "209061255602958337";
constexpr char kNight[] = "140100100000000004";
constexpr char kSunset[] = "140100100000000003";
constexpr char kPetals[] = "140300100000000103";

class EnvironmentTest : public test::RoomTest {
protected:
    // The zone member is initialised before this body runs, so it can take abilities here, and
    // they are in place before a test adds its first element.
    EnvironmentTest() {
        MyApp::Root()->AddAbility<SpaceThemeAbility>();
        zone->AddAbility<SpaceLightAbility>();
        zone->AddAbility<SpaceBackgroundAbilityComponent>();
        zone->Active(true);
    }
    ~EnvironmentTest() override { zone->Destroy(); }

    // Builder decides what the entity becomes and Model must be the type that builder reads. The
    // model carries just the asset id, so whatever else the element has comes from defaults or the
    // asset.
    template <class Builder, class Model>
    Ref<CObject> Add(const char* assetId) {
        const auto model = New<Model>();
        model->AssetId = assetId;
        return CSO::CreateWithParent<Builder>(zone, "element", {model});
    }

    Ref<CObject> zone = CSO::Create("zone");
};

TEST_F(EnvironmentTest, TheBackgroundsLightnessPicksTheTheme) {
    const auto background =
        Add<BackgroundBuilder, SpaceBackgroundModel>(SpaceConst::DefaultBackground);
    const auto theme = zone->GetAbility<SpaceBackgroundAbilityComponent>();
    const auto color = background->GetComp<ColorParamComponent>();
    // 128 and 127 sit on either side of the switch between the themes, 255 and 0 at the ends. The
    // expected theme alternates, so from the second step on a theme left over from the step before
    // fails the check.
    for (const auto& [grey, expected] : {std::pair{128, ThemeType::WHITE},
                                         {127, ThemeType::BLACK},
                                         {255, ThemeType::WHITE},
                                         {0, ThemeType::BLACK}}) {
        color->SetColorParam({grey, grey, grey, 255});
        RunFrames();
        EXPECT_EQ(theme->GetTheme().themeType, expected) << grey;
    }
}

TEST_F(EnvironmentTest, TheDefaultBackgroundLoadsItsAssetAndSavesItsName) {
    const auto background =
        Add<BackgroundBuilder, SpaceBackgroundModel>(SpaceConst::DefaultBackground);
    EXPECT_TRUE(RunUntil([&] { return background->GetComp<CreateCompleteComponent>()->Value(); }));
    const auto view = background->GetView<BackgroundViewComponent>();
    ASSERT_TRUE(view->Loaded());
    EXPECT_EQ(view->Loaded()->Layer(), engine::NameToLayer("Ignore Raycast"));
    EXPECT_EQ(BackgroundBuilder::Export(background)->AssetId, SpaceConst::DefaultBackground);

    // A new colour tints the backdrop that is there.
    const auto backdrop = view->Loaded();
    background->GetComp<ColorParamComponent>()->SetColorParam({255, 0, 0, 255});
    RunFrames();
    EXPECT_EQ(view->Loaded(), backdrop);
    EXPECT_EQ(backdrop->GetComponentInChildren<engine::MeshRenderer>()->Materials().at(0)->GetColor(
                  "_BaseColor"),
              Color(1, 0, 0, 1));
}

TEST_F(EnvironmentTest, TheNewestLightWinsAndLightsTheRoom) {
    const auto light = Add<LightBuilder, SpaceLightModel>(kDaylight);
    int finished = 0;
    // Added after the element was created, so the test relies on the event going out in a later
    // frame, not during creation.
    light->AddEvtListener(CSOSpaceEvt::AddLightFinish,
                          [&finished](int, const Args&) { ++finished; });
    EXPECT_TRUE(RunUntil([&] { return finished > 0; }));
    EXPECT_TRUE(light->GetComp<CreateCompleteComponent>()->Value());
    // Three more frames give a repeated event the chance to show itself; the count must still be
    // 1.
    RunFrames(3);
    EXPECT_EQ(finished, 1);
    const auto view = light->GetView<LightViewComponent>();
    ASSERT_TRUE(view->GetLight());
    // Masking with the Space layer leaves that single bit to compare, so the check asks that this
    // light skips Space and says nothing of other layers.
    EXPECT_EQ(view->GetLight()->cullingMask & engine::LayerMask::Of({"Space"}),
              engine::LayerMask());
    EXPECT_THAT(FastLight(light).GameObject()->SceneObj()->Name(), testing::HasSubstr("daylight"));

    // Two choices in quick succession: the later one stays, whichever loads first.
    const auto lights = zone->GetAbility<SpaceLightAbility>();
    lights->Update(kNight);
    RunFrames();
    lights->Update(kSunset);
    RunFrames(30);
    EXPECT_TRUE(light->GetComp<CreateCompleteComponent>()->Value());
    EXPECT_THAT(FastLight(light).GameObject()->SceneObj()->Name(), testing::HasSubstr("sunset"));
    EXPECT_EQ(LightBuilder::Export(light)->AssetId, kSunset);

    // The same asset again loads nothing.
    const auto rig = FastLight(light).GameObject()->SceneObj();
    lights->Update(kSunset);
    RunFrames(5);
    EXPECT_EQ(FastLight(light).GameObject()->SceneObj(), rig);
}

TEST_F(EnvironmentTest, TheLightIsInTheFirstFrameThatShowsTheRoom) {
    // As a zone builds them: the room's shell, and its light after it in the same frame.
    room.Load(test::ShellDocument(2));
    // Created after the shell, so the room's load has the head start and the light must still be
    // ready by the first frame with a renderer under the room.
    const auto light = Add<LightBuilder, SpaceLightModel>(kDaylight);
    ASSERT_TRUE(RunUntil([&] {
        return room.cso->Transform()->GetComponentInChildren<engine::MeshRenderer>() != nullptr;
    }));
    const auto main = light->GetView<LightViewComponent>()->GetLight();
    ASSERT_TRUE(main) << "the room is drawn before its light";
    EXPECT_TRUE(main->IsActiveAndEnabled());
    EXPECT_TRUE(light->GetComp<CreateCompleteComponent>()->Value());
    EXPECT_EQ(FastLight(light).GameObject()->SceneObj()->FindDeep("mainLight"), main->GetNode());
}

TEST_F(EnvironmentTest, AnOlderLightThatEndsLaterIsDropped) {
    const auto light = Add<LightBuilder, SpaceLightModel>(kDaylight);
    const auto complete = light->GetComp<CreateCompleteComponent>();
    ASSERT_TRUE(RunUntil([&] { return complete->Value(); }));
    RunFrames();  // The entity's events go out in its next walk.
    std::vector<std::string> finished;
    // Daylight's own finish event has gone out by now, so the list holds only later lights. The
    // name is taken while the event is handled, which records the rig that was up at that moment.
    light->AddEvtListener(CSOSpaceEvt::AddLightFinish, [&](int, const Args&) {
        finished.push_back(FastLight(light).GameObject()->SceneObj()->Name());
    });

    // The night is asked for first but arrives only after the sunset has been shown.
    test::HeldAsset night(kNight);
    const auto lights = zone->GetAbility<SpaceLightAbility>();
    // The hold on the night asset is already in place, so this request stays open while the sunset
    // is asked for and shown.
    lights->Update(kNight);
    RunFrames(3);
    lights->Update(kSunset);
    ASSERT_TRUE(RunUntil([&] { return !finished.empty(); }));
    EXPECT_THAT(finished, testing::ElementsAre(testing::HasSubstr("sunset")));

    // Lets the overtaken request end. It must send no second event, replace no rig and leave the
    // exported id at the sunset.
    night.Answer();
    RunSeconds(3);
    EXPECT_EQ(finished.size(), 1U);
    EXPECT_TRUE(complete->Value());
    EXPECT_THAT(FastLight(light).GameObject()->SceneObj()->Name(), testing::HasSubstr("sunset"));
    EXPECT_EQ(LightBuilder::Export(light)->AssetId, kSunset);
}

TEST_F(EnvironmentTest, AClimateShowsItsEffect) {
    const auto climate = Add<ClimateBuilder, SpaceClimateModel>(kPetals);
    EXPECT_TRUE(RunUntil([&] { return climate->GetComp<CreateCompleteComponent>()->Value(); }));
    EXPECT_TRUE(climate->GetView<ClimateViewComponent>()->Loaded());
    EXPECT_EQ(ClimateBuilder::Export(climate)->AssetId, kPetals);
}

/// A cube in a lit room, drawn.
class LitRoomTest : public test::WithRoot<test::GlTest> {
protected:
    // Members are initialised in the order they are declared, before this body, so the light
    // entity already stands under the zone when the zone gets its light ability.
    LitRoomTest() {
        zone->AddAbility<SpaceLightAbility>();
        zone->Active(true);
        room.Load(test::ShellDocument(2));
        room.cso->GetAbility<SpaceFurnitureAbility>()->LoadFurniture<FurnitureBuilder>(
            test::Record("cube", test::Props::Cube, {4, 0, 4}), false);
        camera->GetNode()->SetPosition({3, 3, -3});
        camera->GetNode()->LookAt({0.6f, 0.4f, 0.6f});
    }
    ~LitRoomTest() override { zone->Destroy(); }

    /// The screen once the light has come.
    engine::Image DrawUnder(const char* assetId) {
        zone->GetAbility<SpaceLightAbility>()->Update(assetId);
        // The completion flag does not say which light it belongs to, so the exported asset id is
        // compared as well. The cube is waited for too, since without its model a picture would
        // lack the prop to be lit.
        EXPECT_TRUE(RunUntil([&] {
            return light->GetComp<CreateCompleteComponent>()->Value() &&
                   room.Furniture("cube")->GetComp<CreateCompleteComponent>()->Value() &&
                   LightBuilder::Export(light)->AssetId == assetId;
        }));
        RunFrames(3);
        return DrawFrame();
    }

    test::FurnishedRoom room;
    Ref<CObject> zone = CSO::Create("zone");
    // Built under zone, so it must stay declared below it.
    Ref<CObject> light = [this] {
        const auto model = New<SpaceLightModel>();
        model->AssetId = kDaylight;
        return CSO::CreateWithParent<LightBuilder>(zone, "light", {model});
    }();
    Ref<engine::Camera> camera = engine::Node::Create("Camera")->AddComponent<engine::Camera>();
};

TEST_F(LitRoomTest, SwappingTheLightChangesPixels) {
    const auto day = DrawUnder(kDaylight);
    const auto night = DrawUnder(kNight);
    int changed = 0;
    int lit = 0;
    for (int y = 0; y < day.Height(); ++y) {
        for (int x = 0; x < day.Width(); ++x) {
            const auto a = day.At(x, y);
            const auto b = night.At(x, y);
            if (a != engine::Color32{0, 0, 0, 255}) ++lit;
            // Adds up the differences of the three colour channels and leaves alpha out. A change
            // of 4 in each gives 12 and does not count; 5 in each gives 15 and does, so slight
            // shifts in shade are ignored.
            if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 12) ++changed;
        }
    }
    // Guards against a picture that is nearly all black. For 200 by 100 pixels, more than 2000
    // must be lit by day and more than 400 must change by night.
    EXPECT_GT(lit, day.Width() * day.Height() / 10);
    // The other rig shades the lit props otherwise.
    EXPECT_GT(changed, day.Width() * day.Height() / 50);
}

}  // namespace
}  // namespace diorama
