#pragma once

#include "entity/data_component.h"
#include "services/users/dress_messages.h"

namespace diorama {

/// The look of a user who has not chosen one. It is built in, so it needs no loading and is there
/// before the root object is.
class InitActorDataComponent final : public CSODataComponent<> {
public:
    /// A new record each time, for the caller to keep. The two sexes differ only in their hair.
    static AvatarDressupInfoMsgNew GetDefaultDressupInfoClass(bool isBoy);
};

}  // namespace diorama
