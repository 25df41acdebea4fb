/*
 * Fills the table of quality levels and keeps the chosen level within it. A level is a place in
 * the list, so the starting level, 4, is "APlus"; settings that Preset does not name keep their
 * defaults.
 */
#include "engine/render/quality_settings.h"

#include <algorithm>

#include "base/global.h"

namespace engine {
namespace {

QualityPreset Preset(const char* name, int shadowResolution, bool softShadows, int lights) {
    return {name,
            {.softShadows = softShadows,
             .mainLightShadowResolution = shadowResolution,
             .maxAdditionalLights = lights}};
}

}  // namespace

QualitySettings::QualitySettings()
    : levels{Preset("D", 256, false, 0),     Preset("C", 512, false, 0),
             Preset("B", 512, true, 2),      Preset("A", 1024, true, 3),
             Preset("APlus", 1024, true, 4), Preset("S", 2048, true, 4)} {}

QualitySettings& QualitySettings::Get() {
    return Global<QualitySettings>::Get();
}

void QualitySettings::SetLevel(int level) {
    // Current indexes the array unchecked, so the range is kept here: 9 becomes 5, and -1 becomes
    // 0.
    level_ = std::clamp(level, 0, kLevelCount - 1);
}

}  // namespace engine
