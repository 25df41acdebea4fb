#pragma once

#include "space/interaction/avatar_builder.h"

namespace diorama {

/// Builds one avatar of the chat: a space avatar (arguments: its `Ref<SpaceAvatarModel>`, its
/// `PrivateTrapSide` and the module's `Ref<ChatIMModuleParams>`) with the chat's views and action
/// components, keyed by the plain user id so that a message finds it. Its actor starts loading at
/// once, dressed from the user's cached record if there is one.
class ChatIMAvatarBuilder final : public AvatarBuilder {
public:
    void OnBuild(const Ref<CObject>& cso, const Args& args) override;
};

}  // namespace diorama
