#pragma once

#include <array>

#include "kit/singleton_behaviour.h"

namespace diorama {

/// A strip of light between two nodes. It takes one of the manager's four slots while it is
/// enabled; a fifth strip stays dark.
class SetLineLight final : public engine::Behaviour {
public:
    /// Its slot, or its last one; -1 if it got none.
    int LightIndex() const { return lightIndex_; }

    Color topColor = Color::White();
    Color rootColor = Color::White();
    Weak<engine::Node> topObj;
    Weak<engine::Node> rootObj;
    Weak<engine::Node> lightGizmObj;  ///< If there is one, only what lies ahead of it is lit.

    float horizontalRange = 1;         ///< The reach across the strip: 0.1 to 10.
    float verticalRange = 1;           ///< The reach beyond its ends: 0.01 to 4.
    float lightIntensity = 1;          ///< 0 to 10.
    float lightGradientIntensity = 1;  ///< From 0, one blended colour, to 1.
    float topRootColorOffset = 0;      ///< Pushes the blend towards the top: 0 to 5.
    float planeClippingDistance = 0;   ///< How far behind the plane light still falls: -2 to 2.
    float atmosphereTranslucency = 1;  ///< From 0, where it also lights what faces away, to 1.
    float moreLikePointLight = 0;      ///< 0 to 1.

    FIELDS(topColor, rootColor, topObj, rootObj, lightGizmObj, horizontalRange, verticalRange,
           lightIntensity, lightGradientIntensity, topRootColorOffset, planeClippingDistance,
           atmosphereTranslucency, moreLikePointLight)

private:
    friend class LineLightManager;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    int lightIndex_ = -1;
};

/// Publishes the strips each frame as the shader globals that line_lights.glsl reads.
class LineLightManager final : public SingletonBehaviour<LineLightManager> {
public:
    static constexpr int kSlotCount = 4;

private:
    friend class SetLineLight;
    using Column = std::array<Vector4, kSlotCount>;

    void InitInstance() override;
    void Update() override;
    void OnDisable() override { ResetLights(); }
    void OnDestroy() override;

    void Add(SetLineLight& strip);
    void Remove(const SetLineLight& strip);
    bool Holds(const SetLineLight& strip) const;
    void Place(SetLineLight& strip, int index);
    void SetLightParams(const SetLineLight& strip);
    void ResetLight(int index);
    void ResetLights();

    /// Closes gaps, and counts the strips. One that it moves counts from the next frame on.
    int LightEdit();
    void SetLightsParams(int lightCount) const;

    std::array<Weak<SetLineLight>, kSlotCount> lineLights_;
    Column topPose_, rootPose_, param_, style_, topColor_, rootColor_, clippingPlane_;
};

}  // namespace diorama
