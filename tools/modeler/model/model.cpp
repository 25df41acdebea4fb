/*
 * Finds nodes, converts matrices and matches names for the code that builds and writes models.
 */
#include "modeler/model/model.h"

#include <fnmatch.h>

namespace modeler {

int Model::FindNode(std::string_view name) const {
    const auto found = std::ranges::find(nodes, name, &Node::name);
    return found == nodes.end() ? -1 : found - nodes.begin();
}

Matrix4 Model::ToParent(int node) const {
    const Node& own = nodes[node];
    return own.parent < 0 ? own.toModel : glm::inverse(nodes[own.parent].toModel) * own.toModel;
}

Pose Pose::Of(const Matrix4& matrix) {
    const Vector3 x = matrix[0], y = matrix[1], z = matrix[2];
    // The lengths of the axes become the scale, so a reflection or shear in the matrix is lost.
    return {matrix[3], LookRotation(z, y), {glm::length(x), glm::length(y), glm::length(z)}};
}

std::string OtherSide(std::string name) {
    // XOR with the difference of both letters turns either into the other.
    if (name.ends_with("_L") || name.ends_with("_R")) name.back() ^= 'L' ^ 'R';
    return name;
}

bool Matches(const std::string& pattern, const std::string& name) {
    return fnmatch(pattern.c_str(), name.c_str(), 0) == 0;
}

}  // namespace modeler
