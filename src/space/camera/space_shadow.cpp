/*
 * Connects a zone's light and camera to a shadow controller found in the loaded scenes. The
 * ability finds and holds the controller; the view component listens to two collections of the
 * zone and passes on the light or camera whose entity is reported dirty. The view must have
 * started before it is activated, since OnStart fetches the collections it subscribes to.
 */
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

// Takes the first controller in scene order, then root order, inactive nodes included. While none
// is found, each call walks the roots of the loaded scenes again; once one is held, no search is
// made.
const Ref<CustomShadowRenderByCamera>& SpaceShadowAbility::ShadowController() {
    if (!shadowController_) {
        for (const auto& scene : engine::Scene::Loaded()) {
            for (const auto& root : scene->Roots()) {
                shadowController_ = root->GetComponentInChildren<CustomShadowRenderByCamera>(
                    engine::Inactive::Include);
                // Leaves both loops at the first hit; otherwise the next root's result, possibly
                // null, would overwrite it.
                if (shadowController_) return shadowController_;
            }
        }
    }
    return shadowController_;
}

void SpaceShadowAbility::EnableCustomShadow() {
    if (shadowController_) shadowController_->isUserCurrentShadow = true;
}

void SpaceShadowAbility::DisableCustomShadow() {
    if (shadowController_) shadowController_->isUserCurrentShadow = false;
}

void SpaceShadowAbility::ResetShadowParam() {
    if (shadowController_) shadowController_->SetShadowResetParam();
}

void SpaceShadowAbility::OnPersonalZoneOnVisible() {
    EnableCustomShadow();
}

void SpaceShadowAbility::OnActive(bool active) {
    // Built from the same object and method on both paths, so that removal names the listener that
    // was added.
    const Callback<> listener{this, &SpaceShadowAbility::OnPersonalZoneOnVisible};
    if (active) {
        Messenger::AddListener<>(CSOSpaceEvt::PersonalZoneOnVisible, listener);
    } else {
        Messenger::RemoveListener<>(CSOSpaceEvt::PersonalZoneOnVisible, listener);
    }
}

void SpaceShadowViewComponent::OnStart() {
    lightCollection_ = cso->GetCollection<SpaceCSOLightComponent, SceneObjectComponent>();
    cameraCollection_ = cso->GetCollection<SpaceCSOCameraComponent, SceneObjectComponent>();
    spaceShadowAbility_ = cso->GetAbility<SpaceShadowAbility>();
}

void SpaceShadowViewComponent::OnActive(bool active) {
    // Both collections are set and cleared together, so testing one covers the other.
    if (!lightCollection_) return;
    if (active) {
        lightCollection_->OnDirty += {this, &SpaceShadowViewComponent::OnLightDirty};
        cameraCollection_->OnDirty += {this, &SpaceShadowViewComponent::OnCameraDirty};
        return;
    }
    lightCollection_->OnDirty -= {this, &SpaceShadowViewComponent::OnLightDirty};
    cameraCollection_->OnDirty -= {this, &SpaceShadowViewComponent::OnCameraDirty};
    RemoveCamera();
}

// Listeners have to be taken off before this: once the collections are dropped, OnActive returns
// at its first check.
void SpaceShadowViewComponent::OnRemove() {
    lightCollection_ = nullptr;
    cameraCollection_ = nullptr;
}

void SpaceShadowViewComponent::OnDestroyView() {
    RemoveCamera();
}

void SpaceShadowViewComponent::RemoveCamera() {
    const auto controller = spaceShadowAbility_ ? spaceShadowAbility_->ShadowController() : nullptr;
    if (controller && camera_) controller->RemoveCamera(camera_);
}

void SpaceShadowViewComponent::OnLightDirty(const Ref<CObject>& cObject,
                                            const Ref<CSODirtyComponent<>>&) {
    const auto objectComponent = cObject->GetComp<SceneObjectComponent>();
    if (!spaceShadowAbility_) return;
    const auto& controller = spaceShadowAbility_->ShadowController();
    if (!controller) return;
    // The height comes from the zone's root, not from the light, and is set even when the light's
    // node is not there yet. In that case the controller keeps the light it had.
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
    lightGameObject_ = objectComponent;
}

void SpaceShadowViewComponent::OnCameraDirty(const Ref<CObject>& cObject,
                                             const Ref<CSODirtyComponent<>>&) {
    const auto objectComponent = cObject->GetComp<SceneObjectComponent>();
    if (!objectComponent) return;
    // An event that comes before the engine camera exists leaves camera_ null, and the camera is
    // added on a later event.
    camera_ = objectComponent->GetCamera();
    if (!camera_ || !spaceShadowAbility_) return;
    if (const auto& controller = spaceShadowAbility_->ShadowController()) {
        controller->AddCamera(camera_);
        cameraGameObject_ = objectComponent;
    }
}

}  // namespace diorama
