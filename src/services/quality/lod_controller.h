#pragma once

#include <optional>

#include "base/record.h"
#include "base/routine.h"

namespace diorama {

/// The sprite counts of a dynamic limit. Empty for now.
struct SpriteLODBean {
    FIELDS()
};

struct Dynamic {
    bool enabled = false;
    int openShadowsMaxCount = 0;
    int forceUseLOD2OverCountOnLowDevice = 0;
    int currentSpriteCount = 0;

    bool Enabled() const { return enabled; }
    FIELDS(enabled, openShadowsMaxCount, forceUseLOD2OverCountOnLowDevice, currentSpriteCount)
};

/// The level-of-detail settings of one kind of scene.
struct LODScene {
    static constexpr int MaxLevelIsLOD0 = 0;
    static constexpr int MaxLevelIsLOD1 = 1;
    static constexpr int MaxLevelIsLOD2 = 2;

    std::vector<std::string> percents;  ///< Each a float, as text.
    std::vector<float> percentNums;     ///< Filled from `percents` when loaded.
    int maxLevel = MaxLevelIsLOD0;
    Dynamic dynamic;

    bool IsNotEmpty() const { return !percents.empty(); }
    FIELDS(percents, percentNums, maxLevel, dynamic)
};

struct LODConfig {
    bool enabled = true;
    bool renderShadows = true;
    std::string globalDisableLevel;
    std::string bias = "2.0";  ///< A float, as text: the engine's LOD bias.
    std::optional<LODScene> common, zorSpace, userMoment, userMomentHistory, userAvatarSettings;

    FIELDS(enabled, renderShadows, globalDisableLevel, bias, common, zorSpace, userMoment,
           userMomentHistory, userAvatarSettings)
};

/// The file's form; only the first entry is used.
struct LODConfigList {
    std::vector<LODConfig> list;
    FIELDS(list)
};

/// What the engine keeps of the configuration in force.
struct LODConfigCache {
    LODConfig config;
};

/// Level-of-detail settings per kind of scene, read from a JSON file that ships with the app. No
/// scene reads them yet; the developers' TestLod loads them.
class LODController {
public:
    static constexpr std::string_view LODSCENENAME_COMMON = "common";
    static constexpr std::string_view LODSCENENAME_ZORSPACE = "zorSpace";
    static constexpr std::string_view LODSCENENAME_USERAVATARSETTINGS = "userAvatarSettings";
    static constexpr std::string_view LODSCENENAME_USERMOMENT = "userMoment";

    /// Made on the first call. Everything runs on the main thread, so it needs no lock.
    static LODController& GetInstance();

    /// Reads `fileName` from the folder of files that ship with the app, over some frames, sets
    /// the engine's LOD bias unless `bias` is empty, and maps the scenes. The routine throws
    /// Error if the file cannot be read, is not a list of configurations, has none, or has a
    /// percentage that is not a number.
    base::Routine Init(std::string fileName);

    /// The scene mapped to the active scene's name, else the configuration's `common`; null
    /// before anything is loaded.
    const LODScene* GetCurrentLODSceneBySceneName() const;
    const LODScene* GetCurrentLODSceneByGameType() const;

    LODConfigCache& GetLODConfigCache();

    /// What Init does with the text, at once.
    void Load(std::string_view text);

private:
    std::vector<std::pair<std::string, LODScene>> lodScenesDic_;
    std::optional<LODConfigCache> lodConfigCache_;
};

}  // namespace diorama
