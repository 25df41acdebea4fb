#pragma once

#include "base/connection.h"
#include "base/json.h"
#include "entity/ability.h"

namespace diorama {

struct AppConfigModel;

/// Fills MyAppContext from the host, and follows the host's updates of its configuration.
class AppConfigAbility final : public CSOAbilityComponent {
public:
    /// Hands the quality records and the memory settings on. A failed query changes nothing.
    Task<> TaskGetEnvAsync();

    Task<> GetAppInfo();

private:
    void OnActive(bool active) override;
    void OnUpdateGlobalConfigNotification(const Json& body);
    void UpdateQualityData(const AppConfigModel& config);

    Connection globalConfig_;
};

}  // namespace diorama
