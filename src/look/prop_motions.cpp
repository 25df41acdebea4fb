/*
 * Moves props by rewriting their nodes' transforms each frame. Some steps are a fixed amount per
 * frame and others scale with Time::Delta, so the frame rate changes the pace of the former.
 * SyncWithABone spans two phases: Update places the gear afresh, then LateUpdate adds the spin.
 */
#include "look/prop_motions.h"

#include "engine/platform/clock.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "kit/scene_search.h"

namespace diorama {

using namespace engine;

namespace {

const PropertyId kAniLerp = "_AniLerp";

constexpr float kRibbonSeconds = 1.5f;

void Spin(Node& node, float degrees, const Vector3& ownAxis) {
    // Multiplying on the right turns the node about its own axis, not its parent's.
    node.SetLocalRotation(node.LocalRotation() * AngleAxis(degrees, ownAxis));
}

}  // namespace

REGISTER_TYPE(FanRot);
REGISTER_TYPE(HangingObject);
REGISTER_TYPE(HangingOverUFO);
REGISTER_TYPE(LookAtCameraTool);
REGISTER_TYPE(OpticalDiscRotate);
REGISTER_TYPE(SyncWithABone);

void FanRot::Start() {
    const Ref<Node> parent = OwnNode().Parent();
    if (!parent) return;
    const auto isRibbon = [](const Ref<Material>& material) {
        return material && material->shader && material->shader->Name() == "Kip/Special/FanRibbon";
    };
    for (const auto& renderer : parent->GetComponentsInChildren<MeshRenderer>(Inactive::Include)) {
        // The shared materials are tested first, so Materials() is called just on renderers that
        // do carry a ribbon.
        if (std::ranges::none_of(renderer->sharedMaterials, isRibbon)) continue;
        std::ranges::copy_if(renderer->Materials(), std::back_inserter(ribbonMats_), isRibbon);
    }
}

void FanRot::Update() {
    const float delta = Time::Delta();
    if (onOff || add_ > delta * 0.5f) {
        add_ = Clamp(add_ + (onOff ? delta : -delta), 0.0f, kRibbonSeconds);
    }
    const float risen = add_ / kRibbonSeconds;
    // Squared, so the rise starts slowly: halfway through, at 0.75 seconds, the value is 0.25.
    for (const Ref<Material>& material : ribbonMats_) material->SetFloat(kAniLerp, risen * risen);

    // Counted in frames, not seconds: full speed takes 20 frames from rest, and stopping from it
    // takes 45.
    rot_ = Clamp(rot_ + (onOff ? 1 : -0.45f), 0.0f, 20.0f);
    if (rot_ > 0) Spin(OwnNode(), rot_, kForward);
}

void HangingObject::Update() {
    // A step added to the present position, not an offset from a stored one, so moves made by
    // other code are kept. The default Length gives at most 0.0013 units a frame.
    const float step = Length * std::sin(Time::Now() * Speed) * 0.001f;
    OwnNode().SetPosition(OwnNode().Position() + kUp * step);
}

void HangingOverUFO::LateUpdate() {
    Node& node = OwnNode();
    const Ref<Node> parent = node.Parent();
    if (!parent) return;
    node.SetPosition(parent->Position() + posOffset);
    node.SetEulerAngles({0, node.EulerAngles().y + rotatingSpeed, 0});
}

void LookAtCameraTool::Update() {
    if (const Ref<Camera> camera = Camera::Main()) {
        OwnNode().SetRotation(LookRotation(-camera->GetNode()->Forward()));
    }
}

void OpticalDiscRotate::Update() {
    if (!enableRotate) return;
    const Vector3 axis = rotaxis == RotAxis::Up      ? kUp
                         : rotaxis == RotAxis::Right ? kRight
                                                     : kForward;
    Spin(OwnNode(), RotateAngle * Time::Delta(), axis);
}

void SyncWithABone::Update() {
    if (!target_) FindBone();
    if (!target_ || !gear) return;
    gear->SetPosition(target_->Position() + target_->Rotation() * positionOffset_);
    gear->SetRotation(target_->Rotation() * rotationOffset_);
    gear->SetLocalScale(target_->LocalScale() * scaleOffset);
}

void SyncWithABone::LateUpdate() {
    if (!target_ || !gear) return;
    // The whole angle is kept, not one frame's share, because Update has just reset the gear's
    // rotation to the bone's.
    angle_ = Repeat(angle_ + Time::Delta() * rotateSpeed, 360);
    Spin(*gear.Lock(), angle_, kForward);
}

void SyncWithABone::FindBone() {
    target_ = TransformExtension::FindChildByName(GetNode(), "Root_M");
    if (!target_ || !gear) return;
    // Offsets are stored in the bone's frame so that they turn with it. They are measured once,
    // when the bone is found, so gear should be set by then.
    const Quaternion toBone = glm::inverse(target_->Rotation());
    positionOffset_ = toBone * (gear->Position() - target_->Position());
    rotationOffset_ = toBone * gear->Rotation();
}

}  // namespace diorama
