/*
 * Loads the LOD configuration from a JSON file and tells which LODScene applies to the active
 * scene. Init waits for the file and gives its text to Load, which takes the first entry of the
 * list, sets the engine's LOD bias and files the scenes present under their names. A lookup tries
 * the active scene's name and falls back to the common scene, or null. Its pointers lead into the
 * controller's own data, so they must not be kept across another Load.
 */
#include "services/quality/lod_controller.h"

#include "base/global.h"
#include "base/numbers.h"
#include "engine/render/quality_settings.h"
#include "engine/scene/scene.h"
#include "services/quality/file_handler.h"

namespace diorama {

LODController& LODController::GetInstance() {
    return Global<LODController>::Get();
}

// Made on first use; until then the common lookup finds no cache and returns null.
LODConfigCache& LODController::GetLODConfigCache() {
    if (!lodConfigCache_) lodConfigCache_.emplace();
    return *lodConfigCache_;
}

base::Routine LODController::Init(std::string fileName) {
    // The files that ship with the app lie in a plain folder here, never inside a package.
    Task<std::optional<std::string>> reading = FileHandler::GetTextFromStreamingAssets(fileName);
    co_yield base::ToRoutine(reading);
    const std::optional<std::string>& text = reading.Result();
    if (!text) throw Error("LOD configuration {} cannot be read", fileName);
    Load(*text);
}

void LODController::Load(std::string_view text) {
    const Json json = ParseJson(text);
    // Checked by hand, so that a missing list and an empty one raise different errors.
    const Json* list = json.is_object() && json.contains("list") ? &json["list"] : nullptr;
    if (!list || !list->is_array()) throw Error("an LOD configuration is not a list");
    const LODConfigList configs = FromJson<LODConfigList>(json);
    if (configs.list.empty()) throw Error("the LOD configuration list is empty");

    // A reference, so that the numbers parsed below land in the cached configuration and not in
    // the local list.
    LODConfig& config = GetLODConfigCache().config;
    config = configs.list.front();
    // Without a bias the engine keeps its current value.
    if (!config.bias.empty()) {
        const auto bias = ParseNumber<float>(config.bias);
        if (!bias) throw Error("the LOD bias \"{}\" is not a number", config.bias);
        engine::QualitySettings::Get().Current().lodBias = *bias;
    }

    lodScenesDic_.clear();
    const std::pair<std::string_view, std::optional<LODScene>*> mapped[] = {
        {LODSCENENAME_COMMON, &config.common},
        {LODSCENENAME_ZORSPACE, &config.zorSpace},
        {LODSCENENAME_USERAVATARSETTINGS, &config.userAvatarSettings},
        {LODSCENENAME_USERMOMENT, &config.userMoment}};
    for (const auto& [key, scene] : mapped) {
        if (!*scene) continue;
        for (const std::string& percent : (*scene)->percents) {
            const auto number = ParseNumber<float>(percent);
            if (!number) throw Error("the LOD percentage \"{}\" is not a number", percent);
            (*scene)->percentNums.push_back(*number);
        }
        // Stored as a copy, so it has to follow the loop that fills `percentNums`: "60" and "30"
        // are then there as 60 and 30.
        lodScenesDic_.emplace_back(key, **scene);
    }
}

const LODScene* LODController::GetCurrentLODSceneBySceneName() const {
    const Ref<engine::Scene> active = engine::Scene::Active();
    const std::string name = active ? active->Name() : "";
    for (const auto& [key, scene] : lodScenesDic_) {
        if (key == name) return &scene;
    }
    return GetCurrentLODSceneByGameType();
}

const LODScene* LODController::GetCurrentLODSceneByGameType() const {
    if (!lodConfigCache_ || !lodConfigCache_->config.common) return nullptr;
    // Points into the cached configuration, not at the copy in `lodScenesDic_`.
    return &*lodConfigCache_->config.common;
}

}  // namespace diorama
