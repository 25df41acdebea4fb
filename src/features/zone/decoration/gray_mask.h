#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "base/task.h"
#include "engine/render/forward.h"
#include "engine/scene/behaviour.h"

namespace diorama {

/// A translucent grey screen over the zone camera's view that dims everything but the objects
/// listed with AddSelectObj, which move to the layer "Selected" while it is on and are drawn after
/// it. It lives on the zone root's scene object, made once on first use; its mask follows the
/// camera's size every frame.
class PersonalZoneRenderGrayMask final : public engine::Behaviour {
public:
    static constexpr char kMaskPath[] =
        "Assets/LocalShare/ExportBundle/ab_effect/ab_effect_zone/default/prefab/GrayMask.prefab";
    static constexpr char kSelectedLayer[] = "Selected";

    bool isOn = false;                ///< The requested state; UpdateMask applies it.
    Ref<engine::Material> groundMat;  ///< When set, its "_MainColor" at half alpha tints the mask.

    /// Once: adds "Selected" to the camera's layers and loads the mask in front of the camera.
    void InitMask(const Ref<engine::Camera>& camera);
    /// Applies `isOn` when it changed, or the first time.
    void UpdateMask();
    void SetAllObjLayer(std::string_view layerName);
    /// Gives every listed object that still exists its remembered layer back.
    void RevertAllObjLayer();
    /// Lists the object's descendants, depth first, with their layers; not the object itself.
    void AddSelectObj(const Ref<engine::Node>& obj);

    /// Null until it has loaded.
    Ref<engine::Node> Mask() const { return mask_.Lock(); }
    std::size_t SelectedCount() const { return selectedObj_.size(); }

private:
    class SelectedPass;
    class SelectedFeature;

    Task<> LoadMask(Weak<engine::Camera> camera);
    /// (orthographic size × aspect × 4, orthographic size × 4, 1).
    void Rescale() const;
    void LateUpdate() override;
    void OnDestroy() override;

    std::vector<Weak<engine::Node>> selectedObj_;
    std::vector<int> selectObjOldLayer_;
    Ref<engine::Material> maskMat_;
    Weak<engine::Camera> mainCamera_;
    Weak<engine::Node> mask_;
    int layerID_ = -1;
    bool lastState_ = false;
    bool canSwitch_ = true;
    bool inited_ = false;
    Ref<SelectedFeature> feature_;
};

}  // namespace diorama
