#pragma once

#include "space/gestures/zone_space_gesture_tools.h"

namespace diorama {

class CameraInputAbility;

/// A zone's camera tool that hands the gestures to its space camera's input: the first drag step
/// starts the drag. Made with the zone, whose camera must exist by then. A zone derives it for what
/// more its taps do.
class CameraInputBrush : public IZoneSpaceGestureCameraBrush {
public:
    explicit CameraInputBrush(const Ref<CObject>& zone);

    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    void OneFingerDown() override {}
    void Click() override;
    void DobuleClick() override {}
    void UpdateDrag(const Vector2& pos) override;
    void EndDrag() override;
    void StartTwoFiggerDrag(const Vector2& pos1, const Vector2& pos2) override;
    void UpdateTwoFingerDrag(const Vector2& pos1, const Vector2& pos2) override;
    void EndTwoFingerDrag() override;

protected:
    Ref<CameraInputAbility> input_;

private:
    bool enabled_ = true;
    bool dragging_ = false;
};

}  // namespace diorama
