// Any bytes as a .glb: they are refused with an AssetError, or the model can be posed by its clip.

#include "base/log.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/frame.h"
#include "engine/timeline/animation_mixer.h"
#include "one_file.h"

namespace engine {

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    const Connection quiet = Log::Written().Connect([](const LogEntry&) {});
    Start({.clock = {.frameSeconds = 1.0 / 30}});
    try {
        const auto library = New<OneFile>("input.glb", std::string(data, size));
        const auto model = library->Load<Node>("input")->Instantiate();
        model->AddComponent<AnimationMixer>()->Layer(0)->Play(
            library->Load<AnimationClip>("input"));
        RunFrame(/*render=*/false);
        for (const auto& skin : model->GetComponentsInChildren<SkinnedMeshRenderer>()) {
            skin->WorldBounds();
        }
    } catch (const AssetError&) {
    }
    Stop();
    return 0;
}

}  // namespace engine
