/*
 * Turns channel and mask paths into nodes by one shared lookup, so a mask names nodes just as a
 * clip does.
 */
#include "engine/timeline/body_mask.h"

#include <algorithm>

namespace engine {

REGISTER_TYPE(BodyMask);

bool BodyMask::Covers(const Node& root, Node& node) const {
    return std::ranges::any_of(paths, [&](std::string_view path) {
        if (!path.ends_with("/*")) return FindAnimated(root, path) == &node;
        return node.IsDescendantOf(FindAnimated(root, path.substr(0, path.size() - 2)));
    });
}

Ref<Node> FindAnimated(const Node& root, std::string_view path) {
    const Ref<Node> exact = root.Find(path);
    // When "Hips/Arm_L" is not found, "Arm_L" is searched for at any depth. Without a slash, npos
    // + 1 wraps to 0 and the whole path is used.
    return exact ? exact : root.FindDeep(path.substr(path.rfind('/') + 1));
}

}  // namespace engine
