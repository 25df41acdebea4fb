#include "features/hive/camera/zone_camera.h"

#include "engine/render/camera.h"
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
    EXPECT_NEAR(Data().Shadow().Size, 12, 1e-3);
    EXPECT_NEAR(EngineCamera()->orthographicSize, 12, 1e-3);
    EXPECT_TRUE(EngineCamera()->GetNode()->ActiveInHierarchy());
    // Far looks at the middle of the camera grid, as the framework's centre puts it.
    const Vector3 centre = Zone()->GetComp<SpaceCameraGridDataComponent>()->GetCenter();
    EXPECT_NEAR(glm::distance(Data().VCenter, centre), 0, 1e-4);
}

TEST_F(HiveZoneCameraTest, ARoomIsFlownToAndFramedNearThenTheHiveAgain) {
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
    EXPECT_NEAR(Data().Shadow().Size, 12, 1e-3);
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
    EXPECT_NEAR(Data().Shadow().Size, 12, 1e-4);
    EXPECT_NEAR(Data().m_Current.Size, 12, 1e-4);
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
