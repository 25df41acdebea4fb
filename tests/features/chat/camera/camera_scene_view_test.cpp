/*
 * Checks that the built-in camera table reads as four device profiles and that the screen's height
 * divided by its width picks one of them, or none when the screen is too short for its width.
 */
#include "features/chat/camera/camera_scene_view.h"

#include <gtest/gtest.h>

#include "base/record.h"

namespace diorama {
namespace {

TEST(ChatCameraTableTest, TheScreenShapePicksTheProfile) {
    const auto config =
        FromJsonText<Ref<ChatIMCameraConfig>>(ChatIMCameraSceneView::BuiltInConfig());
    ASSERT_EQ(config->DeviceList.size(), 4u);
    // 2048 / 1536 is 1.3333 and gets 4:3, while 1439 / 1080 is 1.3324 and gets nothing, so the
    // lowest range starts between the two. 2340 / 1080 is 2.167 and must stay below the 20:9
    // range, which 2400 / 1080 = 2.222 reaches.
    const struct {
        int width, height;
        const char* profile;  // None below the first range.
    } cases[] = {
        {1080, 2400, "20:9"},   {1080, 1920, "16:9"},  {1536, 2048, "4:3"},
        {1080, 2340, "19.5:9"}, {1080, 1080, nullptr}, {1080, 1439, nullptr},
    };
    for (const auto& each : cases) {
        const float ratio = static_cast<float>(each.height) / static_cast<float>(each.width);
        const DeviceParam* profile = ChatIMCameraSceneView::SelectProfile(*config, ratio);
        if (!each.profile) {
            EXPECT_FALSE(profile) << each.width << "x" << each.height;
            continue;
        }
        ASSERT_TRUE(profile) << each.width << "x" << each.height;
        EXPECT_EQ(profile->name, each.profile);
        ASSERT_EQ(profile->cameraList.size(), 5u);
        EXPECT_FLOAT_EQ(profile->cameraList[4]->nativePercent, 0.5788177f);
        EXPECT_FLOAT_EQ(profile->cameraList[1]->position.y, 2.85f);
        EXPECT_FLOAT_EQ(profile->cameraList[4]->size, 6.6f);
    }
}

}  // namespace
}  // namespace diorama
