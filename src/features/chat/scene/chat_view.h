#pragma once

#include <vector>

#include "base/connection.h"
#include "entity/ability.h"

namespace diorama {

class ChatIMAvatarViewComponent;

/// The director of the chat scene: it walks both avatars in when the chat starts, and keeps the
/// camera and the background centred on the pair whenever something asks for it.
class ChatIMViewComponent final : public CSOViewComponent {
private:
    void OnActive(bool active) override;
    void OnDestroyView() override;

    void OnEnterAniState();
    void OnEnterAniStateEnd();
    void OnCameraCenterDirty();

    Ref<ChatIMAvatarViewComponent> ViewOf(const Ref<CObject>& avatar) const;
    void TakeAvatars();

    Ref<CObject> avatarMe_;
    Ref<CObject> avatarFriend_;
    std::vector<Connection> subscriptions_;
};

}  // namespace diorama
