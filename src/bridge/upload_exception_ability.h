#pragma once

#include <string>

#include "entity/ability.h"

namespace diorama {

/// Reports to the host each exception that is logged or that the entity framework catches. Errors
/// that are merely logged are not reported.
class UploadExceptionAbility final : public CSOAbilityComponent {
private:
    void OnAdd() override;
    void LogCallback(const LogEntry& entry);
    void UploadException(const std::string& reason, const std::string& stackTrace);
};

}  // namespace diorama
