/*
 * Starts the app and opens its pages, and runs frames until the host's records show that each step
 * has finished.
 */
#include "support/app/app_test.h"

#include "engine/scene/assets.h"
#include "engine/scene/scene.h"

namespace test {

void AppTest::Launch() {
    engine::Scene::Load("AppBootScene",
                        engine::BuiltInResources().Load<engine::Node>("Scenes/AppBootScene"));
}

void AppTest::Boot() {
    Launch();
    // ASSERT_TRUE leaves only this function, so a caller carries on after a failed boot.
    ASSERT_TRUE(RunUntilRecord({{"reply", "AppColdLaunchService/unityApplicationInitFinish"}}));
}

void AppTest::Open(const std::string& sceneName, host::Json params) {
    phone.pages.OpenScene(sceneName, std::move(params));
    ASSERT_TRUE(RunUntilRecord({{"call", "SceneUIMessageService/onSceneActived"},
                                {"options", {{"sceneName", sceneName}}}}));
}

}  // namespace test
