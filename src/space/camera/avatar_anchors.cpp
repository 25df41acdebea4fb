/*
 * Asks the avatar's view for the anchors once a null or destroyed avatar is ruled out.
 */
#include "space/camera/avatar_anchors.h"

#include "entity/cobject.h"
#include "space/interaction/avatar_view.h"

namespace diorama {

std::optional<AvatarAnchors> AvatarAnchors::Of(const Ref<CObject>& avatar) {
    if (!avatar || avatar->Destroyed()) return std::nullopt;
    return AvatarViewComponent::Anchors(avatar);
}

}  // namespace diorama
