/*
 * Keeps the three image addresses in one shared object and hands out references into it, so what
 * is assigned through an accessor is what its later callers read.
 */
#include "services/space/image_domains.h"

#include "base/global.h"
#include "engine/platform/platform.h"

namespace diorama::SpaceConst {
namespace {

struct Domains {
    // Members are initialised in the order of declaration, so this one has to stay first: the
    // other two copy it.
    std::string image = engine::Platform::Get().settings.Get("image_domain");
    std::string userSpace = image;
    std::string vip = image;
};

}  // namespace

std::string& ImageDomain() {
    return Global<Domains>::Get().image;
}

std::string& UserSpaceImageDomain() {
    return Global<Domains>::Get().userSpace;
}

std::string& VipImageDomain() {
    return Global<Domains>::Get().vip;
}

}  // namespace diorama::SpaceConst
