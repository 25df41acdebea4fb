#pragma once

#include <string_view>

#include "base/namespaces.h"
#include "catalog/forward.h"

/// What the catalogue says of avatars' animations. The spaces add their rules to this namespace.
namespace diorama::AvatarHelper {

/// The animation that an asset plays on an avatar; null if its kind has none. `index` picks a
/// variant and wraps round, and `sitIndex` picks a prop's seat. A status draws one of its variant's
/// pool at random. An empty list or pool gives none. Throws Error for a prop that is neither held
/// nor sat on, a seat that it lacks and a negative index.
const ::Asset::Animation* GetAnimation(std::string_view assetId, int index, int sitIndex);

/// The last of that id, or null.
const ::Asset::Animation* FindAnimation(std::string_view id, const ::Asset::CommonAnimation& list);

}  // namespace diorama::AvatarHelper
