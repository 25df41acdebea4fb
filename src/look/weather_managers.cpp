/*
 * Changes the light of a space or a room. For a space, a change of type leads to ChangeMaterial,
 * either once or from a routine that blends frame by frame, and this sets ground, lights,
 * rendering and volume from the two slots of the level config. The managers share the ground
 * material through one process-wide weak reference, which the first of them to wake fills. For a
 * room, a change hands another template to the loader on the node and starts a load.
 */
#include "look/weather_managers.h"

#include "base/log.h"
#include "engine/packages/package_system.h"
#include "engine/platform/clock.h"
#include "look/scene_extends.h"

namespace diorama {

using namespace engine;

namespace {

const PropertyId kZorSpaceShadowOff = "_ZORSPACEMODESHADOW_OFF";
const PropertyId kBackLight = "_BACKLIGHT_ON";

constexpr float kAnimationEnd = 0.99f;
constexpr int kLevelCheckFrames = 10;
constexpr char kConfigLinkPath[] =
    "Assets/Share/ExportBundle/ab_setting/ab_shareResource/KipConfigLink.asset";

// The reference is weak, so the material lives only as long as something else holds it. Once it is
// gone, the next manager to wake puts its own renderer's material here.
Weak<Material>& WeatherMaterial() {
    struct Shared {
        Weak<Material> material;
    };
    return Global<Shared>::Get().material;
}

}  // namespace

REGISTER_TYPE(KipWeatherManager);
REGISTER_TYPE(KipRoomWeatherManager);
REGISTER_TYPE(KipConfigLink);

Ref<KipWeatherManager> KipWeatherManager::Current() {
    return SceneExtends::FindOnRoots<KipWeatherManager>();
}

void KipWeatherManager::ChangeWeather(int changeToWeatherType, bool sceneLoaded, float animTime) {
    const int fromType =
        std::exchange(GlobalWeather::Get().CurrentWeatherType, changeToWeatherType);
    // Read before `changed_` is updated below, so the first change with `sceneLoaded` is itself
    // still immediate.
    const bool immediate = !changed_ || fromType == changeToWeatherType;
    if (const auto config = Config()) {
        const auto time = static_cast<WeatherTime>(changeToWeatherType);
        // A number that names no time of day leaves the loader's preview time as it was.
        if (!EnumName(time).empty()) EffectLoader->PreviewTime = time;
        EffectLoader->QualityLevel = config->PreviewQualityLevel = CurrentLightingLevel();
    }
    changed_ |= sceneLoaded;

    // If the same type is asked for again while a blend towards it runs, neither branch is taken
    // and the blend goes on undisturbed.
    if (animTime <= 0 || (immediate && !currentAnimation_.IsRunning())) {
        ChangeMaterial(fromType, changeToWeatherType, 1);
    } else if (!immediate) {
        // Two blends at once would overwrite each other's colours and lights in each frame, so the
        // old one ends first.
        currentAnimation_.Stop();
        currentAnimation_ = StartRoutine(PlayAnimation(fromType, changeToWeatherType, animTime));
    }
}

void KipWeatherManager::ChangeColor(const Color& color) {
    if (WeatherMaterial()) StartRoutine(ChangeColorWhenLoaded(color));
}

// Without a shared material this gives the base colour of a default GroundColors.
Color KipWeatherManager::GetWeatherColor() const {
    const Ref<Material> material = WeatherMaterial().Lock();
    return (material ? GroundColors::Of(*material) : GroundColors()).base;
}

void KipWeatherManager::Wake() {
    renderer_ = GetNode()->GetComponentInChildren<Renderer>();
    if (!renderer_) return;
    Weak<Material>& material = WeatherMaterial();
    // A later manager drops its own material for the shared one, so that a colour change shows on
    // the ground of each of them.
    if (material) {
        renderer_->SetSharedMaterial(material.Lock());
    } else {
        material = renderer_->SharedMaterial();
    }
}

void KipWeatherManager::Start() {
    ShaderGlobals::Get().EnableKeyword(kBackLight);
}

void KipWeatherManager::OnEnable() {
    ShaderGlobals::Get().SetFloat(kZorSpaceShadowOff, 1);
}

void KipWeatherManager::OnDisable() {
    ShaderGlobals::Get().SetFloat(kZorSpaceShadowOff, 0);
}

// The loader notes a new level at once, so it is the config that tells which one is shown.
void KipWeatherManager::LateUpdate() {
    // Looks at the level in one frame out of ten, so a new quality setting may take up to ten
    // frames to show.
    if (Time::FrameCount() % kLevelCheckFrames != 0) return;
    const auto config = Config();
    const OrmelQualityLevel level = CurrentLightingLevel();
    if (!config || config->PreviewQualityLevel == level) return;
    EffectLoader->QualityLevel = level;
    config->Refresh(level);
}

Ref<KipZorSpaceLevelsConfig> KipWeatherManager::Config() const {
    return EffectLoader ? EffectLoader->ZorSpaceLevelsConfig : nullptr;
}

// The time is advanced before the first step, so the blend does not spend a frame at 0. With an
// `animTime` of 2, an elapsed 0.5 gives 0.25. The division needs an `animTime` above zero, which
// ChangeWeather ensures.
Routine KipWeatherManager::PlayAnimation(int fromType, int toType, float animTime) {
    for (float elapsed = 0; elapsed <= animTime;) {
        elapsed += Time::Delta();
        ChangeMaterial(fromType, toType, std::min(elapsed / animTime, kAnimationEnd));
        co_yield WaitForNextFrame{};
    }
}

Routine KipWeatherManager::ChangeColorWhenLoaded(Color color) {
    while (EffectLoader && EffectLoader->FirstVisible()) co_yield WaitForNextFrame{};
    // The loader may have gone during the wait, so it is tested again. The shadow gets the given
    // colour at half strength.
    if (EffectLoader) ShowGround({color, color * 0.5f});
}

void KipWeatherManager::ChangeMaterial(int fromType, int toType, float lerp) {
    const auto config = Config();
    if (!config) return;
    // Level and time are noted before the slots are tested, so they are kept even if a slot is
    // empty and nothing is drawn.
    config->PreviewQualityLevel = CurrentLightingLevel();
    EffectLoader->PreviewTime = config->PreviewTime = static_cast<WeatherTime>(toType);

    const KipSpaceDataComponent& slots = (*config)[config->PreviewQualityLevel];
    if (!slots[fromType] || !slots[toType] || !WeatherMaterial()) return;
    const TimeEffectComponent &from = slots[fromType]->Data, &to = slots[toType]->Data;
    ShowGround({Lerp(from.Floor.BaseColor, to.Floor.BaseColor, lerp),
                Lerp(from.Effect.ShadowColor, to.Effect.ShadowColor, lerp)});
    KipLightController::UpdateLights(Lights, from.Effect, to.Effect, lerp);
    KipRenderingController::Apply(from.Effect.Rendering, to.Effect.Rendering, lerp);
    // The volume takes the target's settings at the first step; unlike the values above, it is not
    // blended.
    KipVolumeController::Apply(GlobalVolume.Lock(), to.Effect.Volume);
}

void KipWeatherManager::ShowGround(const GroundColors& colors) {
    const Ref<Material> material = WeatherMaterial().Lock();
    if (!material) return;
    colors.ApplyTo(*material);
    if (renderer_) renderer_->SetSharedMaterial(material);
}

Ref<KipRoomWeatherManager> KipRoomWeatherManager::Current() {
    return SceneExtends::FindOnRoots<KipRoomWeatherManager>();
}

// The description is checked before anything is loaded, so an empty one leaves `LightType` and the
// present light alone.
void KipRoomWeatherManager::ChangeWeather(const OrmelWeatherStateParam& param) {
    if (!param.JsonData)
        return Log::Error("weatherParam is null or weatherParam.JsonData is null.");
    const std::string& desc = param.JsonData->Desc;
    if (desc.empty()) return Log::Error("weatherParam.JsonData.Desc is null or empty. ");

    // The handle is kept until the component is destroyed, so only the first change waits here for
    // the asset, and it blocks until the load is done.
    if (!configLink_) {
        configLink_ = PackageSystem::Get().LoadAssetAsync(kConfigLinkPath, TypeOf<KipConfigLink>());
        configLink_->WaitForAsyncComplete();
    }
    LightType = desc;
    const auto link = configLink_->AssetObject().As<KipConfigLink>();
    if (!link) return;

    const PersonalSpaceConfigLink& templates = link->PersonalSpaceConfig;
    // Daylight is the starting choice, so it stays in place when the description matches neither
    // branch.
    Ref<Node> chosen = templates.DaylightPerfab;
    if (desc == "Morning") {
        chosen = templates.MorningPerfab;
    } else if (desc == "Night") {
        chosen = templates.NightPerfab;
    } else {
        Log::Error("weatherParam.JsonData.Desc is invalid. {}", desc);
    }
    const auto loader = GetComponent<KipEffectLoader>();
    if (!chosen || !loader) return;
    loader->LevelsPrefabAsset = chosen;
    loader->StartLoad();
}

void KipRoomWeatherManager::SetLight(std::string desc) {
    // The node is made active before the loader on it is asked to start.
    Show();
    KipRoomLightJsonData data;
    data.Desc = std::move(desc);
    ChangeWeather({std::move(data)});
}

}  // namespace diorama
