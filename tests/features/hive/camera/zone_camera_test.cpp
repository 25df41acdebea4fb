#include "features/hive/camera/zone_camera.h"

#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "entity/entity.h"
#include "features/hive/camera/camera_object.h"
#include "features/hive/components.h"
#include "features/hive/hive_module.h"
#include "space/camera/camera_data_component.h"
#include "space/document/scene_object_component.h"
#include "support/hive/hive_app_test.h"

namespace diorama {
namespace {

using State = HiveCameraState;

class HiveZoneCameraTest : public test::HiveAppTest {
protected:
    void SetUp() override { OpenHive("880001"); }

    static Ref<HiveZoneCameraFocusAbility> Focus() {
        return Zone()->GetAbility<HiveZoneCameraFocusAbility>();
    }
    static State CameraState() {
        return Zone()->GetComp<HiveZoneCameraStateDataComponent>()->Value();
    }
    static CameraDataComponent& Data() { return *Camera()->GetComp<CameraDataComponent>(); }
    static std::string NearInfo() {
        return Module()->ModuleObject()->GetComp<HiveModuleNearDataComponent>()->GetFocusSpaceId();
    }
    static std::string Focused() {
        return Zone()->GetComp<HiveZoneCurrentSpaceDataComponent>()->SpaceId();
    }
    /// The size of the Far view that the apartment opened on, once its camera rests.
    float OpeningFarSize() {
        EXPECT_TRUE(UntilRest());
        EXPECT_EQ(CameraState(), State::Far);
        return Data().Shadow().Size;
    }
    static Ref<engine::Camera> EngineCamera() {
        return Camera()->GetComp<SceneObjectComponent>()->GetCamera();
    }

    /// Runs until the camera rests, and gives every state it went through on the way.
    std::vector<State> FlyToRest() {
        std::vector<State> seen{CameraState()};
        EXPECT_TRUE(RunUntil([&] {
            if (CameraState() != seen.back()) seen.push_back(CameraState());
            return !Zone()->GetComp<HiveZoneCameraStateDataComponent>()->IsMoving();
        }));
        return seen;
    }
};

TEST_F(HiveZoneCameraTest, TheApartmentOpensFarOnEveryRoom) {
    ASSERT_TRUE(Camera());
    EXPECT_EQ(Camera()->Name(), "HiveZoneCamera");
    EXPECT_TRUE(Camera()->IsInState<HiveCameraNoneState>());
    EXPECT_EQ(CameraState(), State::Far);
    RunFrames(30);
    // What the Far view frames is HiveFarViewTest's; here the camera shows it, and holds still.
    EXPECT_NEAR(EngineCamera()->orthographicSize, Data().Shadow().Size, 1e-4);
    EXPECT_NEAR(Data().Shadow().Size, Data().m_Current.Size, 1e-4);
    EXPECT_TRUE(EngineCamera()->GetNode()->ActiveInHierarchy());
}

class HiveFarViewTest : public test::HiveAppTest {};

/// Every room that a group's layout gives, on screens of each shape that a phone or a tablet has:
/// in the Far view each shows whole, inside the safe area, clear of the panel's bars at the top
/// and the bottom and of the sides; and together they fill that area across or from top to bottom,
/// so that the view is no wider than it needs to be.
TEST_F(HiveFarViewTest, FramesEveryRoomOfEveryLayoutInsideTheSafeArea) {
    struct Screen {
        int width, height, safeTop, safeBottom;
    };
    const Screen screens[] = {
        {720, 1280, 0, 0}, {720, 1440, 0, 0}, {1080, 2340, 96, 64}, {1536, 2048, 40, 0}};
    // Three, four, five and six slots; six of which four are empty.
    const std::pair<const char*, int> groups[] = {
        {"880001", 3}, {"880007", 4}, {"880002", 5}, {"880005", 6}, {"880003", 6}};
    SkipNotices();
    for (const Screen& screen : screens) {
        auto& facts = engine::Platform::Get().screen;
        facts.width = screen.width;
        facts.height = screen.height;
        facts.safeTop = screen.safeTop;
        facts.safeBottom = screen.safeBottom;
        const float w = static_cast<float>(screen.width);
        const float h = static_cast<float>(screen.height);
        const float top = h - screen.safeTop - HiveCameraShowAllAbility::kFarTopBand * h;
        const float bottom = screen.safeBottom + HiveCameraShowAllAbility::kFarBottomBand * h;
        const float side = HiveCameraShowAllAbility::kFarSideMargin * w;
        for (const auto& [group, slots] : groups) {
            SCOPED_TRACE(fmt::format("{} on {}x{}", group, screen.width, screen.height));
            OpenHive(group);
            ASSERT_TRUE(UntilRest());
            RunFrames(10);
            const auto camera = Zone()->GetAbility<HiveZoneCreateCameraAbility>()->Camera();
            Vector2 low(w, h), high(0, 0);
            for (int slot = 0; slot < 6; ++slot) {
                const auto room = Room(slot);
                ASSERT_EQ(room != nullptr, slot < slots) << slot;
                if (!room) continue;
                int drawn = 0;
                for (const auto& renderer :
                     room->Transform()->GetComponentsInChildren<engine::Renderer>()) {
                    if (!renderer->IsActiveAndEnabled()) continue;
                    ++drawn;
                    const Bounds box = renderer->WorldBounds();
                    for (int corner = 0; corner < 8; ++corner) {
                        const Vector3 point{corner & 1 ? box.Max().x : box.Min().x,
                                            corner & 2 ? box.Max().y : box.Min().y,
                                            corner & 4 ? box.Max().z : box.Min().z};
                        const Vector3 at = camera->WorldToScreenPoint(point);
                        low = glm::min(low, Vector2(at));
                        high = glm::max(high, Vector2(at));
                        // A pixel's slack for rounding.
                        EXPECT_GE(at.x, side - 1) << slot;
                        EXPECT_LE(at.x, w - side + 1) << slot;
                        EXPECT_GE(at.y, bottom - 1) << slot;
                        EXPECT_LE(at.y, top + 1) << slot;
                    }
                }
                EXPECT_GT(drawn, 0) << slot;
            }
            const float across = (high.x - low.x) / (w - 2 * side);
            const float upright = (high.y - low.y) / (top - bottom);
            EXPECT_GT(std::max(across, upright), 0.9f) << across << " " << upright;
            phone.pages.Close();
            ASSERT_TRUE(RunUntil([] { return !Zone(); }));
        }
    }
}

TEST_F(HiveZoneCameraTest, ARoomIsFlownToAndFramedNearThenTheHiveAgain) {
    const float far = OpeningFarSize();
    const auto room = Room(1);
    Focus()->FocusSpace(room, State::FarToNearMoving);
    EXPECT_EQ(CameraState(), State::FarToNearMoving);
    EXPECT_EQ(Focused(), "10002");
    EXPECT_EQ(NearInfo(), "10002");
    EXPECT_EQ(FlyToRest(),
              (std::vector<State>{State::FarToNearMoving, State::FarToNearMoving2, State::Near}));
    EXPECT_NEAR(Data().m_Current.Size, 6.8f, 1e-4);
    EXPECT_NEAR(Data().Shadow().Size, 6.8f, 1e-4);
    EXPECT_NEAR(EngineCamera()->orthographicSize, 6.8f, 1e-4);
    EXPECT_NEAR(glm::distance(Data().VCenter, room->Transform()->Position()), 0, 1e-4);
    EXPECT_NEAR(glm::distance(Data().MinPosition, Vector3(0, -1, 0)), 0, 1e-5);
    EXPECT_NEAR(glm::distance(Data().MaxPosition, Vector3(4, 5, 4)), 0, 1e-5);

    int ended = 0;
    Focus()->FocusHive(false, [&] { ++ended; });
    EXPECT_EQ(CameraState(), State::NearToFarMoving);
    EXPECT_EQ(Focused(), "");
    EXPECT_EQ(NearInfo(), "");
    EXPECT_EQ(FlyToRest(), (std::vector<State>{State::NearToFarMoving, State::Far}));
    EXPECT_EQ(ended, 1);
    EXPECT_NEAR(Data().Shadow().Size, far, 1e-3) << "the framing it opened on";
    EXPECT_FALSE(Zone()->GetComp<HiveZoneCurrentSpaceDataComponent>()->SpaceCObject().Lock());
}

TEST_F(HiveZoneCameraTest, AFlightRefusesAnotherButAForcedReturnReplacesIt) {
    int firstEnded = 0;
    int backEnded = 0;
    Focus()->FocusSpace(Room(1), State::FarToNearMoving, [&] { ++firstEnded; });
    RunFrames(2);

    // A swipe or a tap mid-flight changes nothing, nor does an unforced return.
    Focus()->FocusSpace(Room(0), State::NearToNearMoving);
    Focus()->FocusHive(false);
    EXPECT_EQ(CameraState(), State::FarToNearMoving);
    EXPECT_EQ(Focused(), "10002");
    Focus()->FocusSpace(nullptr, State::FarToNearMoving);
    EXPECT_EQ(Focused(), "10002");

    // Forced, the return takes over; forced again while it flies, it is refused.
    Focus()->FocusHive(true, [&] { ++backEnded; });
    EXPECT_EQ(CameraState(), State::NearToFarMoving);
    EXPECT_TRUE(Focus()->SetMovingForce(State::NearToFarMoving));
    EXPECT_EQ(FlyToRest(), (std::vector<State>{State::NearToFarMoving, State::Far}));
    EXPECT_EQ(firstEnded, 0);
    EXPECT_EQ(backEnded, 1);
    EXPECT_EQ(Focused(), "");
}

TEST_F(HiveZoneCameraTest, AGridNoticeSnapsTheUnlockedCameraToFar) {
    const float far = OpeningFarSize();
    Focus()->FocusSpace(Room(2), State::FarToNearMoving);
    FlyToRest();
    ASSERT_EQ(CameraState(), State::Near);
    const auto grid = Zone()->GetComp<SpaceCameraGridDataComponent>();

    // Locked, the camera stays where it is.
    Data().LockCamera();
    grid->SetCameraSize(grid->CameraMinSize, grid->CameraMaxSize);
    EXPECT_EQ(CameraState(), State::Near);
    Data().UnLockCamera();

    grid->SetCameraSize(grid->CameraMinSize, grid->CameraMaxSize);
    EXPECT_EQ(CameraState(), State::Far);
    EXPECT_NEAR(Data().Shadow().Size, far, 1e-4);
    EXPECT_NEAR(Data().m_Current.Size, far, 1e-4);
    // The apartment is in Preview: the room in focus is let go.
    EXPECT_EQ(Focused(), "");
    EXPECT_EQ(NearInfo(), "");
}

TEST_F(HiveZoneCameraTest, FlightCallbacksDoNothingOnceTheZoneIsGone) {
    int ended = 0;
    Focus()->FocusSpace(Room(0), State::FarToNearMoving, [&] { ++ended; });
    const Ref<CObject> zone = Zone();
    phone.pages.OpenScene("Empty", "over");
    ASSERT_TRUE(RunUntil([&] { return zone->Destroyed(); }));
    RunFrames(60);
    EXPECT_EQ(ended, 0);
}

}  // namespace
}  // namespace diorama
