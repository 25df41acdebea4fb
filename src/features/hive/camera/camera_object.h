#pragma once

#include "entity/state.h"
#include "space/camera/camera_builder.h"
#include "space/camera/camera_focus_ability.h"
#include "space/camera/camera_input_ability.h"
#include "space/camera/camera_update_ability.h"

// The apartment's camera entity: the space camera with the hive's update, input and framings. The
// hive frames either the whole honeycomb (Far) or one room (Near), always looking level from the
// base rotation; it never turns under the finger.

namespace diorama {

class HiveZoneCameraStateDataComponent;
class HiveZoneCurrentSpaceDataComponent;

/// Builds "HiveZoneCamera": its data, view, and the hive's update, input, focus and framing. The
/// framework's timeline, tween and event abilities are left out.
class HiveCameraBuilder final : public CameraBuilder {
protected:
    void BuildDataComponent(const Ref<CObject>& cso) override;
    void BuildAbility(const Ref<CObject>& cso) override;
    void BuildState(const Ref<CObject>& cso) override;
};

/// The camera's states: neither does anything of its own.
class HiveCameraNoneState final : public CSOState {};
class HiveCameraCenterState final : public CSOState {};

/// The framework's frame step with the hive's differences: the base scale is neither stepped nor
/// applied, the size is clamped only while no focus flies, and the pan box narrows by a factor of
/// the target size. Allocates nothing.
class HiveCameraUpdateAbility final : public CameraUpdateAbility {
public:
    /// The pan factor's share across (`kPanFactorX`, for x and z) and up (`kPanFactorY`).
    static constexpr float kPanFactorX = 0.55f;
    static constexpr float kPanFactorY = 0.45f;

    /// Places `camera` from `paramters` as if the framed centre were the origin.
    void ApplyParamToCamera(const Ref<engine::Camera>& camera,
                            const CameraParamters& paramters) override;
    void UpdateCameraParams() override;
    void SetCameraParam(const Ref<engine::Camera>& camera, const CameraParamters& shown) override;
    /// Clamps the target position into the pan box of the target size.
    void ClampPosition() override;
    /// x and z by `pFactorX`, y by `aFactorY`, removing outward velocity.
    void ClampPosition(Vector3& position, Vector3& mmt, float pFactorX, float aFactorY) override;

    /// How much of the pan box applies at `size`: 0 from `MaxSizeClamp` out, growing as the
    /// camera comes closer, scaled by `size` × `factor`.
    float GetPositionFactor(float size, float factor) const;
};

/// One finger pans and two pinch and pan; a drag or pinch drops a pending flight's end. Every
/// entry but the end of a pinch is ignored while the camera is locked.
class HiveCameraInputAbility final : public CameraInputAbility {
public:
    void Click() override;
    void Draging(const Vector2& pos) override;
    void DragEnd() override;
    /// Fingers that were on one point give no ratio: the size stays, the pan still runs.
    void TwoDraging(const Vector2& pos1, const Vector2& pos2) override;
    void OnDragEnd() override {}
};

/// The two framings: Far over every room of the zone, Near over one room at `center`. Both set
/// the zone's camera state.
///
/// Far fits the rooms' boxes, as the camera's base rotation projects them, into the screen's safe
/// area less the bands that the preview panel's bars take and a side margin, and centres them in
/// what is left; so a room is never cut at an edge, whatever the layout and the screen's shape.
class HiveCameraShowAllAbility final : public CameraShowAllAbility {
public:
    /// The integer bounds of one room, grid units.
    static constexpr Vector3Int kSpaceMin{0, 0, 0};
    static constexpr Vector3Int kSpaceMax{16, 16, 16};
    /// The Far size with no room to fit, and the Near target size.
    static constexpr float kFarSize = 12;
    static constexpr float kNearSize = 6.8f;
    /// Shares of the screen's height below its safe top and above its safe bottom that the Far
    /// view leaves to the panel's bars, and of its width left clear at either side; 0 to 0.3.
    static constexpr float kFarTopBand = 0.13f;
    static constexpr float kFarBottomBand = 0.12f;
    static constexpr float kFarSideMargin = 0.05f;
    /// Metres added round a room's grid box for its walls' thickness and its floor's slab.
    static constexpr float kRoomPad = 0.25f;

    /// Where the Far view looks and its orthographic size, which fit every room of the zone; the
    /// camera grid's centre and `kFarSize` while there is no room.
    struct FarView {
        Vector3 center;
        float size = kFarSize;
    };
    FarView FitRooms() const;

    using CameraShowAllAbility::ShowAll;
    /// Far. `sizeOffset`, `heigthOffset` and `isShowAll` are not read.
    void ShowAll(const IntBounds& bound, bool skipTween, float sizeOffset, float heigthOffset,
                 bool isShowAll, bool resetDefault) override;
    /// Near, always snapped. `isShowAll` is not read.
    void ShowAllSpace(const Vector3& center, bool isShowAll);

protected:
    void OnStart() override;

private:
    float Aspect() const;

    Ref<CameraDataComponent> data_;
    Ref<CameraUpdateAbility> update_;
    Ref<HiveZoneCameraStateDataComponent> state_;
    Ref<HiveZoneCurrentSpaceDataComponent> current_;
    Ref<SpaceCameraGridDataComponent> grid_;
};

}  // namespace diorama
