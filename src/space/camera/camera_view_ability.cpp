/*
 * Builds the engine camera, inactive, when the ability is added, ties it to the entity at the
 * start, and toggles its node as the view comes and goes. OnAdd has to run before OnStart, which
 * uses camera_ unchecked.
 */
#include "space/camera/camera_view_ability.h"

#include "engine/render/camera.h"
#include "space/camera/camera_data_component.h"
#include "space/camera/camera_faster.h"
#include "space/camera/ormely_space_camera.h"
#include "space/document/scene_object_component.h"

namespace diorama {

void CameraViewAbility::OnAdd() {
    const auto node = engine::Node::Create(cameraName_ + "_SpaceCamera");
    camera_ = node->AddComponent<engine::Camera>();
    node->AddComponent<OrmelySpaceCamera>();
    node->SetActive(false);
}

void CameraViewAbility::OnStart() {
    const Ref<engine::Node> node = camera_->GetNode();
    node->SetParent(Transform());
    if (const auto holder = FastCamera(cso).GameObject()) holder->SetSceneObj(node);
    // PlaceCamera adds RootPosition to each placement; it is read once here, so a later move of
    // the root is not picked up.
    if (const auto data = FastCamera(cso).CameraData()) {
        data->RootPosition = RootTransform()->Position();
    }
}

void CameraViewAbility::OnRemove() {
    if (camera_) camera_->GetNode()->Destroy();
}

void CameraViewAbility::OnShowView() {
    SetCameraVisible(true);
}

void CameraViewAbility::OnDestroyView() {
    SetCameraVisible(false);
}

void CameraViewAbility::SetCameraVisible(bool visible) {
    if (camera_) camera_->GetNode()->SetActive(visible);
}

}  // namespace diorama
