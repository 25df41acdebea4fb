#include "space/camera/space_shadow.h"

#include "engine/render/light.h"
#include "engine/scene/scene.h"
#include "kit/messenger.h"
#include "look/custom_shadow.h"
#include "look/lighting_presets.h"
#include "space/document/kind_markers.h"
#include "space/document/scene_object_component.h"
#include "space/document/space_evt.h"

namespace diorama {

const Ref<CustomShadowRenderByCamera>& SpaceShadowAbility::ShadowController() {
    if (!_shadowController) {
        for (const auto& scene : engine::Scene::Loaded()) {
            for (const auto& root : scene->Roots()) {
                _shadowController = root->GetComponentInChildren<CustomShadowRenderByCamera>(
                    engine::Inactive::Include);
                if (_shadowController) return _shadowController;
            }
        }
    }
    return _shadowController;
}

void SpaceShadowAbility::EnableCustomShadow() {
    if (_shadowController) _shadowController->isUserCurrentShadow = true;
}

void SpaceShadowAbility::DisableCustomShadow() {
    if (_shadowController) _shadowController->isUserCurrentShadow = false;
}

void SpaceShadowAbility::ResetShadowParam() {
    if (_shadowController) _shadowController->SetShadowResetParam();
}

void SpaceShadowAbility::OnPersonalZoneOnVisible() {
    EnableCustomShadow();
}

void SpaceShadowAbility::OnActive(bool active) {
    const Callback<> listener{this, &SpaceShadowAbility::OnPersonalZoneOnVisible};
    if (active) {
        Messenger::AddListener<>(CSOSpaceEvt::PersonalZoneOnVisible, listener);
    } else {
        Messenger::RemoveListener<>(CSOSpaceEvt::PersonalZoneOnVisible, listener);
    }
}

void SpaceShadowViewComponent::OnStart() {
    _lightCollection = cso->GetCollection<SpaceCSOLightComponent, SceneObjectComponent>();
    _cameraCollection = cso->GetCollection<SpaceCSOCameraComponent, SceneObjectComponent>();
    _spaceShadowAbility = cso->GetAbility<SpaceShadowAbility>();
}

void SpaceShadowViewComponent::OnActive(bool active) {
    if (!_lightCollection) return;
    if (active) {
        _lightCollection->OnDirty += {this, &SpaceShadowViewComponent::OnLightDirty};
        _cameraCollection->OnDirty += {this, &SpaceShadowViewComponent::OnCameraDirty};
        return;
    }
    _lightCollection->OnDirty -= {this, &SpaceShadowViewComponent::OnLightDirty};
    _cameraCollection->OnDirty -= {this, &SpaceShadowViewComponent::OnCameraDirty};
    RemoveCamera();
}

void SpaceShadowViewComponent::OnRemove() {
    _lightCollection = nullptr;
    _cameraCollection = nullptr;
}

void SpaceShadowViewComponent::OnDestroyView() {
    RemoveCamera();
}

void SpaceShadowViewComponent::RemoveCamera() {
    const auto controller = _spaceShadowAbility ? _spaceShadowAbility->ShadowController() : nullptr;
    if (controller && _camera) controller->RemoveCamera(_camera);
}

void SpaceShadowViewComponent::OnLightDirty(const Ref<CObject>& cObject,
                                            const Ref<CSODirtyComponent<>>&) {
    const auto objectComponent = cObject->GetComp<SceneObjectComponent>();
    if (!_spaceShadowAbility) return;
    const auto& controller = _spaceShadowAbility->ShadowController();
    if (!controller) return;
    controller->SetSpaceHeight(cso->RootTransform()->Position().y);
    const auto holder = objectComponent ? objectComponent->SceneObj() : nullptr;
    const auto lightNode = holder ? holder->FindDeep("mainLight") : nullptr;
    const auto light = lightNode ? lightNode->GetComponent<engine::Light>() : nullptr;
    if (!light) return;
    controller->SetLight(light);
    if (const auto lighting =
            lightNode->GetComponentInChildren<KipLightingComponent>(engine::Inactive::Include)) {
        lighting->UpdateAmbient();
    }
    _lightGameObject = objectComponent;
}

void SpaceShadowViewComponent::OnCameraDirty(const Ref<CObject>& cObject,
                                             const Ref<CSODirtyComponent<>>&) {
    const auto objectComponent = cObject->GetComp<SceneObjectComponent>();
    if (!objectComponent) return;
    _camera = objectComponent->GetCamera();
    if (!_camera || !_spaceShadowAbility) return;
    if (const auto& controller = _spaceShadowAbility->ShadowController()) {
        controller->AddCamera(_camera);
        _cameraGameObject = objectComponent;
    }
}

}  // namespace diorama
