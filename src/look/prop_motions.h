#pragma once

#include "engine/render/material.h"
#include "engine/scene/behaviour.h"

// Small behaviours that move the props whose templates carry them. Angles are degrees.

namespace diorama {

/// Spins about its z, gaining 1 a frame up to 20 a frame and losing 0.45, and over 1.5 seconds
/// raises the ribbons under its parent: those of the shader "Kip/Special/FanRibbon".
class FanRot final : public engine::Behaviour {
public:
    bool onOff = false;
    FIELDS(onOff)

private:
    void Start() override;
    void Update() override;

    std::vector<Ref<engine::Material>> ribbonMats_;
    float add_ = 0;  // Seconds into the ribbons' rise.
    float rot_ = 0;
};

/// Bobs up and down.
class HangingObject final : public engine::Behaviour {
public:
    float Speed = 2;      ///< Radians a second.
    float Length = 1.3f;  ///< The longest step of a frame, in thousandths.
    FIELDS(Speed, Length)

private:
    void Update() override;
};

/// Stays level at an offset from its parent, and turns.
class HangingOverUFO final : public engine::Behaviour {
public:
    Vector3 posOffset;        ///< In the world.
    float rotatingSpeed = 1;  ///< A frame.
    FIELDS(posOffset, rotatingSpeed)

private:
    void LateUpdate() override;
};

/// Points its +z against the main camera's.
class LookAtCameraTool final : public engine::Behaviour {
    void Update() override;
};

BOOST_DEFINE_ENUM_CLASS(RotAxis, Forward, Up, Right)

class OpticalDiscRotate final : public engine::Behaviour {
public:
    bool enableRotate = false;
    float RotateAngle = 0.3f;  ///< A second.
    RotAxis rotaxis = RotAxis::Forward;
    FIELDS(enableRotate, RotateAngle, rotaxis)

private:
    void Update() override;
};

/// Has `gear` follow the bone "Root_M" below this node, from where it stood when that was found,
/// and spin about its own z.
class SyncWithABone final : public engine::Behaviour {
public:
    Weak<engine::Node> gear;
    Vector3 scaleOffset{1};
    float rotateSpeed = 0;  ///< A second.
    FIELDS(gear, scaleOffset, rotateSpeed)

private:
    void Wake() override { FindBone(); }
    void Update() override;
    void LateUpdate() override;
    void FindBone();

    Weak<engine::Node> target_;
    Vector3 positionOffset_;
    Quaternion rotationOffset_;
    float angle_ = 0;
};

}  // namespace diorama
