#pragma once

#include <string>
#include <vector>

#include "engine/scene/node.h"

namespace engine {

/// The nodes that a layer of a mixer may move. One with no paths lets it move nothing; to move
/// everything, a layer has no mask. Joining the lists of two masks gives their union.
class BodyMask final : public EngineObject {
public:
    /// Whether the mask, laid over the tree of `root`, holds `node`.
    bool Covers(const Node& root, Node& node) const;

    /// Each names a node as an animation channel does; "Arm_L/*" is that node and all below it.
    std::vector<std::string> paths;
    FIELDS(paths)
};

/// The node that a clip or a mask means by `path`; see AnimationChannel::path.
Ref<Node> FindAnimated(const Node& root, std::string_view path);

}  // namespace engine
