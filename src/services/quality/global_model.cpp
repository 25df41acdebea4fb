/*
 * Holds the render settings of six tiers, first from a built-in table and then from the host's
 * records. UpdateQualityData stores the environment, passes on the device id and the server name,
 * and walks the records: one that names a tier replaces that tier, and one that matches this
 * device is kept apart as the special settings and ends the walk. TierSettings reads the tiers by
 * level and does not look at the special settings.
 */
#include "services/quality/global_model.h"

#include "bridge/service_bus.h"
#include "kit/local_storage.h"

namespace diorama {
namespace {

constexpr std::string_view kPlatformIOSKey = "IOS_";

struct Tier {
    const char* name;
    std::int16_t pipelineAssetLevel;
    float renderScale;
    std::int16_t skinWeights;
    std::int16_t textureQuality;
    std::int16_t additionalLights;
    int shadowResolution;
    bool makeupBatches;
    bool hdr;
    float furMaxOverdraw;
};

// By QualityLevel.
// clang-format off
constexpr std::array<Tier, 6> kTiers{{
    {"veryLow", 0, 0.8f, 2, 0, 0, 512,  false, false, 3.5f},
    {"low",     1, 0.8f, 2, 1, 0, 512,  true,  false, 4},
    {"medium",  2, 0.8f, 2, 2, 3, 1024, true,  true,  4.5f},
    {"high",    3, 0.9f, 2, 3, 3, 1024, true,  true,  5},
    {"ultra",   4, 1,    4, 4, 4, 2048, true,  true,  6},
    {"super",   4, 1,    4, 4, 4, 2048, true,  true,  6.5f},
}};
// clang-format on

DynamicQualitySettings SettingsOf(const Tier& tier) {
    // The fields left out keep the defaults of DynamicQualitySettings in every tier, such as
    // `msaa` false and `LODBias` 1.
    return {.deviceModel = tier.name,
            .deviceModelAlias = tier.name,
            .pipelineAssetLevel = tier.pipelineAssetLevel,
            .renderScale = tier.renderScale,
            .skinWeights = tier.skinWeights,
            .textureQuality = tier.textureQuality,
            .additionalLights = tier.additionalLights,
            .shadowResolution = tier.shadowResolution,
            .makeupBatches = tier.makeupBatches,
            .HDR = tier.hdr,
            .furMaxOverdraw = tier.furMaxOverdraw};
}

// Two empty names are no match, or a device without an alias would take the first record that has
// none either.
bool IsSameName(std::string_view a, std::string_view b) {
    return !a.empty() && a == b;
}

}  // namespace

GlobalModel::GlobalModel() {
    // `tiers_` must have at least as many places as `kTiers`, and in the same order, since an
    // index found in one is used in the other.
    std::ranges::transform(kTiers, tiers_.begin(), SettingsOf);
}

void GlobalModel::UpdateQualityData(GlobalAllData global, DeviceData device, EnvData env) {
    allData = std::move(global);
    deviceData = std::move(device);
    envData = std::move(env);

    ServiceBusCaller::Uqid() = deviceData.uqid;
    // An empty name leaves the saved one alone. "qa" is saved as "test", but `envData` keeps "qa".
    if (!envData.serverEnv.empty()) {
        SharePreference::SaveString("serverEnv",
                                    envData.serverEnv == "qa" ? "test" : envData.serverEnv);
    }
    // Comes last, because it reads the `allData` and `deviceData` set above.
    UpdateQualitySettings();
}

void GlobalModel::UpdateQualitySettings() {
    const auto& records = allData.global.ormely_quality_settings;
    // Without a list `initFinish` stays as it was, while an empty list still sets it.
    if (!records) return;
    for (const DynamicQualitySettings& record : *records) {
        if (record.deviceModel.find(kPlatformIOSKey) != std::string::npos) continue;
        // Tiers are tried before the device, so a record named "high" is never taken for a model
        // of device.
        if (SetBasicQualitySetting(record)) continue;
        if (IsSameName(record.deviceModel, deviceData.deviceModel) ||
            IsSameName(record.deviceModelAlias, deviceData.deviceModelAlias)) {
            specialQualitySettings = record;
            specialModel = true;
            break;
        }
    }
    initFinish = true;
}

bool GlobalModel::SetBasicQualitySetting(const DynamicQualitySettings& record) {
    const auto tier = std::ranges::find_if(kTiers, [&](const Tier& each) {
        return record.deviceModel == each.name || record.deviceModelAlias == each.name;
    });
    if (tier == kTiers.end()) return false;
    // The record replaces the tier whole, with no merging of the built-in values. "high" is at
    // index 3 in both arrays.
    tiers_[tier - kTiers.begin()] = record;
    return true;
}

const DynamicQualitySettings& GlobalModel::TierSettings(QualityLevel level) const {
    // A negative level turns into a huge index, so the one comparison below covers both ends.
    const auto index = static_cast<std::size_t>(level);
    return index < tiers_.size() ? tiers_[index] : GetDefaultQualitySettings();
}

const DynamicQualitySettings& GlobalModel::GetDefaultQualitySettings() {
    // Static, so that the references handed out stay valid.
    static const DynamicQualitySettings kDefault{.deviceModel = "defaultDeviceModel",
                                                 .deviceModelAlias = "defaultDeviceModelAlias",
                                                 .pipelineAssetLevel = 3};
    return kDefault;
}

}  // namespace diorama
