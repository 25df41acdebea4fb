#pragma once

#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace diorama {

class SkinnedShellBasedFur;
class StaticShellBasedFur;

BOOST_DEFINE_ENUM_CLASS(FurQuality, VeryLow, Low, Medium, High, Ultra)

/// Chooses how many shells each fur object gets in each camera: as many as its size on screen
/// asks for, at most 20, all scaled down together once the fur that a camera sees would cover
/// its screen more than `MaxOverdraw` times. The estimates are made for the cameras of each
/// frame at its start, from the objects registered then; a camera that was not among them gets
/// no shells. It lives for the process, and subscribes to the frame at its first registration.
class FurLayerBalancer {
public:
    static constexpr float kMaxLayers = 20;

    static void RegisterSkinned(SkinnedShellBasedFur& fur);
    static void UnregisterSkinned(SkinnedShellBasedFur& fur);
    static void RegisterStatic(StaticShellBasedFur& fur);
    static void UnregisterStatic(StaticShellBasedFur& fur);

    /// How often the fur of a camera may cover its screen: 6 at first.
    static void SetMaxOverdraw(float overdraw);
    static float MaxOverdraw();

    /// Kept for the quality settings: it stores 0.2 + 0.1 × the level, which nothing reads.
    static void SetFurQuality(FurQuality quality);
    static float FurQualityFactor();

    static int GetBalancedLayerCount(const engine::Camera& camera, const engine::Material* material,
                                     const engine::Renderer& renderer);

    /// Half the renderer's largest size over half the height that the camera sees there; 0 if
    /// no camera saw it in the last frame.
    static float GetRelativeHeight(const engine::Camera& camera, const engine::Renderer& renderer);
    static float DistanceToRelativeHeight(const engine::Camera& camera, float distance, float size);

    static float GetExpectedLayerCount(const engine::Material* material,
                                       const engine::Camera& camera, float relativeHeight);
    static float GetExpectedLayerCountByOD(const engine::Camera& camera, float relativeHeight);

    /// "_FurLength" of the material; 0 without one, or if its shader lacks it.
    static float GetFurLength(const engine::Material* material);

    /// Sums the fur's layers times the share of the screen it covers, and stores it.
    static void CalcEstimatedOverdraw(engine::Camera& camera);

    /// This frame's estimate; none for a camera that it was not made for.
    static std::optional<float> EstimatedOverdraw(const engine::Camera& camera);

    /// For tests: what the start of a frame does.
    static void BeginFrame(std::span<const Ref<engine::Camera>> cameras);
};

}  // namespace diorama
