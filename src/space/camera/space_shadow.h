#pragma once

#include "engine/render/forward.h"
#include "entity/ability.h"
#include "entity/forward.h"
#include "look/forward.h"

namespace diorama {

class SceneObjectComponent;

/// On a zone: finds the scene's shadow controller, switches the custom shadow, and switches it on
/// whenever the personal zone becomes visible. Until the zone's shadow view has looked for the
/// controller, these do nothing.
class SpaceShadowAbility : public CSOAbilityComponent {
public:
    /// Looks for the controller while none is held.
    const Ref<CustomShadowRenderByCamera>& ShadowController();
    void EnableCustomShadow();
    void DisableCustomShadow();
    void ResetShadowParam();
    void OnPersonalZoneOnVisible();

protected:
    void OnActive(bool active) override;

private:
    Ref<CustomShadowRenderByCamera> shadowController_;
};

/// On a zone: hands the shadow controller the zone's light and camera as they appear among its
/// descendants, and takes the camera back when the view goes.
class SpaceShadowViewComponent : public CSOViewComponent {
protected:
    void OnStart() override;
    void OnRemove() override;
    void OnActive(bool active) override;
    void OnDestroyView() override;

private:
    void OnLightDirty(const Ref<CObject>& cObject, const Ref<CSODirtyComponent<>>& component);
    void OnCameraDirty(const Ref<CObject>& cObject, const Ref<CSODirtyComponent<>>& component);
    void RemoveCamera();

    Ref<CSOCollection> lightCollection_;
    Ref<CSOCollection> cameraCollection_;
    Ref<SpaceShadowAbility> spaceShadowAbility_;
    Ref<engine::Camera> camera_;
    Ref<SceneObjectComponent> lightGameObject_;
    Ref<SceneObjectComponent> cameraGameObject_;
};

}  // namespace diorama
