#include "app/application.h"

#include "app/host_callbacks.h"
#include "app/start_options.h"
#include "engine/scene/assets.h"
#include "engine/scene/scene.h"

namespace diorama {

Application::Application(const DioramaConfig& config) {
    const DioramaHost host = config.host;
    if (!host.call) throw ArgumentError("host.call is NULL");
    engine::StartOptions options = ReadStartOptions(config);
    options.platform.hostCall = std::bind_front(&CallHost, host);
    for (const Path& folder :
         {options.platform.folders.persistent, options.platform.folders.cache}) {
        create_directories(folder);
        // What a write had under way when the last run was killed.
        RemoveLeftoverTemporaries(folder);
    }

    logging_ = Log::Written().Connect([host](const LogEntry& entry) { LogToHost(host, entry); });
    engine::Start(std::move(options));
}

Application::~Application() {
    engine::Stop();
}

void Application::LoadFirstScene(std::string_view name) {
    const std::string scene(name.empty() ? "AppBootScene" : name);
    engine::Scene::Load(scene, engine::BuiltInResources().Load<engine::Node>("Scenes/" + scene));
}

void Application::RunFrame(bool draw) {
    if (!inbox_.empty()) ReadInbox();
    engine::RunFrame(draw);
}

// A frame that the host delivers from a callback in here waits for the next call. With no receiver
// in the scene the frames are lost, as on a bad link.
void Application::ReadInbox() {
    if (!receiver_) receiver_ = engine::FindComponent<NativeSignal>();
    for (const std::string& frame : std::exchange(inbox_, {})) {
        if (receiver_) Guarded([&] { receiver_->NativeCallUnity(frame); });
    }
}

}  // namespace diorama
