/*
 * Checks the cell bounds and the centre that a zone's camera grid takes from the layout of its
 * rooms. One test compares layouts of different sizes, opened one after the other; the other
 * destroys the rooms and expects the last bounds to stay.
 */
#include "features/hive/camera/grid_size_ability.h"

#include "entity/entity.h"
#include "space/camera/camera_data_component.h"
#include "support/hive/hive_app_test.h"

namespace diorama {
namespace {

class HiveZoneGridSizeTest : public test::HiveAppTest {
protected:
    static Ref<SpaceCameraGridDataComponent> Grid() {
        return Zone()->GetComp<SpaceCameraGridDataComponent>();
    }
};

TEST_F(HiveZoneGridSizeTest, TheGridSpansTheLayoutsCellsRoomsWide) {
    struct Layout {
        const char* group;
        // The bounds are the rounded centre plus and minus (extent + 1) rooms of 8 units. For
        // 880001 on y: -9.2 rounds to -9, and 2 * 8 = 16 gives -25 and 7.
        Vector3Int min, max;
        Vector3 center;  ///< Grid units, before rounding.
    };
    // Three slots: the table's centre (0.5, -1.5, 0.5) and extent 1 on each axis, 16.8 units a
    // cell; six slots: centre (0, 1, 0), extent 2. The far corner adds (extent + 1) rooms.
    const Layout cases[] = {
        {"880001", {8, -25, 8}, {40, 7, 40}, {24.4f, -9.2f, 24.4f}},
        {"880003", {0, 17, 0}, {48, 65, 48}, {24, 40.8f, 24}},
    };
    for (const Layout& each : cases) {
        SCOPED_TRACE(each.group);
        OpenHive(each.group);
        EXPECT_EQ(Grid()->CameraMinSize, each.min);
        EXPECT_EQ(Grid()->CameraMaxSize, each.max);
        EXPECT_NEAR(glm::distance(Grid()->center, each.center), 0, 1e-3);
        // The old page gets ten frames to go before the next group opens.
        phone.pages.Close();
        RunFrames(10);
    }
}

TEST_F(HiveZoneGridSizeTest, WithNoRoomLeftTheGridKeepsItsLastValue) {
    OpenHive("880001");
    const Vector3Int min = Grid()->CameraMinSize;
    const Vector3Int max = Grid()->CameraMaxSize;
    for (int slot = 0; slot < 3; ++slot) Room(slot)->Destroy();
    RunFrames(3);
    EXPECT_EQ(Grid()->CameraMinSize, min);
    EXPECT_EQ(Grid()->CameraMaxSize, max);
}

}  // namespace
}  // namespace diorama
