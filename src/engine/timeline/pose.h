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
    void Apply(const Node& root, std::span<const Ref<AnimationLayer>> layers);

    /// Has every channel look for its node again.
    static void Unbind(AnimationLayer& layer);

private:
    using Property = AnimationChannel::Property;

    /// What a property is written to, and how; read only when it is found and when it is written.
    struct Target {
        void Write(const Vector4& value);

        Weak<Node> node;
        Property property;

        // For a blend shape. Its index holds only for the mesh it was looked up in.
        std::string shapeName;
        Weak<SkinnedMeshRenderer> renderer;
        Weak<Mesh> mesh;
        int shapeIndex = -1;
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

    int FindOrAddTarget(const Node& root, const AnimationChannel& channel);
    /// Finds the places of the state's channels, as far as the layer's mask lets it move them.
    void Bind(const Node& root, AnimationLayer& layer, AnimationState& state);
    void Accumulate(const Node& root, AnimationLayer& layer, AnimationState& state);
    void LayOver(float layerWeight);

    std::vector<Target> targets_;
    std::vector<Blend> blends_;  // One for each target.
};

}  // namespace engine
