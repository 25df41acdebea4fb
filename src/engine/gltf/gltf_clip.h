#pragma once

#include "engine/gltf/gltf_file.h"
#include "engine/timeline/animation_clip.h"

namespace engine {

/// The channels of the file's animation `index`, in our space, each on the path of its node from
/// the root. Throws Error for keys that glTF cannot play: times before 0 or that fall, too few
/// values, or a rotation by a quaternion of no length.
std::vector<AnimationChannel> ReadGltfChannels(const GltfFile& file, int index);

}  // namespace engine
