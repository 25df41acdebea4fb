#pragma once

#include <array>
#include <string>

#include "base/namespaces.h"

namespace engine {

/// What the pipeline spends on a frame. A change holds from the next camera on.
struct PipelineSettings {
    /// These two apply to cameras that clear the screen's colour. Others, and the overlay, draw at
    /// the screen's own resolution.
    float renderScale = 1;  ///< 0.1 to 2.
    int msaaSampleCount = 1;

    bool mainLightCastShadows = true;
    bool softShadows = true;
    int mainLightShadowResolution = 1024;
    float shadowDistance = 40;    ///< World units from a perspective camera.
    int maxAdditionalLights = 4;  ///< No more than 8 are used.

    /// Whether transparent things can sample what is opaque, as "_CameraOpaqueTexture".
    bool requireOpaqueTexture = false;

    /// Whether a camera that clears the screen keeps the still part of its picture from one frame
    /// to the next, and draws again only where what moves changes it (see KeptPicture). The
    /// picture is the same either way; it costs two colour and depth buffers of the screen's size.
    bool keepStillPicture = true;
};

struct QualityPreset {
    std::string name;
    PipelineSettings pipeline;
    int skinWeights = 4;  ///< Bones a vertex: 1 to 4.
    float lodBias = 1;    ///< Above 1, detail is kept for longer.
};

/// Six levels, from 0, the cheapest. Each keeps its own settings, which may be changed.
class QualitySettings {
public:
    static constexpr int kLevelCount = 6;

    QualitySettings();
    static QualitySettings& Get();

    int Level() const { return level_; }

    /// A level out of range is taken as the nearest one.
    void SetLevel(int level);

    QualityPreset& Current() { return levels[level_]; }
    PipelineSettings& Pipeline() { return Current().pipeline; }

    std::array<QualityPreset, kLevelCount> levels;

private:
    int level_ = 4;
};

}  // namespace engine
