#pragma once

#include "engine/packages/asset_handle.h"
#include "engine/render/renderer.h"
#include "look/effect_loader.h"
#include "look/weather_data.h"

namespace diorama {

/// Moves a space between the times of day of its loader. The first renderer under it is the ground;
/// all managers share one material for that, and without one a change shows nothing.
class KipWeatherManager final : public engine::Behaviour {
public:
    /// The one on a root of the active scene, if any.
    static Ref<KipWeatherManager> Current();

    /// Changes are immediate up to and including the first with `sceneLoaded`. Later ones take
    /// `animTime` seconds, from the previous target to 0.99 of the way to the new one.
    void ChangeWeather(int changeToWeatherType, bool sceneLoaded, float animTime);

    /// Colours the ground, once the loader has made its first load.
    void ChangeColor(const Color& color);
    Color GetWeatherColor() const;

    void SetWeatherEnvActive(bool active) { GetNode()->SetActive(active); }

    LightComponent Lights;
    Weak<engine::Volume> GlobalVolume;
    Weak<KipEffectLoader> EffectLoader;

    FIELDS(Lights, GlobalVolume, EffectLoader)

private:
    void Wake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    Ref<KipZorSpaceLevelsConfig> Config() const;
    Routine PlayAnimation(int fromType, int toType, float animTime);
    Routine ChangeColorWhenLoaded(Color color);
    void ChangeMaterial(int fromType, int toType, float lerp);
    void ShowGround(const GroundColors& colors);

    Weak<engine::Renderer> renderer_;
    engine::RoutineHandle currentAnimation_;
    bool changed_ = false;
};

/// Switches the loader on its own node between the three light templates of a room.
class KipRoomWeatherManager final : public engine::Component {
public:
    /// The one on a root of the active scene, if any.
    static Ref<KipRoomWeatherManager> Current();

    /// A description other than "Morning" and "Night" is logged as an error, and gives daylight.
    void ChangeWeather(const OrmelWeatherStateParam& param);
    void SetLight(std::string desc);
    void SetDefaultLight() { SetLight("Morning"); }

    void Show() { GetNode()->SetActive(true); }
    void Hide() { GetNode()->SetActive(false); }
    Ref<engine::Node> GetLightGo() const { return GetNode(); }

    std::string LightType;  ///< The description that was last asked for.

    FIELDS(LightType)

private:
    void OnDestroy() override { configLink_ = nullptr; }

    Ref<engine::AssetHandle> configLink_;
};

}  // namespace diorama
