#include "features/hive/backdrop/bg_view.h"

#include "engine/scene/scene.h"
#include "entity/entity.h"
#include "features/hive/components.h"
#include "features/hive/hive_module.h"
#include "support/hive/hive_app_test.h"

namespace diorama {
namespace {

class HiveBgViewTest : public test::HiveAppTest {};

TEST_F(HiveBgViewTest, TheBackdropStandsBehindTheMiddleOfTheRooms) {
    const auto bg = [] { return engine::FindNode(HiveBgView::kBackdropName); };
    // Where the scene puts it.
    const Vector3 scene(0, -6.4f, 0);
    OpenHive("880001");
    ASSERT_TRUE(bg());
    RunFrames(2);
    // The three rooms' mean: (4.2, -4.2, 0), (0, -4.2, 4.2) and (4.2, -8.4, 4.2).
    EXPECT_NEAR(glm::distance(bg()->Position(), scene + Vector3(2.8f, -5.6f, 2.8f)), 0, 1e-4);

    // A room gone and the rest laid out again: the mean of those that are left.
    Room(2)->Destroy();
    Zone()->GetComp<HiveZoneCreateSpaceCSOEndDataComponent>()->SetValue(true);
    RunFrames(2);
    EXPECT_NEAR(glm::distance(bg()->Position(), scene + Vector3(2.1f, -4.2f, 2.1f)), 0, 1e-4);
}

}  // namespace
}  // namespace diorama
