#pragma once

#include <optional>
#include <string>

#include "entity/ability.h"
#include "entity/builder.h"
#include "entity/dirty_component.h"

namespace diorama {

/// The background id the host last chose through its background action. No view reads it: the
/// background shown is the one the friendship record names.
struct ChatIMBackgroundDataComponent final : CSODirtyComponent<std::optional<std::string>> {};

/// Builds the chat's background object "ChatIMBackgroundCObject": the background view and the
/// fire view. No arguments.
class ChatIMBackgroundBuilder final : public ICSOBuilder {
public:
    void OnBuild(const Ref<CObject>& cso, const Args& args) override;
};

/// Makes the chat's background object.
class ChatIMBackgroundAbility final : public CSOAbilityComponent {
public:
    void CreateBackGroundCSO();
    /// Notes the host's choice on the background object, if there is one.
    void SetBackGroundData(std::string bgId);

    const Ref<CObject>& GetBackgroundCobject() const { return backGroundCObject_; }

private:
    Ref<CObject> backGroundCObject_;
};

}  // namespace diorama
