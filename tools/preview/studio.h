#pragma once

#include "engine/render/camera.h"
#include "engine/timeline/animation_clip.h"

namespace preview {

using namespace engine;

/// What every subject is shown with.
struct ShotOptions {
    int size = 400;               ///< Pixels a side.
    std::vector<float> yaws{35};  ///< Degrees from the front, towards +x.
    float pitch = 22;             ///< Degrees down.
    float zoom = 1;
    std::optional<Vector3> focus;           ///< If unset, the subject's middle.
    std::vector<Ref<AnimationClip>> clips;  ///< They play together, for as long as the first.
    int frames = 6;                         ///< How many moments of the clip.
    std::optional<float> time;              ///< In seconds: the one moment to show instead.
    std::map<std::string, float> morphs;    ///< Weights from 0 to 1.
    bool cutOut = false;                    ///< No floor, and a clear backdrop.
};

/// One template of a subject.
struct Piece {
    Ref<Node> source;
    std::string hook;  ///< The node of an earlier piece on which it hangs, if any.
};

/// A lit floor and a camera, in the running engine.
class Studio {
public:
    explicit Studio(ShotOptions options);

    /// Pictures of the pieces standing together: for each yaw, each moment of the clip.
    std::vector<Image> Shoot(std::span<const Piece> pieces);

    /// The picture, fitted to a cell, on a ground that shows what is clear.
    Image Mount(const Ref<Texture>& picture);

private:
    void Aim(const Bounds& bounds, float yaw, float pitch, float halfHeight);

    ShotOptions options_;
    Ref<Camera> camera_;
    Ref<Node> sun_;
    Ref<Node> floor_;
};

/// The triangles, draws and size of a template, in a line. x is given as the model's own tool
/// shows it: `mirrored` for a model from another tool, which the library mirrors on import.
std::string Describe(const Node& model, bool mirrored);

/// Cells of one size in rows, the first at the top left.
Image ContactSheet(std::span<const Image> cells, int columns);

}  // namespace preview
