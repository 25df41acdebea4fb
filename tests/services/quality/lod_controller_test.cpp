/*
 * Loads the level-of-detail file into the shared `LODController` and checks what it hands out.
 * Loading parses the percentages of the scenes, stores them and applies the file's bias to the
 * engine's quality settings. It is reached here by a component that loads after a short wait, by a
 * direct `Load` of text, and by the `Init` routine that reads a file by name. Before a load the
 * controller has no scene to give, so callers must expect null.
 */
#include "services/quality/lod_controller.h"

#include "engine/render/quality_settings.h"
#include "services/quality/test_lod.h"
#include "support/host/host_test.h"

namespace diorama {
namespace {

class LODControllerTest : public test::HostTest {
protected:
    // Must run before the component is added, since that reads the file from the streaming folder.
    void Ship(std::string_view text) {
        WriteFileAtomically(options.platform.folders.streaming / "rolelod.json", text);
    }

    static float Bias() { return engine::QualitySettings::Get().Current().lodBias; }
};

TEST_F(LODControllerTest, ATestBehaviourLoadsTheFileAndItsBias) {
    LODController& controller = LODController::GetInstance();
    EXPECT_EQ(controller.GetCurrentLODSceneBySceneName(), nullptr);
    EXPECT_EQ(controller.GetCurrentLODSceneByGameType(), nullptr);

    // Bias and percentages are written as strings and converted while loading. The conversion does
    // not reach `userMomentHistory`: its text lists 0.1, but its `percentNums` stays empty, as
    // checked at the end.
    Ship(R"({"list": [{"bias": "2.5", "common": {"percents": ["0.6", "0.25"]},
                       "zorSpace": {"percents": ["0.5"], "maxLevel": 1},
                       "userMomentHistory": {"percents": ["0.1"]}}]})");
    engine::Node::Create("Test")->AddComponent<TestLod>();
    RunFrames(2);
    EXPECT_NE(Bias(), 2.5f);  // It waits a tenth of a second first.
    ASSERT_TRUE(RunUntil([] { return engine::QualitySettings::Get().Current().lodBias == 2.5f; }));

    const LODScene* common = controller.GetCurrentLODSceneByGameType();
    ASSERT_TRUE(common);
    EXPECT_EQ(common->percentNums, (std::vector<float>{0.6f, 0.25f}));
    EXPECT_TRUE(common->IsNotEmpty());
    EXPECT_EQ(controller.GetCurrentLODSceneBySceneName(), common);  // No scene of its name.
    EXPECT_TRUE(controller.GetLODConfigCache().config.userMomentHistory->percentNums.empty());
}

TEST_F(LODControllerTest, WithoutABiasItStaysAndABadFileIsAnError) {
    const float before = Bias();
    // An empty bias means the current one is kept. The empty `common` still yields a scene, but
    // one without percentages, so callers need `IsNotEmpty` as well as the null check.
    LODController::GetInstance().Load(R"({"list": [{"bias": "", "common": {}}]})");
    EXPECT_EQ(Bias(), before);
    EXPECT_FALSE(LODController::GetInstance().GetCurrentLODSceneByGameType()->IsNotEmpty());

    for (const char* bad :
         {R"([1, 2])", R"({"list": []})", R"({"list": [{"common": {"percents": ["many"]}}]})"}) {
        EXPECT_THROW(LODController::GetInstance().Load(bad), Error) << bad;
    }
    const Routine missing = LODController::GetInstance().Init("nowhere.json");
    // `Init` gives a routine that has to be stepped, with frames run between the steps. The
    // missing file shows up as an exception during that stepping.
    EXPECT_THROW(while (missing.Step()) RunFrames(), Error);
}

}  // namespace
}  // namespace diorama
