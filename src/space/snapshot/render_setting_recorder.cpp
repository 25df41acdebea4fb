#include "space/snapshot/render_setting_recorder.h"

#include <optional>

#include "base/global.h"
#include "engine/render/render_settings.h"
#include "engine/scene/scene.h"

namespace diorama::RenderSettingRecorderUtility {
namespace {

struct Recorder {
    std::optional<engine::RenderSettings> recorded;
    Weak<engine::Scene> scene;  ///< Whose settings they are.
    bool hadScene = false;
};

}  // namespace

void Input() {
    auto& recorder = Global<Recorder>::Get();
    recorder.recorded = engine::RenderSettings::Active();
    const Ref<engine::Scene> active = engine::Scene::Active();
    recorder.scene = active;
    recorder.hadScene = static_cast<bool>(active);
}

void Output() {
    const auto& recorder = Global<Recorder>::Get();
    if (!recorder.recorded) return;
    // Into the scene they came from: another may be active by now, and that one keeps its own.
    if (const Ref<engine::Scene> scene = recorder.scene) {
        engine::RenderSettings::Of(*scene) = *recorder.recorded;
    } else if (!recorder.hadScene) {
        engine::RenderSettings::Active() = *recorder.recorded;
    }
}

}  // namespace diorama::RenderSettingRecorderUtility
