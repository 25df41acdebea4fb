#pragma once

#include <string>

#include "base/json.h"
#include "base/routine.h"
#include "entity/ability.h"
#include "entity/builder.h"
#include "entity/dirty_component.h"

// The group chat object's parts. Its views draw nothing and its sending ability is empty.

namespace diorama {

struct ChatGroupIMModuleParams;

struct ChatGroupIMModuleDataComponent final : CSODirtyComponent<Ref<ChatGroupIMModuleParams>> {};

/// The id of the group's background.
struct ChatGroupIMBackGroundDataComponent final : CSODirtyComponent<std::string> {};

struct ChatGroupIMContext final : CSOContextComponent<> {};

/// Takes the host's UI messages to the group chat.
class ChatGroupIMReciveNativeUIAbility final : public CSOAbilityComponent {
public:
    /// "PrivateChatBackgroundAction" {"bgId"}: an IM background's id, for the object's background
    /// component if it has one. Anything else does nothing.
    Routine OnMessage(std::string msgType, Json msgParams);

private:
    void PrivateChatBackgroundDispose(const std::string& msgParams);
};

class ChatGroupIMSendNativeUIAbility final : public CSOAbilityComponent {};

class ChatGroupIMBackGroundView final : public CSOViewComponent {};
class ChatGroupIMCameraView final : public CSOViewComponent {};

/// Builds the group chat object. Argument: `Ref<ChatGroupIMModuleParams>`, or none. The object
/// gets no state and is not activated.
class ChatGroupIMBuilder final : public ICSOBuilder {
public:
    void OnBuild(const Ref<CObject>& cso, const Args& args) override;

private:
    static void AddDataComponent(const Ref<CObject>& cso,
                                 const Ref<ChatGroupIMModuleParams>& param);
    static void AddAbility(const Ref<CObject>& cso);
    static void AddContext(const Ref<CObject>& cso);
    static void AddViewComponent(const Ref<CObject>& cso);
};

}  // namespace diorama
