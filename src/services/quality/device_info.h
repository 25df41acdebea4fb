#pragma once

#include <span>
#include <string>

#include "base/record.h"
#include "services/quality/quality_level.h"

// The rows of the tables of rated devices.

namespace diorama {

struct RatedDevice {
    std::string ID;
    std::string Level;  ///< The name of a QualityLevel.
    std::string Platform;

    /// Throws Error if `Level` names none.
    QualityLevel ConvertRateNum() const;

    FIELDS(ID, Level, Platform)
};

struct DeviceInfoAndroid : RatedDevice {
    std::string Model;
    std::string Manufacture;
    std::string Brand;
    std::string DeviceModel;

    /// The first row whose `DeviceModel` or `Model` is a part of `deviceModel`, or null.
    static const DeviceInfoAndroid* GetCurrenDevice(std::string_view deviceModel,
                                                    std::span<const DeviceInfoAndroid> rows);

    FIELDS((RatedDevice), Model, Manufacture, Brand, DeviceModel)
};

struct DeviceInfoIos : RatedDevice {
    std::string CPUName;
    std::string CPUNameCom;
    std::string CPUNameNumber;
    std::string Score;
    std::string CPUFrequency;
    std::string CPUModel;

    /// The first row whose `CPUNameNumber` or `CPUModel` is a part of `deviceModel`, or null.
    static const DeviceInfoIos* GetCurrenDevice(std::string_view deviceModel,
                                                std::span<const DeviceInfoIos> rows);

    FIELDS((RatedDevice), CPUName, CPUNameCom, CPUNameNumber, Score, CPUFrequency, CPUModel)
};

struct AndroidCPUParser {
    /// The value of the "Hardware" line in the kernel's description of the processor, or nothing.
    static std::string Parse(std::string_view text);
};

}  // namespace diorama
