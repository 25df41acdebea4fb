#pragma once

#include "engine/platform/platform.h"
#include "services/quality/quality_level.h"

namespace diorama {

/// Rates a device by its own figures. `None` means that they tell nothing.
class QualitySample {
public:
    static QualityLevel SampleFromDevice(
        const engine::DeviceFacts& device = engine::Platform::Get().device);

    static QualityLevel SampleCPUFrequency(int megahertz, int memoryMegabytes);
    static QualityLevel SampleXMemory(int megabytes);

    /// The two ratings as one.
    static QualityLevel Strategy(QualityLevel cpu, QualityLevel memory);
};

}  // namespace diorama
