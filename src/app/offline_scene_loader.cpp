#include "base/log.h"
#include "engine/packages/package_system.h"
#include "engine/scene/behaviour.h"
#include "services/assets/asset_loading.h"

namespace diorama {

/// Shows one scene of the built-in packages, with no host and no cold start: for the first scene
/// of a demonstration.
class OfflineSceneLoader final : public engine::Behaviour {
public:
    std::string address;

    FIELDS(address)

private:
    void Start() override {
        MountBuiltInPackages();
        Load();
    }

    Task<> Load() {
        const auto handle = engine::PackageSystem::Get().LoadSceneAsync(address);
        co_await handle->GetTask();
        if (!handle->LastError().empty()) Log::Error("{}", handle->LastError());
    }
};

REGISTER_TYPE(OfflineSceneLoader);

}  // namespace diorama
