#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/node.h"
#include "features/portraits/records.h"

namespace diorama {

/// The keys by which callers name the pictures, and the turn that shows the avatar to the cameras.
namespace SnapActorHelper {

/// Each pose that has a key, with it. A key is also the name of the reply's field that gets the
/// picture's path, except "state_share_path", which names none.
std::span<const std::pair<SnapPose, std::string_view>> SnapshotType();

/// The pose of exactly that key; `None` for any other text.
SnapPose SnapPoseKey(std::string_view str);

/// The most keys that one request may list: each picture once, with room for the keys of a newer
/// host. Repeats draw nothing more, so a longer list can only be a fault.
inline constexpr std::size_t kMaxSnapImages = 16;

/// The keys of a request's "snapImages": a list of at most kMaxSnapImages texts. Throws JsonError
/// for anything else, null included.
std::vector<std::string> ReadSnapImages(const Json& keys);

/// Sets the local rotation to the quaternion (0, 180, 0, 1), normalised: about 179.36 degrees
/// about the vertical, which turns a model that faces +z to the cameras. Null is ignored.
void Face2Screen(const Ref<engine::Node>& target);

}  // namespace SnapActorHelper
}  // namespace diorama
