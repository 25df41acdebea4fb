#include "services/quality/quality_sample.h"

#include <algorithm>
#include <array>

namespace diorama {
namespace {

using enum QualityLevel;

/// The least figure of each tier, from D up.
using Thresholds = std::array<int, 6>;
constexpr Thresholds kMegahertz{500, 2400, 2600, 2800, 3000, 3150};
constexpr Thresholds kMegabytes{500, 2500, 3700, 5000, 7000, 10500};

constexpr int kSlowGpuVendor = 0x8086;

// A row for each rating of the processor, a column for each of the memory.
// clang-format off
constexpr QualityLevel kStrategy[6][6] = {
    {D, D, D, C,     C,     B},
    {D, C, C, B,     B,     B},
    {C, B, B, B,     B,     A},
    {B, B, B, B,     A,     A},
    {B, B, B, A,     APlus, APlus},
    {B, B, A, APlus, APlus, S},
};
// clang-format on

QualityLevel Rate(int figure, const Thresholds& thresholds) {
    const auto reached = std::ranges::upper_bound(thresholds, figure) - thresholds.begin();
    return static_cast<QualityLevel>(reached - 1);
}

}  // namespace

QualityLevel QualitySample::SampleFromDevice(const engine::DeviceFacts& device) {
    if (device.gpuVendorId == kSlowGpuVendor) return C;
    if (device.processorCount >= 1 && device.processorCount <= 4) return D;
    return Strategy(SampleCPUFrequency(device.processorMegahertz, device.memoryMegabytes),
                    SampleXMemory(device.memoryMegabytes));
}

QualityLevel QualitySample::SampleCPUFrequency(int megahertz, int memoryMegabytes) {
    // Some devices report twice their clock.
    const int plausible = memoryMegabytes > 7000 ? 4500 : 4000;
    return Rate(megahertz > plausible ? megahertz / 2 : megahertz, kMegahertz);
}

QualityLevel QualitySample::SampleXMemory(int megabytes) {
    return Rate(megabytes, kMegabytes);
}

QualityLevel QualitySample::Strategy(QualityLevel cpu, QualityLevel memory) {
    if (cpu == None) return memory;
    if (memory == None) return cpu;
    return kStrategy[static_cast<int>(cpu)][static_cast<int>(memory)];
}

}  // namespace diorama
