#pragma once

#include <string>
#include <string_view>

#include "base/routine.h"
#include "bridge/service_bus.h"
#include "entity/ability.h"

namespace diorama {

/// The host's messages in, once the stage has loaded, and the home screen's UI messages out.
class HomeNativeUIMsgAbility final : public CSOAbilityComponent {
public:
    /// Holds the message until the stage has loaded, then handles it; one that the home object's
    /// destruction overtakes ends without acting, and is answered with no value.
    Routine OnMessage(std::string msgType, Json msgParams, Ref<ServiceResult> result);

    /// Throws JsonError unless the parameters are of the type that the message takes: none (null,
    /// an empty object or an empty text) for each message but "chooseSexDone", whose parameters are
    /// an object, or its text, in which "gender_type" is absent or an integer. Those of any other
    /// message are not read.
    static void CheckParams(std::string_view msgType, const Json& msgParams);

    /// Through the module that built the object; nothing once that has gone.
    void SendUIMessage(std::string_view msgType, JsonPayload msgParams = {}) const;

private:
    void ChooseSexDone(const Json& msgParams) const;
};

}  // namespace diorama
