#pragma once

#include "modeler/model/assembly.h"

namespace modeler {

/// The bones of a description.
class Rig {
public:
    /// Makes them the first nodes of the model, which must outlive it.
    Rig(Document& document, Model& model);

    /// The weights of geometry in the model's space, for the bones that its style's "skin" names.
    std::vector<Influence> Weigh(const Geometry& geometry, const Style& style) const;

private:
    struct Bone {
        std::optional<Vector3> tip;
        bool skins = true;  ///< Whether a pattern may choose it.
    };

    void AddBone(const std::string& name, const Source& source);
    void AppendSegments(int bone, std::vector<BoneSegment>& segments) const;

    Model& model_;
    std::vector<Bone> bones_;
};

}  // namespace modeler
