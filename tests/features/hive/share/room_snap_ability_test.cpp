/*
 * Takes the snapshot of the owner's room and checks the image file and the room's layers
 * afterwards. Rendering one room alone involves moving its nodes to other layers for a while, so
 * each test records the layers first and compares them after the snapshot, both when the render
 * succeeds and when it throws.
 */
#include "features/hive/share/room_snap_ability.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/render/image.h"
#include "entity/entity.h"
#include "features/hive/camera/zone_camera.h"
#include "features/hive/components.h"
#include "space/document/element_components.h"
#include "space/gestures/layer_helper.h"
#include "support/hive/hive_app_test.h"

namespace diorama {
namespace {

using State = HiveCameraState;

using Layers = std::vector<std::pair<Ref<engine::Node>, int>>;

/// Every node of the room with its layer, parents first.
Layers LayersOf(const Ref<engine::Node>& node) {
    Layers layers{{node, node->Layer()}};
    for (const auto& child : node->Children()) {
        const auto below = LayersOf(child);
        layers.insert(layers.end(), below.begin(), below.end());
    }
    return layers;
}

/// Whether each node still has the layer it had; nodes made since do not count.
bool StillOn(const Layers& layers) {
    return std::ranges::all_of(
        layers, [](const auto& entry) { return entry.first->Layer() == entry.second; });
}

// A missing file gives no bytes to decode, so the caller checks that the image is not empty before
// reading its pixels.
engine::Image Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    return engine::Image::Decode(bytes);
}

/// A render that fails by throwing, as a lost context would.
class ThrowingSnap final : public HiveZoneRoomSnapAbility {
    // Only the render step is replaced, so the layer changes around it are those of the real
    // ability.
    std::string GetSnapShotResoult(const Ref<engine::Camera>&, const ImageRequest&) override {
        throw std::runtime_error("the render failed");
    }
};

class HiveRoomSnapTest : public test::HiveAppTest {
protected:
    HiveRoomSnapTest() { SkipNotices(); }

    static std::string Snapshot(const Ref<HiveZoneRoomSnapAbility>& snap) {
        const auto task = snap->SnapshotHive();
        // The snapshot has to finish within the call, as no frames are run before the result is
        // read.
        EXPECT_TRUE(task.IsDone());
        return task.Result();
    }
};

TEST_F(HiveRoomSnapTest, TheOwnersRoomAloneIsRenderedWhereverTheCameraIsAndItsLayersComeBack) {
    OpenHive("880002");
    const auto owner = Room(0);
    ASSERT_EQ(owner->GetComp<SpaceIdDataComponent>()->SpaceId(), "10002");
    // The camera rests in another member's room, so a picture of the current view would show the
    // wrong one.
    Zone()->GetAbility<HiveZoneCameraFocusAbility>()->FocusSpace(Room(2), State::FarToNearMoving);
    ASSERT_TRUE(UntilRest());
    const auto before = LayersOf(owner->Transform());

    const std::string path = Snapshot(Zone()->GetAbility<HiveZoneRoomSnapAbility>());
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(path.ends_with("HiveSpaceSnapshot.png"));
    const auto image = Load(path);
    ASSERT_FALSE(image.Empty());
    EXPECT_EQ(image.Width(), 586);
    EXPECT_EQ(image.Height(), 880);
    // Transparent opposite corners show that nothing around the room, such as the backdrop, was
    // drawn into them.
    EXPECT_EQ(image.At(0, 0).a, 0);
    EXPECT_EQ(image.At(585, 879).a, 0);
    EXPECT_TRUE(StillOn(before));
}

TEST_F(HiveRoomSnapTest, AThrowingRenderStillPutsTheRoomBackWhereTapsFindIt) {
    OpenHive("880001");
    const auto owner = Room(0);
    const auto before = LayersOf(owner->Transform());
    const auto snap = Zone()->AddAbility<ThrowingSnap>();
    const auto task = snap->SnapshotHive();
    ASSERT_TRUE(task.IsDone());
    // The exception is kept in the task and comes out when the result is asked for, not from
    // SnapshotHive itself.
    EXPECT_THROW(task.Result(), std::runtime_error);
    EXPECT_TRUE(StillOn(before));
    // StillOn looks only at nodes recorded before. Listing the room again also covers nodes made
    // since, none of which may be left on the ignored layer.
    EXPECT_TRUE(std::ranges::none_of(LayersOf(owner->Transform()), [](const auto& entry) {
        return entry.second == LayerHelper::IgnoreLayer();
    }));
}

}  // namespace
}  // namespace diorama
