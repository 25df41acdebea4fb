#pragma once

#include <span>
#include <vector>

#include "engine/render/forward.h"
#include "engine/timeline/animation_layer.h"

namespace engine {

/// The animated properties of one tree, each looked up once, and the blending of layers into them.
/// Internal to AnimationMixer.
class Pose {
public:
    /// Blends the layers, lowest first, over the rest pose and writes the result to the tree. A
    /// property that nothing animates any longer is put back to rest once, and then left alone.
    void Apply(Node& root, std::span<const Ref<AnimationLayer>> layers);

    /// Has every channel look for its node again.
    static void Unbind(AnimationLayer& layer);

    /// Lets go of the nodes that have been destroyed.
    void ReleaseEnded();

private:
    using Property = AnimationChannel::Property;

    /// What a property is written to; read only when it is found and when it is written, and
    /// small, since a frame reads one for each property that it animates.
    struct Target {
        // The root's own properties are written through the root that Apply is given: the root
        // holds the mixer, which holds this.
        bool onRoot = false;
        // A node under the root is held, so that a write reads the node alone and not first the
        // anchor of a weak reference, which lies apart from it: the writes are most of a pose's
        // waits for memory. One that has been destroyed is let go of when it is next written or
        // looked up, and when the mixer is rebound.
        Ref<Node> node;
        Property property;
        int shape = -1;  // For a blend shape, its place in `shapes_`.
    };

    /// A blend shape that a target writes. Its index holds only for the mesh it was looked up in.
    struct Shape {
        std::string name;
        Weak<SkinnedMeshRenderer> renderer;
        Weak<Mesh> mesh;
        int index = -1;
    };

    /// The blending of a target, which every layer of every frame reads and writes: kept apart
    /// from the targets, in the same order, so that a frame walks one small array.
    struct Blend {
        Vector4 value;  // The layers so far.
        Vector4 sum;    // The weighted states of the layer at hand.
        Vector4 rest;   // What it was when it was first animated.
        float sumWeight = 0;
        bool rotation = false;
        bool driven = false;
        bool wasDriven = false;
    };

    void Write(Node& root, Target& target, const Vector4& value);
    int FindOrAddTarget(const Node& root, const AnimationChannel& channel);
    /// Finds the places of the state's channels, as far as the layer's mask lets it move them.
    void Bind(Node& root, AnimationLayer& layer, AnimationState& state);
    void Accumulate(Node& root, AnimationLayer& layer, AnimationState& state);
    void LayOver(float layerWeight);

    std::vector<Target> targets_;
    std::vector<Blend> blends_;  // One for each target.
    std::vector<Shape> shapes_;
};

}  // namespace engine
