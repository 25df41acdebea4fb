#pragma once

#include <string>

// The base addresses of the image hosts. Each starts as the host's setting "image_domain", and may
// be assigned to.

namespace diorama::SpaceConst {

/// Of thumbnails and photos. Menu replies replace it with their "cdn_domain".
std::string& ImageDomain();

/// Of pictures of users' spaces. Menu replies replace it with their "userspace_domain".
std::string& UserSpaceImageDomain();

/// Of membership images.
std::string& VipImageDomain();

}  // namespace diorama::SpaceConst
