#pragma once

#include "features/hive/components.h"
#include "space/camera/space_camera_abilities.h"

// The zone's side of the hive camera: what the zone's states, panels and input call to frame the
// apartment and to fly between its rooms.

namespace diorama {

class HiveCameraShowAllAbility;

/// Makes "HiveZoneCamera" as the zone's builder adds it, in its None state.
class HiveZoneCreateCameraAbility final : public SpaceCameraCreateAbility {
public:
    /// The engine camera, fetched on first use; null until the camera's view made it.
    const Ref<engine::Camera>& Camera();
    const Ref<CObject>& CameraCObject() const { return cameraCObject_; }
    /// Whether the camera shows the rooms, or the backdrop alone (on "TransparentFX"): while the
    /// loading card stands, the rooms build out of its sight and show whole as it goes, not shell
    /// by shell.
    void ShowRooms(bool shown);

private:
    void CreateCameraBuilderAndEnter() override;

    Ref<CObject> cameraCObject_;
    Ref<engine::Camera> camera_;
};

/// The framework's: the framing of the camera grid, and placing other cameras as this one stands.
class HiveZoneCameraParamAbility final : public SpaceCameraParamAbility {};

/// Far through the framework's facade, and Near on one room.
class HiveZoneCameraShowAllAbility final : public SpaceCameraShowAllAbility {
public:
    /// Frames the room at `rootPos`; `room` is not read.
    void ShowAllSpace(const Vector3& rootPos, const Ref<CObject>& room);

protected:
    void OnStart() override;

private:
    Ref<HiveCameraShowAllAbility> hiveShowAll_;
};

/// The flights between Far and a room, tracked in the zone's camera state so that input, tips and
/// panels can wait for them. A flight asked for while another flies is refused, unless forced.
class HiveZoneCameraFocusAbility final : public SpaceCameraFocusAbility {
public:
    /// Flight size to a room, and the speed to a room and back; the way back ends on the Far
    /// framing's fit.
    static constexpr float kRoomSize = 6.8f;
    static constexpr float kFlightSpeed = 2;

    /// Flies to the room, entering `moving`; then frames it Near and calls `callBack`.
    void FocusSpace(const Ref<CObject>& spaceCObject, HiveCameraState moving,
                    Action<> callBack = nullptr);
    /// Flies back to Far, forced even while another flight runs; then calls `callBack`.
    void FocusHive(bool isforce, Action<> callBack = nullptr);
    void AutoBackToFar() { FocusHive(true); }

    /// True, changing nothing, while any flight runs.
    bool SetMoving(HiveCameraState hiveCameraState);
    /// True, changing nothing, when the state is that one already.
    bool SetMovingForce(HiveCameraState hiveCameraState);
    void SetCurrentSpaceInfo(const Ref<CObject>& spaceCObject);
    /// Whether a flight's remaining size, angle and position fractions count as arrived.
    static bool UpdateCameraMove(float a, float b, float c, HiveCameraState state);

private:
    void OnStart() override;
    void OnFlightProgress(float size, float angle, float position);

    Ref<HiveZoneCameraStateDataComponent> state_;
};

}  // namespace diorama
