#pragma once

#include <array>
#include <vector>

#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/behaviour.h"

namespace diorama {

/// Opens and closes the mouth of a head model for five seconds by driving three face blend shapes
/// once a frame, then puts them back and removes itself. It finds the meshes when it first runs,
/// on the nodes of its own tree named "head", "head_LOD1" and "head_LOD2" (the last of each name);
/// with none, it does nothing and stays.
class TalkingEffect final : public engine::Behaviour {
public:
    static constexpr int INDEX_1 = 10;    ///< Held at 50 while talking.
    static constexpr int INDEX_2 = 11;    ///< Rises and falls by HeadDOffsetValue to 45.
    static constexpr int INDEX_3 = 14;    ///< Rises and falls by HeadEOffsetValue to 20.
    static constexpr float Duration = 5;  ///< Seconds of frame time.
    static constexpr float HeadDOffsetValue = 2.25f;  ///< Weight a frame, not scaled by time.
    static constexpr float HeadEOffsetValue = 1;

    /// Adds one to `skeleton` unless it has one or is null.
    static void AttachEffect(const Ref<engine::Node>& skeleton);

    /// Puts the three shapes back and removes the effect.
    void Stop();

    std::span<const Ref<engine::SkinnedMeshRenderer>> Meshes() const { return smr_; }
    float HeadD() const { return headDbsValue_; }
    float HeadE() const { return headEbsValue_; }

private:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override { enable_ = false; }

    /// One step of a shape that climbs to `top` and falls back to 0, by `step` a frame.
    static void Advance(float& value, bool& falling, float step, float top);

    bool enable_ = true;
    float animTime_ = 0;
    std::vector<float> initHeadG_;
    std::vector<float> initHeadD_;
    std::vector<float> initHeadE_;
    std::vector<Ref<engine::SkinnedMeshRenderer>> smr_;
    float headDbsValue_ = 0;
    float headEbsValue_ = 0;
    bool animDOrder_ = false;
    bool animEOrder_ = false;
};

}  // namespace diorama
