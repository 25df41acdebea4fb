#pragma once

#include <optional>
#include <string>

#include "entity/state.h"

namespace diorama {

/// A zone that cannot be shown; its panel tells why.
class PersonalZoneSpecialState final : public CSOState {
public:
    std::optional<std::string> spaceId;

private:
    void OnEnter(const Args& args) override;
    void OnActive(bool active) override;
    void OnExit() override;
};

}  // namespace diorama
