/*
 * Covers the space camera from single smoothing steps up to whole gestures, focusing, framing,
 * tweens and filmed shots. Gestures and abilities write the wanted values into `m_Current` of the
 * shared `CameraDataComponent`. The update ability then moves the shown values in `Shadow()`
 * towards them frame by frame, in a mode chosen separately for rotation, scale and movement.
 * Locking or a cleared `EnableUpdate` suspends parts of this while something else drives the
 * camera. The early cases need no scene, while the later ones share a fixture that builds a zone
 * with its camera.
 */
#include "engine/render/camera.h"
#include "engine/platform/platform.h"
#include "engine/scene/assets.h"
#include "engine/timeline/director.h"
#include "entity/entity.h"
#include "space/camera/camera_builder.h"
#include "space/camera/camera_event_ability.h"
#include "space/camera/camera_faster.h"
#include "space/camera/camera_focus_ability.h"
#include "space/camera/camera_helper.h"
#include "space/camera/camera_input_ability.h"
#include "space/camera/camera_timeline_art_ability.h"
#include "space/camera/camera_tween_ability.h"
#include "space/camera/camera_update_ability.h"
#include "space/camera/camera_view_ability.h"
#include "space/camera/space_camera_abilities.h"
#include "space/document/kind_markers.h"
#include "space/document/scene_object_component.h"
#include "space/document/space_evt.h"
#include "support/allocations.h"
#include "support/engine_test.h"
#include "support/near.h"
#include "support/parts.h"

namespace diorama {
namespace {

using test::Near;
using Update = CameraUpdateAbility;

TEST(CameraSmoothing, SpringAndKalmanSteps) {
    const CameraFactors factors;
    EXPECT_NEAR(factors.EstablishFactor(), 0.2381f, 1e-4f);

    float value = 0, velocity = 0;
    // The velocity is updated first and the value then moves with the new one. A distance of 1
    // adds 20 per second, so 0.02 s gives 0.4, and 0.4 over 0.02 s moves the value by 0.008.
    Update::UpdateValue(UpdateMode::Target, value, velocity, 1, 0.02f, factors, 0.8f);
    EXPECT_NEAR(velocity, 0.4f, 1e-5f);
    EXPECT_NEAR(value, 0.008f, 1e-6f);

    // Close to the target the speed is capped, so the rest takes at least the establish time.
    EXPECT_NEAR(Update::UpdateMmt(1, 0.01f, 0.02f, false, factors), 0.01f / 0.2381f, 1e-4f);
    // The `true` lifts the cap, and the speed of 1 merely decays a little.
    EXPECT_NEAR(Update::UpdateMmt(1, 0.01f, 0.02f, true, factors), 0.9235f, 1e-3f);

    float x = 0, m = 0;
    // The step covers 0.8 of the distance at once. The remembered speed is 0.8 of what that took:
    // 0.8 / 0.02 = 40, times 0.8 is 32. The division by the frame time is why a frame of zero
    // length must be kept away from this mode.
    Update::KalmanStep(x, m, 1, 0.02f, 0.8f);
    EXPECT_NEAR(x, 0.8f, 1e-6f);
    EXPECT_NEAR(m, 32, 1e-4f);

    float coast = 0, pan = 1;
    // In free mode the target of 5 has no pull and the speed just dies away. Over 0.2 s it falls
    // by exp(-0.2 / 0.2381), which is about 0.4317.
    Update::UpdateValue(UpdateMode::Free, coast, pan, 5, 0.2f, factors, 0.8f);
    EXPECT_NEAR(pan, 0.4317f, 1e-3f);

    // A stall: the spring modes take at most 0.2 s, the Kalman mode the whole frame.
    float slow = 0, slowVelocity = 0;
    Update::UpdateValue(UpdateMode::Target, slow, slowVelocity, 1, 1, factors, 0.8f);
    // 20 per second over the permitted 0.2 s gives 4; the full second would give 20.
    EXPECT_NEAR(slowVelocity, 4, 1e-4f);
}

TEST(CameraSmoothing, ClampDropsOnlyOutwardVelocity) {
    float value = -20, velocity = -3;
    Update::Clamp(value, velocity, -18, 30);
    EXPECT_EQ(value, -18);
    EXPECT_EQ(velocity, 0);
    // The value now sits exactly on the lower bound, and a velocity leading back inside must
    // survive or it could not leave.
    velocity = 3;
    Update::Clamp(value, velocity, -18, 30);
    EXPECT_EQ(velocity, 3);
    value = 7;
    Update::Clamp(value, velocity, 5, 1);  // Reversed bounds are reported and change nothing.
    EXPECT_EQ(value, 7);
}

TEST(CameraData, RecordsAndDerivedValues) {
    CameraParamters a, b;
    // Height and base scale are left out of the comparison, so differences of 4 and 3 still count
    // as equal, whereas 0.02 in position does not.
    b.Height = 4;
    b.BaseScale = 3;
    EXPECT_TRUE(a.CustomEqual(b));
    b.Position.x = 0.02f;
    EXPECT_FALSE(a.CustomEqual(b));

    CameraDataComponent data;
    data.Shadow().Height = 2;
    // Sets the target to -6 but leaves the shown height at 2. The moment is placed between them,
    // at the target plus 0.8 of the distance of 8, which is 0.4.
    data.SetHeigh(-6);
    EXPECT_EQ(data.m_Current.Height, -6);
    EXPECT_NEAR(data.m_Moment.Height, -6 + 0.8f * 8, 1e-5f);
    EXPECT_EQ(data.Shadow().Height, 2);

    float gap = 5;
    // The gap is stored as a size without sign, and 0 becomes 1, so the result is positive in both
    // cases. The earlier value of 5 plays no part.
    CameraDataComponent::SetFocusGap(gap, 0);
    EXPECT_EQ(gap, 1);
    CameraDataComponent::SetFocusGap(gap, -3);
    EXPECT_EQ(gap, 3);
    EXPECT_NEAR(data.LimitMinSize(), 1.3332f, 1e-5f);
}

TEST(CameraData, SizeBands) {
    CameraDataComponent data;
    // A band includes its lower edge: 6.9 is still near, 7.0 is already middle. The size shown
    // decides, not the size aimed for.
    const std::pair<float, CameraSizeStatus> bands[] = {
        {6.9f, CameraSizeStatus::Near}, {7.0f, CameraSizeStatus::Middle},
        {8.0f, CameraSizeStatus::Far},  {11, CameraSizeStatus::MiddleFar},
        {12, CameraSizeStatus::BigFar},
    };
    for (const auto& [size, band] : bands) {
        data.Shadow().Size = size;
        EXPECT_EQ(CameraEventAbility::UpdateCameraSizeState(data), band) << size;
    }
}

class SpaceCameraTest : public test::EngineTest {
protected:
    // The grid component is in place before the camera is created, and the zone's camera abilities
    // are added before the zone is activated. The screen of 1000 by 2000 matches the aspect of
    // 0.5, and the pixel distances in the gesture cases depend on it. A frame is run last, so the
    // cases start from a camera that has updated once.
    SpaceCameraTest() {
        engine::Platform::Get().screen = {1000, 2000};
        zone->AddComp<SpaceCameraGridDataComponent>();
        cameraEntity = CSO::CreateWithParent<CameraBuilder>(zone, "camera");
        zone->AddAbility<SpaceCameraParamAbility>();
        zone->AddAbility<SpaceCameraShowAllAbility>();
        zone->AddAbility<SpaceCameraFocusAbility>();
        zone->AddAbility<SpaceCameraEventAbility>();
        zone->Active(true);
        data = cameraEntity->GetComp<CameraDataComponent>();
        input = cameraEntity->GetAbilityByBaseClass<CameraInputAbility>();
        cameraEntity->GetView<CameraViewAbility>()->SetCameraVisible(true);
        camera()->SetAspect(0.5f);
        RunFrames();
    }

    // Destroys the zone explicitly, which is also the parent of the camera entity.
    ~SpaceCameraTest() override { zone->Destroy(); }

    Ref<engine::Camera> camera() const {
        return cameraEntity->GetComp<SceneObjectComponent>()->GetCamera();
    }

    /// Shown and target values over a second: they must stay numbers.
    void ExpectSettled() {
        for (int i = 0; i < 30; ++i) {
            RunFrames();
            const CameraParamters& shown = data->Shadow();
            ASSERT_TRUE(std::isfinite(shown.Size) && std::isfinite(shown.Angle.x) &&
                        std::isfinite(shown.Position.x) && std::isfinite(shown.BaseScale));
        }
    }

    Ref<CObject> zone = CSO::Create("zone");
    Ref<CObject> cameraEntity;
    Ref<CameraDataComponent> data;
    Ref<CameraInputAbility> input;
};

// Each property fetches its part the way the builder adds it: a wrong type or kind of fetch
// shows as a null.
TEST_F(SpaceCameraTest, ItsAccessorAnswersEveryPartTheBuilderAdds) {
    const auto parts = FastCamera(cameraEntity);
    DIORAMA_CAMERA_PARTS(DIORAMA_EXPECT_PART)
    EXPECT_EQ(FastCamera(cameraEntity).CameraData(), data);
}

TEST_F(SpaceCameraTest, BuilderGivesTheNarrowYawRange) {
    EXPECT_EQ(data->MinAngleY, -30);
    EXPECT_EQ(data->MaxAngleY, 30);
    EXPECT_TRUE(camera()->orthographic);
}

TEST_F(SpaceCameraTest, ShowAllFramesTheZoneBoundsAndTheRoomFits) {
    // 32 cells make 8 units, so the centre lies at 4 on both floor axes. The size given to the
    // engine's camera is the product of the two stored figures: 8 times a base scale of about
    // 1.838 is 14.7078. The room's corners are then projected to prove that they fall inside the
    // view.
    zone->GetComp<SpaceCameraGridDataComponent>()->SetCameraSize({0, 0, 0}, {32, 0, 32});
    EXPECT_NEAR(data->m_Current.Size, 8, 1e-3f);
    EXPECT_NEAR(data->m_Current.BaseScale, 14.7078f / 8, 1e-3f);
    EXPECT_THAT(data->VCenter, Near({4, 2, 4}));
    EXPECT_NEAR(data->MinPosition.x, -5, 1e-5f);
    EXPECT_NEAR(data->MaxPosition.x, 5, 1e-5f);
    EXPECT_NEAR(camera()->orthographicSize, 14.7078f, 1e-3f);
    for (const Vector3& corner : {Vector3(0, 0, 0), Vector3(8, 0, 0), Vector3(0, 0, 8),
                                  Vector3(8, 0, 8), Vector3(0, 4, 0), Vector3(8, 4, 0)}) {
        const Vector3 at = camera()->WorldToViewportPoint(corner);
        EXPECT_TRUE(at.x >= 0 && at.x <= 1 && at.y >= 0 && at.y <= 1) << at.x << " " << at.y;
    }

    data->LockCamera();
    zone->GetComp<SpaceCameraGridDataComponent>()->SetCameraSize({0, 0, 0}, {16, 0, 16});
    EXPECT_THAT(data->VCenter, Near({4, 2, 4}));  // A locked camera is not reframed.
}

// The close view's zoom starts wider than it ends, from a size of its own: the frame that asks for
// it shows that size, not the whole room framed before, though the camera updates before its zone.
TEST_F(SpaceCameraTest, TheCloseViewShowsInTheFrameThatAsksForIt) {
    zone->GetComp<SpaceCameraGridDataComponent>()->SetCameraSize({0, 0, 0}, {32, 0, 32});
    // The base scale left by framing the room, about 1.838. The close view ends at 6.8 and begins
    // one unscaled unit wider, so its first frame shows 6.8 + 1.838, or about 8.638.
    const float b = 14.7078f / 8;
    EXPECT_NEAR(camera()->orthographicSize, 14.7078f, 1e-3f);
    cameraEntity->GetAbility<CameraShowAllAbility>()->ShowAll(false, false);
    EXPECT_NEAR(camera()->orthographicSize, 6.8f + b, 1e-3f);
    RunSeconds(2);
    EXPECT_NEAR(camera()->orthographicSize, 6.8f, 0.05f);
}

TEST_F(SpaceCameraTest, DragOrbitsAndSpringsBack) {
    input->DragStart({500, 1000});
    // 100 pixels turn the camera by 16 degrees, and dragging along the screen's height changes the
    // pitch. The shown angle trails behind the target, so a few frames are needed before it passes
    // -10.
    input->Draging({500, 1100});
    EXPECT_NEAR(data->m_Current.Angle.x, -16, 1e-4f);
    EXPECT_EQ(data->RotateMode, UpdateMode::KalmanKey);
    RunFrames(5);
    EXPECT_LT(data->Shadow().Angle.x, -10);
    input->DragEnd();
    // Letting go puts the target back to zero and switches to the spring, which brings the shown
    // pitch home.
    EXPECT_EQ(data->RotateMode, UpdateMode::Target);
    EXPECT_THAT(data->m_Current.Angle, Near({0, 0, 0}));
    RunSeconds(2);
    EXPECT_NEAR(data->Shadow().Angle.x, 0, 0.05f);
}

TEST_F(SpaceCameraTest, YawPushedToItsLimitStaysUntilATap) {
    input->DragStart({500, 1000});
    input->Draging({700, 1000});  // 32 degrees, held at 30.
    EXPECT_EQ(data->m_Current.Angle.y, 30);
    // Reaching the limit switches off the spring-back. The release below therefore leaves the
    // rotation in free mode, and the yaw rests at 30 until a tap restores the target mode and the
    // way back to 0.
    EXPECT_FALSE(data->SpringSwipeMode);
    RunFrames(10);
    input->DragEnd();
    EXPECT_EQ(data->RotateMode, UpdateMode::Free);
    RunSeconds(1);
    EXPECT_NEAR(data->Shadow().Angle.y, 30, 0.5f);
    input->Click();
    EXPECT_EQ(data->RotateMode, UpdateMode::Target);
    RunSeconds(2);
    EXPECT_NEAR(data->Shadow().Angle.y, 0, 0.1f);
}

TEST_F(SpaceCameraTest, PinchZoomsAndSpringsIntoRange) {
    input->TwoDraging({400, 1000}, {600, 1000});  // No start: ignored.
    EXPECT_EQ(data->m_Current.Size, 8);
    input->TwoDragStart({400, 1000}, {600, 1000});
    // Size changes inversely with the distance between the fingers: 200 pixels spread to 400 turn
    // 8 into 4. At 1000 pixels it would be 1.6, and at 2000 it would be 0.8, which is held at the
    // lower limit of 1.3332.
    input->TwoDraging({300, 1000}, {700, 1000});
    EXPECT_NEAR(data->m_Current.Size, 4, 1e-4f);
    input->TwoDraging({0, 1000}, {1000, 1000});
    input->TwoDraging({-500, 1000}, {1500, 1000});
    EXPECT_NEAR(data->m_Current.Size, data->LimitMinSize(), 1e-4f);
    // Their distance is 0, which cannot serve as a divisor. The next spread must work from a
    // usable distance too, hence the check for a finite size after it.
    input->TwoDraging({500, 1000}, {500, 1000});  // Fingers that meet leave the size.
    input->TwoDraging({400, 1000}, {600, 1000});
    EXPECT_TRUE(std::isfinite(data->m_Current.Size));
    input->TwoDragEnd();
    // During the pinch the size may drop below `MinSize`, down to the looser `LimitMinSize`. The
    // release brings it back into the ordinary range.
    EXPECT_GE(data->m_Current.Size, data->MinSize);
    EXPECT_EQ(data->ScaleMode, UpdateMode::Target);
    EXPECT_EQ(data->MoveMode, UpdateMode::KalmanKey);
    ExpectSettled();
}

TEST_F(SpaceCameraTest, LockedInputChangesNothingButThePinchRelease) {
    data->LockCamera();
    input->DragStart({0, 0});
    input->Draging({0, 500});
    input->TwoDragStart({0, 0}, {10, 0});
    EXPECT_EQ(data->InputState, InputState::None);
    // Puts the size out of range by hand. The release is still honoured on a locked camera, so a
    // size outside the limits does not stay there.
    data->m_Current.Size = 20;
    input->TwoDragEnd();
    EXPECT_EQ(data->m_Current.Size, data->MaxSize);
    EXPECT_EQ(data->InputState, InputState::TwoDragEnd);
}

TEST_F(SpaceCameraTest, FocusRecordsGapsAndEndsAGesture) {
    data->m_Current.BaseScale = 2;
    input->DragStart({500, 1000});
    input->Draging({500, 1100});
    const auto focus = cameraEntity->GetAbilityByBaseClass<CameraFocusAbility>();
    // The requested 6.8 is an engine size, so it is divided by the base scale of 2 and stored as
    // 3.4. The call also ends the drag in progress, which would otherwise go on writing its own
    // targets.
    focus->FocusTarget(Vector3(6, 0, 6), 6.8f);
    EXPECT_NEAR(data->m_Current.Size, 3.4f, 1e-5f);
    EXPECT_EQ(data->InputState, InputState::DragEnd);
    EXPECT_TRUE(data->IsFocus);
    EXPECT_GT(data->FocusPosGap, 0);

    int ends = 0;
    // Runs once when the movement has arrived, although frames continue for the rest of the three
    // seconds.
    data->AddUpdateEnd([&ends] { ++ends; });
    RunSeconds(3);
    EXPECT_EQ(ends, 1);
    // Positions are kept relative to the centre of the room, so the world point has to be shifted
    // by `VCenter`.
    EXPECT_THAT(data->Shadow().Position, Near(Vector3(6, 0, 6) - data->VCenter, 0.02f));
}

TEST_F(SpaceCameraTest, AZeroFrameTimeSkipsTheStep) {
    data->m_Current.Size = 4;
    // This mode divides by the frame time, so a step with a speed of 0 would leave a moment that
    // is not a finite number.
    data->ScaleMode = UpdateMode::KalmanKey;
    const auto update = cameraEntity->GetAbilityByBaseClass<CameraUpdateAbility>();
    const float before = data->Shadow().Size;
    data->Speed = 0;
    update->UpdateCameraParams();
    EXPECT_EQ(data->Shadow().Size, before);
    EXPECT_TRUE(std::isfinite(data->m_Moment.Size));
}

TEST_F(SpaceCameraTest, ASpaceViewFillsInWhatTheCallerLeavesOpen) {
    using SpaceCamera::CameraHelper;
    // -1 marks a figure as open. The pitch becomes 31 and the yaw -135, and the camera stands 20
    // units back from the floor's centre. The size is the floor's diagonal, 8 times the root of 2:
    // at an aspect of 0.5 the view is exactly that wide.
    const auto view = CameraHelper::GetFocusInfoBySpace({0, 0, 0}, 0, {0, 0, 0}, {32, 0, 32}, -1,
                                                        -1, -1, -1, camera());
    EXPECT_THAT(view.angles, Near({31, -135, 0}));
    EXPECT_NEAR(view.size, 8 * std::sqrt(2.0f), 1e-3f);  // Aspect 0.5.
    const Vector3 forward = FromEuler(view.angles) * kForward;
    EXPECT_THAT(view.position + forward * 20.0f, Near({4, 0, 4}));

    // Here the caller's own figures count. The size of 5 is used as given, the pitch of 120 is cut
    // to 90, and a yaw of 10 comes out turned by half a circle, at -170.
    const auto close = CameraHelper::GetFocusInfoBySpace({0, 0, 0}, 16, {0, 0, 0}, {16, 0, 16}, 40,
                                                         5, 120, 10, camera());
    EXPECT_THAT(close.angles, Near({90, -170, 0}));  // Held to 90.
    EXPECT_EQ(close.size, 5);
    EXPECT_EQ(CameraHelper::GetAvatarDiagonalLength(nullptr), 0);
}

TEST_F(SpaceCameraTest, AShotOfThreeLoopsPlaysThriceThenUnlocks) {
    WriteFileAtomically(options.platform.folders.resources / "shot.json", R"({"tracks": [
        {"type": "AnimationTrack", "name": "camera_ani", "clips": [{"duration": 0.5}]}]})");
    const auto shot = engine::Node::Create("shot");
    const auto directorNode = engine::Node::Create("director", shot);
    // Switched off before the director is added, since it plays on activation and would otherwise
    // start before `PlayShot` takes over.
    directorNode->SetActive(false);
    const auto director = directorNode->AddComponent<engine::Director>();
    director->timeline = engine::BuiltInResources().Load<engine::Timeline>("shot");
    director->playOnActivation = true;
    int stops = 0, ends = 0;
    director->stopped += [&stops](const Ref<engine::Director>&) { ++stops; };
    const auto anchor = engine::Node::Create("avatar");

    const auto shots = cameraEntity->GetAbility<CameraTimelineArtAbility>();
    // Three loops of half a second take 1.5 s. At 1.2 s the shot must still hold the camera, and
    // at 1.8 s it must have finished. The director reports a stop after each loop, three in total,
    // but the caller's callback runs once.
    shots->PlayShot(shot, anchor, {0, 1, 0}, [&ends](const auto&) { ++ends; }, 3, true);
    EXPECT_FALSE(data->EnableUpdate);
    // For the shot, the camera's node hangs below a helper node on the avatar, so it must be taken
    // out of there afterwards.
    EXPECT_EQ(camera()->GetNode()->Parent(), anchor->Find("_TimeLineParent"));
    RunSeconds(1.2);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(data->EnableUpdate);
    RunSeconds(0.6);
    EXPECT_EQ(stops, 3);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(data->EnableUpdate);
    EXPECT_FALSE(camera()->GetNode()->IsDescendantOf(anchor));
}

TEST_F(SpaceCameraTest, TheFrameStepAllocatesNothing) {
    const auto update = cameraEntity->GetAbilityByBaseClass<CameraUpdateAbility>();
    data->m_Current.Size = 4;
    data->m_Current.Angle = {10, 20, 0};
    data->RotateMode = UpdateMode::KalmanKey;
    data->IsFocus = true;
    data->AddUpdateFocus([](float, float, float) {});
    // One frame runs before counting, so that what a first step may set up is not charged to the
    // steps measured. The step is then measured with focus reporting on and off, which are
    // different paths.
    RunFrames();
    EXPECT_EQ(test::CountAllocations([&] { update->UpdateCameraParams(); }), 0);
    data->IsFocus = false;
    EXPECT_EQ(test::CountAllocations([&] { update->UpdateCameraParams(); }), 0);
}

TEST_F(SpaceCameraTest, EdgePanningWithoutOneFingerPinsThePan) {
    const auto element = CSO::CreateWithParent(zone, "element");
    element->AddComp<SpaceCSOTypeComponent>();
    data->m_Current.Size = 2;  // Zoomed in, where the camera may pan.
    // The target starts out different from this position. With no one-finger drag under way, the
    // call sets the target to what is shown, so that the pan stops where it is.
    data->Shadow().Position = Vector3(0.5f, 0, 0.25f);
    input->AutoAdjustCameraPos(true, element);
    EXPECT_THAT(data->m_Current.Position, Near({0.5f, 0, 0.25f}));
}

TEST_F(SpaceCameraTest, BandChangesAreAnnouncedOnlyAfterAGestureOrAtNear) {
    std::vector<CameraSizeStatus> heard;
    zone->AddEvtListener(CSOSpaceEvt::CameraChangeSize, [&heard](int, const Args& args) {
        heard.push_back(args.Get<CameraSizeStatus>(0));
    });
    // Target and shown size are set together, so the spring has nothing to pull and the band stays
    // where the case puts it. Two changes pass in silence because no gesture preceded them; the
    // change to near is announced regardless.
    data->m_Current.Size = data->Shadow().Size = 11;  // MiddleFar
    RunFrames(3);
    data->m_Current.Size = data->Shadow().Size = 9;  // Far, quietly
    RunFrames(3);
    data->m_Current.Size = data->Shadow().Size = 5;  // Near
    RunFrames(3);
    EXPECT_EQ(heard, std::vector{CameraSizeStatus::Near});
}

TEST_F(SpaceCameraTest, ANewerMoveTweenKillsTheFirstWithoutItsCallback) {
    const auto tweens = cameraEntity->GetAbility<CameraTweenAbility>();
    int first = 0, second = 0;
    Vector3 arrived{0};
    // Its last argument locks the camera's own update for the length of the tween, so that the two
    // do not both move the camera.
    tweens->TweenMove({1, 1, 1}, 0.5f, engine::Ease::Linear, true, [&first] { ++first; }, true);
    EXPECT_FALSE(data->EnableUpdate);
    tweens->TweenMove(
        {2, 2, 2}, 0.5f, engine::Ease::Linear, true,
        [&, this] {
            ++second;
            // The position is noted inside the callback because the regular update is enabled
            // again by the end of the tween and may move the camera before the checks run.
            arrived = camera()->GetNode()->Position();
        },
        true);
    RunSeconds(1);
    // Being replaced is not the same as finishing: the first callback stays silent, and the lock
    // is lifted by the tween that did finish.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(data->EnableUpdate);
    EXPECT_THAT(arrived, Near({2, 2, 2}));

    tweens->TweenMove({0, 0, 0}, 0.5f, engine::Ease::Linear, true, nullptr, true);
    tweens->DoToweenStop(false);
    EXPECT_FALSE(data->EnableUpdate);  // Killed unfinished, it leaves the camera locked.
}

}  // namespace
}  // namespace diorama
