#pragma once

#include "modeler/model/model.h"
#include "modeler/model/shapes.h"

namespace modeler {

/// What a part hands down to the parts in it.
struct Style {
    Color color = Color::White();
    Source material;
    Source skin;
    float stiffness = 8;
    bool shaded = true;
    bool otherSide = false;  ///< It was mirrored, so its bones are those of the other side.
    Tessellation tessellation;
};

/// The geometry of one shape.
struct Piece {
    Geometry geometry;
    Style style;
};

struct NamedAssembly;

/// Pieces and nodes in one space.
struct Assembly {
    std::vector<Piece> pieces;
    std::vector<NamedAssembly> nodes;

    void Append(Assembly other);

    /// A reflection goes into the geometry, so that no node has a negative scale.
    void Transform(const Matrix4& matrix);
    void SwapSides();
};

struct NamedAssembly {
    std::string name;
    Matrix4 placement;
    Assembly content;
    Source parent;  ///< The name of a bone or node to hang it on instead.
    bool otherSide = false;
    Json extras;
};

/// Builds the parts of a model: first as they are, then as each morph changes them.
class Assembler {
public:
    Assembler(Document& document, std::vector<std::string> morphs)
        : document_(document), morphs_(std::move(morphs)) {}

    Assembly Build();
    Assembly BuildMorph(const std::string& name);

private:
    Assembly Part(Source part, const Style& outer, const std::vector<Source>& arguments = {});
    Assembly Content(const Source& part, const Style& style);

    Document& document_;
    std::vector<std::string> morphs_;
    std::string activeMorph_;
    Choices choices_;
    ShapeReader shapes_;
};

}  // namespace modeler
