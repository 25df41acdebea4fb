#include "space/camera/avatar_anchors.h"

#include "base/global.h"
#include "engine/scene/node.h"
#include "entity/cobject.h"

namespace diorama {
namespace {

struct Registration {
    AvatarAnchors::Resolver resolver;
};

}  // namespace

void AvatarAnchors::Register(Resolver resolver) {
    Global<Registration>::Get().resolver = std::move(resolver);
}

std::optional<AvatarAnchors> AvatarAnchors::Of(const Ref<CObject>& avatar) {
    const Resolver& resolver = Global<Registration>::Get().resolver;
    if (!avatar || avatar->Destroyed() || !resolver) return std::nullopt;
    return resolver(avatar);
}

}  // namespace diorama
