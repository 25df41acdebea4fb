#pragma once

#include <string>
#include <vector>

#include "base/color.h"
#include "base/json.h"
#include "modeler/geometry/skin_weights.h"

// A finished model, in the engine's space and with sRGB colours, ready to be written out.

namespace modeler {

struct Material {
    enum class Surface { Opaque, Cutout, Transparent, Additive, Multiply };

    std::string name;
    Color color = Color::White();
    Color emission = Color::Black();
    float roughness = 0.9f;
    Surface surface = Surface::Opaque;
    bool doubleSided = false;
    bool unlit = false;
    int image = -1;
    Json extras = Json::object();  ///< What only our engine understands.
};

struct EmbeddedImage {
    std::string name;
    std::string bytes;  ///< A PNG or a JPEG.
    bool repeats = true;
};

/// Triangles of one material.
struct Surface {
    int material = 0;
    Geometry geometry;
    std::vector<Influence> influences;        ///< Its bones are node numbers. Empty if not skinned.
    std::vector<std::vector<Vertex>> morphs;  ///< The vertices as each of the model's leaves them.
};

struct Node {
    std::string name;
    int parent = -1;
    Matrix4 toModel;
    std::vector<Surface> surfaces;
    Json extras;
};

/// One property of one node, sampled evenly over a clip, with both of its ends.
struct Channel {
    enum class Property { Translation, Rotation, Scale, Weights };

    int node = 0;
    Property property = Property::Translation;
    std::vector<std::vector<float>> samples;  ///< A rotation is x, y, z, w.
};

struct Clip {
    std::string name;
    float length = 0;  ///< Seconds.
    bool loops = false;
    std::vector<Channel> channels;
};

struct Model {
    std::vector<Node> nodes;
    std::vector<Material> materials;
    std::vector<EmbeddedImage> images;
    std::vector<std::string> morphs;
    std::vector<Clip> clips;

    /// The first of that name, or -1.
    int FindNode(std::string_view name) const;

    /// From a node's space to its parent's.
    Matrix4 ToParent(int node) const;
};

struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1};

    static Pose Of(const Matrix4& matrix);
};

/// The reflection that takes a model's left side to its right.
inline const Matrix4 kMirrorX = ComposeMatrix({}, {}, {-1, 1, 1});

/// "Hand_R" for "Hand_L" and the other way round; any other name as it is.
std::string OtherSide(std::string name);

/// Whether a name fits a pattern, in which "*" stands for anything.
bool Matches(const std::string& pattern, const std::string& name);

}  // namespace modeler
