#include "space/snapshot/render_setting_recorder.h"

#include <optional>

#include "base/global.h"
#include "engine/render/render_settings.h"

namespace diorama::RenderSettingRecorderUtility {
namespace {

struct Recorder {
    std::optional<engine::RenderSettings> recorded;
};

}  // namespace

void Input() {
    Global<Recorder>::Get().recorded = engine::RenderSettings::Active();
}

void Output() {
    if (const auto& recorded = Global<Recorder>::Get().recorded) {
        engine::RenderSettings::Active() = *recorded;
    }
}

}  // namespace diorama::RenderSettingRecorderUtility
