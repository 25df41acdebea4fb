#pragma once

#include <array>

#include "services/quality/app_config_model.h"
#include "services/quality/quality_level.h"

namespace diorama {

/// The render settings of each tier, with the host's overrides, and the host's last environment.
class GlobalModel {
public:
    GlobalModel();

    /// Keeps the environment and takes its records, up to the first that is for this device.
    void UpdateQualityData(GlobalAllData global, DeviceData device, EnvData env);

    /// Replaces the record of the tier that `record` names, and tells whether it names one.
    bool SetBasicQualitySetting(const DynamicQualitySettings& record);

    /// The default record for a level that is no tier.
    const DynamicQualitySettings& TierSettings(QualityLevel level) const;
    static const DynamicQualitySettings& GetDefaultQualitySettings();

    /// The host's record for this model of device, if `specialModel`.
    DynamicQualitySettings specialQualitySettings = GetDefaultQualitySettings();
    bool specialModel = false;
    bool initFinish = false;  ///< The host's records have been taken.

    GlobalAllData allData;
    DeviceData deviceData;
    EnvData envData;

private:
    void UpdateQualitySettings();

    std::array<DynamicQualitySettings, 6> tiers_;
};

}  // namespace diorama
