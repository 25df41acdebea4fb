/*
 * Keeps one RenderSettings in each scene, and overwrites a scene's whole set with an Environment's
 * values whenever that component is enabled.
 */
#include "engine/render/render_settings.h"

#include "engine/scene/scene.h"

namespace engine {
namespace {

struct SceneRenderSettings : Object {
    RenderSettings settings;
};

}  // namespace

REGISTER_TYPE(Environment);

RenderSettings& RenderSettings::Active() {
    return Of(*Scene::Active());
}

RenderSettings& RenderSettings::Of(Scene& scene) {
    return scene.Settings<SceneRenderSettings>().settings;
}

void Environment::OnEnable() {
    Of(*OwnNode().GetScene()) = *this;
}

}  // namespace engine
