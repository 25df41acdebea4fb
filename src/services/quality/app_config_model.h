#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/record.h"

// The host's description of its environment.

namespace diorama {

/// The render settings of one tier, or of one model of device.
struct DynamicQualitySettings {
    std::string deviceModel;  ///< Or the name of a tier, such as "high".
    std::string deviceModelAlias;
    std::int16_t pipelineAssetLevel = -1;
    float renderScale = 0.9f;
    bool msaa = false;
    std::int16_t skinWeights = 2;
    std::int16_t textureQuality = 3;
    float LODBias = 1;
    bool mainLightCastShadows = true;
    std::int16_t additionalLights = 3;
    bool softShadows = true;
    int shadowResolution = 1024;
    bool postProcessing = true;
    bool makeupBatches = true;
    bool HDR = true;
    float furMaxOverdraw = 5;
    bool bakeMesh = false;
    bool selfShadow = true;
    bool dynamicMeshCombiner = false;
    bool fxaa = false;
    bool ARSSSEnable = false;
    float peopleNumberOneScreen = 1;
    bool staticBatchEnable = true;

    FIELDS(deviceModel, deviceModelAlias, pipelineAssetLevel, renderScale, msaa, skinWeights,
           textureQuality, LODBias, mainLightCastShadows, additionalLights, softShadows,
           shadowResolution, postProcessing, makeupBatches, HDR, furMaxOverdraw, bakeMesh,
           selfShadow, dynamicMeshCombiner, fxaa, ARSSSEnable, peopleNumberOneScreen,
           staticBatchEnable)
};

/// Memory is in the unit in which the host reports it.
struct AssetHandlePoolPlatformConf {
    std::int64_t minMemory = 0;  ///< The pool needs a device with more.
    int proportion = 0;          ///< The percentage of devices that get the pool.
    int checkInterval = 0;       ///< Seconds.
    int memHistory = 0;          ///< So many equal samples mean that the host's figure is stuck.
    float preloadInterval = 0;   ///< Seconds.
    float releasePart1 = 0;      ///< The fraction of the pool that a light release may take.
    float releasePart2 = 0;      ///< The same for a big one.

    /// In threes: a bound of total memory, and the light and full thresholds above that bound.
    std::vector<float> memorys;

    FIELDS(minMemory, proportion, checkInterval, memHistory, preloadInterval, releasePart1,
           releasePart2, memorys)
};

struct AssetHandlePoolConf {
    AssetHandlePoolPlatformConf android;
    AssetHandlePoolPlatformConf ios;
    std::vector<std::string> allOpenChannels;
    std::vector<std::string> exludeChannels;
    std::vector<std::string> preloads;
    int version = 0;  ///< A new one has each device decide afresh.

    FIELDS(android, ios, allOpenChannels, exludeChannels, preloads, version)
};

struct GlobalData {
    std::optional<std::vector<DynamicQualitySettings>> ormely_quality_settings;
    std::optional<AssetHandlePoolConf> ormely_unity_assets_memory;

    FIELDS(ormely_quality_settings, ormely_unity_assets_memory)
};

struct GlobalAllData {
    GlobalData global;
    std::int64_t KEY_CONFIG_REQUEST_TIME = 0;
    std::string KEY_CONFIG_REQUEST_USER;

    FIELDS(global, KEY_CONFIG_REQUEST_TIME, KEY_CONFIG_REQUEST_USER)
};

struct DeviceData {
    std::string deviceModel;
    std::string deviceModelAlias;
    float scaleFactor = 3;
    bool IsIphoneXSeries = false;
    float density = 3;
    float density_value_52 = 3;
    float screenWidth = 1080;
    float screenHeight = 1920;
    float realScreenHeight = 1920;
    std::string uqid;  ///< The device's id.

    FIELDS(deviceModel, deviceModelAlias, scaleFactor, IsIphoneXSeries, density, density_value_52,
           screenWidth, screenHeight, realScreenHeight, uqid)
};

struct EnvData {
    std::string serverEnv;
    std::string channel;

    FIELDS(serverEnv, channel)
};

struct AppConfigModel {
    std::optional<GlobalAllData> Global;
    std::optional<DeviceData> DeviceInfo;
    EnvData EnvInfo;

    FIELDS(Global, DeviceInfo, EnvInfo)
};

}  // namespace diorama
