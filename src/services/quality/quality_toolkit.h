#pragma once

#include "engine/render/volume.h"
#include "services/quality/quality_level.h"

// Helpers for scenes that adapt to the tier by themselves.

namespace diorama {

struct VolumeSettingChanger {
    /// Turns a volume's "Bloom" on for tiers above C and off for others, and its "ColorAdjustments"
    /// on. With no volume it takes the first that is loaded.
    static void ModifyVolumeSettings(QualityLevel level, Ref<engine::Volume> volume = nullptr);
};

/// Lets a scene under development pretend to a tier.
class QualitySettingDebug final : public engine::Component {
public:
    int GetQualityLevel() const { return DetailRankOf(DebugLevel); }
    std::string GetLevelString() const { return DetailNameOf(DebugLevel); }

    QualityLevel DebugLevel = QualityLevel::APlus;
    FIELDS(DebugLevel)
};

/// An asset that gives an effect and its frame rate for one rank of devices.
struct QualityConfig final : Object {
    enum class Rank { APlus, A, B, C, D };

    Rank QualityType = Rank::APlus;
    int FPS = 10;
    Ref<engine::Node> effectObj;

    FIELDS(QualityType, FPS, effectObj)
};

}  // namespace diorama
