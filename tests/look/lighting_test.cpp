/*
 * Covers the loading of lighting presets by quality level, the room lights and the weather built
 * on it. Most rigs are small node trees written as JSON, on which a KipEffectLoader applies the
 * preset of the current level to the lights and probe it refers to. The tests change the level or
 * the weather, run frames and read the values back. A value such as 9 written by hand serves as a
 * marker: if it is still there, nothing was loaded again.
 */
#include "engine/render/mesh_renderer.h"
#include "engine/render/property_block.h"
#include "engine/render/quality_settings.h"
#include "engine/render/reflection_probe.h"
#include "engine/render/render_settings.h"
#include "look/scene_extends.h"
#include "look/weather_managers.h"
#include "look_test.h"
#include "support/near.h"

namespace diorama {
namespace {

using namespace engine;
using test::Make;
using testing::ElementsAre;

using EffectLoaderTest = test::EngineTest;

// The loader puts an instance of the template under its node and keeps the child named after the
// level, whatever the case of its letters.
TEST_F(EffectLoaderTest, KeepsOnlyTheChildOfItsLevel) {
    const auto levels = test::Template(R"({"name": "Levels", "children": [
        {"name": "D"}, {"name": "c"}, {"name": "APlus"}, {"name": "Extra"}]})");
    const auto rig = Make(R"({"components": {"KipEffectLoader": {}}, "children": [{}]})");
    const auto loader = rig->GetComponent<KipEffectLoader>();

    // Level 2 has no child in the template, so all are removed; 7, past the named levels, falls
    // back to "APlus".
    const std::pair<int, std::vector<std::string>> cases[] = {
        {4, {"APlus"}}, {1, {"c"}}, {2, {}}, {7, {"APlus"}}};
    for (const auto& [level, expected] : cases) {
        loader->QualityLevel = static_cast<OrmelQualityLevel>(level);
        const auto instance = loader->LoadGameObject(KipEffectLoadType::LoadByLevelsPrefab, levels);
        std::vector<std::string> names;
        for (const auto& child : instance->Children()) names.push_back(child->Name());
        EXPECT_EQ(names, expected) << level;
        EXPECT_EQ(instance->Name(), "Levels");
        // The rig began with a child of its own, and each load replaces what was there, so one
        // child is left every time.
        ASSERT_EQ(rig->ChildCount(), 1);
        EXPECT_EQ(rig->Child(0), instance);
    }
}

// The search looks at the root nodes of the scene, not just the given node's own ancestors, and
// does not go down into children.
TEST_F(EffectLoaderTest, IsFoundOnlyOnARootOfTheNodesScene) {
    const auto nested = Make(R"({"children": [{"components": {"KipEffectLoader": {}}}]})");
    EXPECT_FALSE(GameObjectExtends::TryGetKipEffectLoader(nested)) << "children are not searched";
    const auto rig =
        Make(R"({"components": {"KipEffectLoader": {}}, "children": [{"name": "A"}]})");
    // Found from an unrelated tree, since the rig is another root of the same scene.
    EXPECT_EQ(GameObjectExtends::TryGetKipEffectLoader(nested),
              rig->GetComponent<KipEffectLoader>());
    EXPECT_EQ(GameObjectExtends::TryGetKipEffectLoader(rig->Find("A")),
              rig->GetComponent<KipEffectLoader>());
    EXPECT_FALSE(GameObjectExtends::TryGetKipEffectLoader(nullptr));
}

TEST_F(EffectLoaderTest, AppliesALevelsPresetOnceForEachChangeOfLevel) {
    // There is no preset of its own for level 5 here; it takes "LevelAPlus".
    QualitySettings::Get().SetLevel(5);
    const auto rig = Make(R"({
        "components": {
            "KipReferencesComponent": {"Lights": {"MainLight": "@Main", "FaceLight": "@Face"}},
            "KipEffectLoader": {"ReferencesComponent": "@.", "LevelConfig": {
                "LevelAPlus": {"Effect": {"MainLight": {"Intensity": 2},
                                          "OtherLights": [{"Type": "FaceLight"}]}},
                "LevelD": {"Effect": {"MainLight": {"Intensity": 3}, "Rendering": {"GI": 0.5}}}}}},
        "children": [{"name": "Main", "position": [1, 2, 3], "components": {"Light": {}}},
                     {"name": "Face", "components": {"Light": {}}}]})");
    const auto loader = rig->GetComponent<KipEffectLoader>();
    const auto light = rig->GetComponentInChildren<Light>();
    // True until the first load has been made.
    EXPECT_TRUE(loader->FirstVisible());
    RunFrames(2);
    EXPECT_FALSE(loader->FirstVisible());
    EXPECT_EQ(light->intensity, 2);
    // The preset gives no position, so the light keeps its own.
    EXPECT_THAT(light->GetNode()->Position(), test::Near({1, 2, 3}));

    light->intensity = 9;
    RunFrames(3);
    EXPECT_EQ(light->intensity, 9) << "the level above APlus is no change";

    // Writes the rig as it stands, with intensity 9, into the preset of the level in use. It has
    // to come before the change of level, which loads other values over it.
    loader->SaveOnEditMode(false);
    QualitySettings::Get().SetLevel(0);
    RunFrames();
    EXPECT_EQ(light->intensity, 3);
    EXPECT_EQ(KipRenderingController::GetGI(), 0.5f);
    // "LevelD" lists no other lights, so the face light is switched off; it comes back with
    // "LevelAPlus".
    EXPECT_FALSE(rig->Find("Face")->ActiveSelf());

    QualitySettings::Get().SetLevel(4);
    RunFrames();
    EXPECT_EQ(light->intensity, 9) << "as it was saved";
    EXPECT_TRUE(rig->Find("Face")->ActiveSelf());

    loader->LevelConfig = nullptr;
    // Without a config the load is given up with a logged error and does not throw.
    loader->StartLoad();
    EXPECT_THAT(TakeErrors(), ElementsAre("ReLoad fail. LevelConfig is null."));
}

// LoadFirst loads at once on a running rig, and the flag behind FirstVisible keeps the fixed step
// from loading a second time.
TEST_F(EffectLoaderTest, MakesItsFirstLoadWhenAskedAndNotAgainInItsFixedStep) {
    QualitySettings::Get().SetLevel(4);
    // Builds a fresh rig on each call, for one case that is active and one that is not.
    const auto rig = [] {
        return Make(R"({
        "components": {
            "KipReferencesComponent": {"Lights": {"MainLight": "@Main"}},
            "KipEffectLoader": {"ReferencesComponent": "@.", "lowAdditionalLight": 0.25,
                "LevelConfig": {"LevelAPlus": {"Effect": {"MainLight": {"Intensity": 2}}}}}},
        "children": [{"name": "Main", "components": {"Light": {}}}]})");
    };
    const auto awake = rig();
    const auto loader = awake->GetComponent<KipEffectLoader>();
    const auto light = awake->GetComponentInChildren<Light>();
    loader->LoadFirst();
    EXPECT_FALSE(loader->FirstVisible());
    EXPECT_EQ(light->intensity, 2);
    ASSERT_TRUE(ShaderGlobals::Get().Find("LowAdditionalLight"));
    EXPECT_EQ(ShaderGlobals::Get().Find("LowAdditionalLight")->vector.x, 0.25f)
        << "the fill light comes with the preset, before the loader's update";

    // A marker: another load would bring back the preset's 2.
    light->intensity = 9;
    loader->LoadFirst();
    RunFrames(2);
    EXPECT_EQ(light->intensity, 9) << "neither a second call nor the fixed step loads again";

    // One that is not running is left to its first fixed step once it runs.
    const auto asleep = rig();
    asleep->SetActive(false);
    const auto later = asleep->GetComponent<KipEffectLoader>();
    // Does nothing on an inactive node, so the flag stays set and the first load is still owed.
    later->LoadFirst();
    EXPECT_TRUE(later->FirstVisible());
    asleep->SetActive(true);
    RunFrames();
    EXPECT_FALSE(later->FirstVisible());
    EXPECT_EQ(asleep->GetComponentInChildren<Light>()->intensity, 2);
}

// A preset's probe settings are copied to the rig's probe, and a preset without a probe, or with
// one that is off, switches the rig's off.
TEST_F(EffectLoaderTest, APresetSwitchesTheRigsProbeAndGivesItsSettings) {
    QualitySettings::Get().SetLevel(4);
    const auto rig = Make(R"({
        "components": {
            "KipReferencesComponent": {"Probe": "@Probe"},
            "KipEffectLoader": {"ReferencesComponent": "@.", "LevelConfig": {
                "LevelAPlus": {"Effect": {"ReflectionProbe": {"importance": 3, "hdr": false,
                    "blendDistance": 2, "size": [4, 3, 4], "backgroundColor": "#203040",
                    "resolution": 32, "center": [1, 1, 1]}}},
                "LevelD": {"Effect": {}}}}},
        "children": [{"name": "Probe", "components": {"ReflectionProbe": {"mode": "ViaScripting"}}}]})");
    const auto probe = rig->GetComponentInChildren<ReflectionProbe>();
    RunFrames(2);
    EXPECT_TRUE(probe->Enabled());
    EXPECT_EQ(probe->importance, 3);
    EXPECT_FALSE(probe->hdr);
    EXPECT_EQ(probe->blendDistance, 2);
    EXPECT_EQ(probe->size, Vector3(4, 3, 4));
    EXPECT_EQ(probe->backgroundColor, Color::FromBytes(0x20, 0x30, 0x40));
    EXPECT_EQ(probe->resolution, 32);
    EXPECT_EQ(probe->center, Vector3()) << "the box's place is the rig's own";
    EXPECT_TRUE(probe->Pending()) << "a new resolution is captured again";

    QualitySettings::Get().SetLevel(0);
    RunFrames();
    EXPECT_FALSE(probe->Enabled()) << "a preset without a probe switches it off";

    probe->importance = 5;
    // Saving at level 0 gives "LevelD" a probe that it did not have, stored with importance 5 and
    // switched off.
    rig->GetComponent<KipEffectLoader>()->SaveOnEditMode(false);
    const auto& saved = rig->GetComponent<KipEffectLoader>()->LevelConfig->LevelD->Effect;
    ASSERT_TRUE(saved.ReflectionProbe);
    EXPECT_EQ(saved.ReflectionProbe->importance, 5);
    EXPECT_FALSE(saved.ReflectionProbe->Enabled());

    // Now the preset has a probe, but one that is off: applied, it switches the rig's off too.
    QualitySettings::Get().SetLevel(4);
    RunFrames();
    ASSERT_TRUE(probe->Enabled());
    QualitySettings::Get().SetLevel(0);
    RunFrames();
    EXPECT_FALSE(probe->Enabled());
    EXPECT_EQ(probe->importance, 3) << "and takes none of its settings";
}

using RoomLightTest = test::LookTest;

// Goes through each room light at each level, checks the number of lights and compares the floor's
// colour in the pictures.
TEST_F(RoomLightTest, EachLightsEveryLevelAndDrawsItsOwnPicture) {
    MakeStage();
    std::vector<Color32> floors;
    for (const std::string name :
         {"daylight", "morning", "sunset", "cloudy", "starlight", "night"}) {
        for (int level = 0; level < QualitySettings::kLevelCount; ++level) {
            // Set before the prefab is spawned, so the rig makes its first load at this level.
            QualitySettings::Get().SetLevel(level);
            const auto rig = Spawn("look/lights/" + name + ".prefab");
            const Color32 floor = DrawFrame().At(60, 60);
            ASSERT_TRUE(rig->FindDeep("mainLight")) << name << level;
            // One light up to level 2, two at level 3 and three from level 4.
            EXPECT_EQ(std::ssize(rig->GetComponentsInChildren<Light>()), Clamp(level - 1, 1, 3));
            // Removed at once, or the next picture would be lit by both rigs.
            rig->DestroyNow();
            // Colours are compared at level 4 alone; each must differ by more than the tolerance
            // of 4 from those before it.
            if (level != 4) continue;
            EXPECT_THAT(floors, testing::Not(testing::Contains(test::IsColor(floor, 4)))) << name;
            floors.push_back(floor);
        }
    }
    // Relies on the order of the names above: daylight is first and night last.
    EXPECT_GT(floors.front().b, floors.back().b + 50);
}

TEST_F(RoomLightTest, TheRoomManagerSwitchesTemplatesByDescription) {
    Make(R"({"components": {"KipEffectLoader": {"LoadType": "LoadByLevelsPrefab"},
                            "KipRoomWeatherManager": {}}})");
    const auto manager = KipRoomWeatherManager::Current();
    // Sets a description and returns the name of the template then shown, the first child under
    // the light's node.
    const auto shown = [&](const char* desc) {
        manager->SetLight(desc);
        return manager->GetLightGo()->Child(0)->Name();
    };
    EXPECT_EQ(shown("Morning"), "morning_levels");
    EXPECT_EQ(shown("Night"), "night_levels");
    // An empty description keeps the light that is shown, while an unknown one falls back to
    // daylight. Both log an error.
    EXPECT_EQ(shown(""), "night_levels");
    EXPECT_EQ(shown("Noon"), "daylight_levels");
    EXPECT_THAT(TakeErrors(), ElementsAre("weatherParam.JsonData.Desc is null or empty. ",
                                          "weatherParam.JsonData.Desc is invalid. Noon"));
}

// Spawns the weather prefab and keeps its loader and main light at hand. Members are initialised
// in order of declaration, so `weather` has to stay first.
class WeatherTest : public test::LookTest {
protected:
    // Reads the expected intensity from the loaded config, so the tests hold no numbers of their
    // own and follow changes to the presets.
    float IntensityAt(int slot) const {
        return loader->ZorSpaceLevelsConfig->LevelAPlus[slot]->Data.Effect.MainLight.Intensity;
    }

    Ref<KipWeatherManager> weather =
        Spawn("look/Weather.prefab")->GetComponent<KipWeatherManager>();
    Ref<KipEffectLoader> loader = weather->EffectLoader;
    Ref<Light> sun = weather->Lights.MainLight;
};

TEST_F(WeatherTest, ChangesAtOnceUntilTheSceneHasLoadedAndThenFades) {
    RunFrames(2);
    // Asks for 2 seconds, yet the light has its new value right after the call, with no frame in
    // between.
    weather->ChangeWeather(4, false, 2);
    EXPECT_FLOAT_EQ(sun->intensity, IntensityAt(4));
    // Still at once; the calls after it, with the same duration, fade.
    weather->ChangeWeather(1, true, 2);
    EXPECT_FLOAT_EQ(sun->intensity, IntensityAt(1));

    weather->ChangeWeather(3, false, 2);
    RunSeconds(1);
    // Asking again for the weather that is fading in neither restarts nor ends the fade: after 1
    // of 2 seconds it is half way.
    weather->ChangeWeather(3, false, 2);
    EXPECT_NEAR(InverseLerp(IntensityAt(1), IntensityAt(3), sun->intensity), 0.5f, 0.05f);
    RunSeconds(1.5);
    // After 2.5 seconds the light rests at 0.99 of the way, and the next call for the same weather
    // sets the exact value.
    EXPECT_FLOAT_EQ(sun->intensity, Lerp(IntensityAt(1), IntensityAt(3), 0.99f));
    weather->ChangeWeather(3, false, 2);
    EXPECT_FLOAT_EQ(sun->intensity, IntensityAt(3));

    weather->ChangeWeather(9, false, 0);
    // An index past the end takes slot 6, and a duration of 0 changes at once.
    EXPECT_FLOAT_EQ(sun->intensity, IntensityAt(6));
}

// A colour set before the loader's first load is not overwritten by it, but loading the preset of
// another level replaces it.
TEST_F(WeatherTest, AColourOutlastsTheFirstLoadButNotAChangeOfLevel) {
    const Color red{1, 0, 0, 1};
    weather->ChangeColor(red);
    // Enough frames for the first load to have happened.
    RunFrames(25);
    EXPECT_EQ(weather->GetWeatherColor(), red);
    // The floor's shadow follows the chosen colour at half strength.
    EXPECT_EQ(loader->ReferencesComponent->GetFloorColors().shadow, red * 0.5f);

    QualitySettings::Get().SetLevel(1);
    RunFrames(10);
    EXPECT_NE(weather->GetWeatherColor(), red);
}

}  // namespace
}  // namespace diorama
