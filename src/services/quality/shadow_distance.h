#pragma once

#include <span>
#include <string>
#include <vector>

#include "base/record.h"
#include "services/quality/quality_level.h"

namespace diorama {

/// The shadows of one tier, for one range of camera sizes.
struct CameraDistance {
    enum class ScaleType { None, Far, Middle, Near, Decoration };

    std::string Desc;
    QualityLevel DeviceLevel = QualityLevel::APlus;
    ScaleType CameraScaleType = ScaleType::None;
    int Resolution = 2048;  ///< The side of the shadow map.
    float CameraSizeMin = 0;
    float CameraSizeMax = 0;
    float Distance = 0;

    FIELDS(Desc, DeviceLevel, CameraScaleType, Resolution, CameraSizeMin, CameraSizeMax, Distance)
};

/// An asset that says how far shadows reach in each kind of scene.
struct ShadowDistance final : Object {
    using Entries = std::span<const CameraDistance>;

    static constexpr float DefaultValue_Distance = 40;
    static constexpr int DefaultValue_Resolution = 2048;

    /// From the first entry of that level whose range holds `cameraSize`, if one is given; or else
    /// the default.
    static float FindTheDistance(Entries entries, QualityLevel level,
                                 std::optional<float> cameraSize = {});
    static int FindTheResolution(Entries entries, QualityLevel level,
                                 std::optional<float> cameraSize = {});

    float Default_Distance = DefaultValue_Distance;
    int Default_Resolution = DefaultValue_Resolution;
    CameraDistance AvatarSetting;
    CameraDistance UserMoment;
    std::vector<CameraDistance> UserMomentHistory;
    std::vector<CameraDistance> LaterScene;
    std::vector<CameraDistance> GridZoneScene;
    std::vector<CameraDistance> ZorSpace;

    FIELDS(Default_Distance, Default_Resolution, AvatarSetting, UserMoment, UserMomentHistory,
           LaterScene, GridZoneScene, ZorSpace)
};

}  // namespace diorama
