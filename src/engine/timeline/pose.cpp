#include "engine/timeline/pose.h"

#include "engine/render/mesh.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace engine {
namespace {

using Property = AnimationChannel::Property;

/// A rotation and its negative are one; blending needs the one on the side of `reference`.
Vector4 Aligned(const Vector4& value, const Vector4& reference, Property property) {
    return property == Property::Rotation && glm::dot(value, reference) < 0 ? -value : value;
}

Vector4 Read(const Node& node, Property property) {
    const Quaternion& q = node.LocalRotation();
    switch (property) {
        case Property::Position: return {node.LocalPosition(), 0};
        case Property::Rotation: return {q.x, q.y, q.z, q.w};
        case Property::Scale: return {node.LocalScale(), 0};
        case Property::BlendShape: break;
    }
    return {};
}

}  // namespace

void Pose::Target::Write(const Vector4& v) {
    if (!node) return;
    switch (property) {
        case Property::Position: return node.get()->SetLocalPosition(v);
        case Property::Rotation: return node.get()->SetLocalRotation({v.w, v.x, v.y, v.z});
        case Property::Scale: return node.get()->SetLocalScale(v);
        case Property::BlendShape: break;
    }

    if (!renderer) renderer = node->GetComponent<SkinnedMeshRenderer>();
    const Ref<Mesh> current = renderer ? renderer->mesh : nullptr;
    if (!current) return;
    if (mesh != current) {
        mesh = current;
        shapeIndex = current->GetBlendShapeIndex(shapeName);
    }
    if (shapeIndex >= 0) renderer->SetBlendShapeWeight(shapeIndex, v.x);
}

void Pose::Apply(const Node& root, std::span<const Ref<AnimationLayer>> layers) {
    for (const Ref<AnimationLayer>& layer : layers) {
        if (layer->Weight() == 0) continue;
        for (const Ref<AnimationState>& state : layer->states_) {
            if (state->Weight() > 0) Accumulate(root, *layer, *state);
        }
        LayOver(layer->Weight());
    }
    for (Target& target : targets_) {
        if (target.driven || target.wasDriven) target.Write(target.value);
        target.wasDriven = std::exchange(target.driven, false);
        target.value = target.rest;
    }
}

void Pose::Unbind(AnimationLayer& layer) {
    layer.covered_.clear();
    for (const Ref<AnimationState>& state : layer.states_) state->targets_.clear();
}

int Pose::FindOrAddTarget(const Node& root, const AnimationChannel& channel) {
    const Ref<Node> node = FindAnimated(root, channel.path);
    if (!node) return -1;
    for (int index = 0; index < std::ssize(targets_); ++index) {
        const Target& known = targets_[index];
        if (known.node == node && known.property == channel.property &&
            known.shapeName == channel.blendShape) {
            return index;
        }
    }
    const Vector4 rest = Read(*node, channel.property);
    targets_.push_back({.node = node,
                        .property = channel.property,
                        .rest = rest,
                        .shapeName = channel.blendShape,
                        .value = rest});
    return static_cast<int>(targets_.size()) - 1;
}

void Pose::Accumulate(const Node& root, AnimationLayer& layer, AnimationState& state) {
    const auto& channels = state.clip_->Channels();
    while (state.targets_.size() < channels.size()) {
        state.targets_.push_back(FindOrAddTarget(root, channels[state.targets_.size()]));
    }
    while (layer.covered_.size() < targets_.size()) {
        const Weak<Node>& node = targets_[layer.covered_.size()].node;
        layer.covered_.push_back(node && (!layer.mask_ || layer.mask_->Covers(root, *node.get())));
    }

    const float time = state.ClipTime();
    for (std::size_t channel = 0; channel < channels.size(); ++channel) {
        const int index = state.targets_[channel];
        if (index < 0 || !layer.covered_[index]) continue;
        Target& target = targets_[index];
        const Vector4& side = target.sumWeight > 0 ? target.sum : target.value;
        target.sum +=
            Aligned(channels[channel].Sample(time), side, target.property) * state.Weight();
        target.sumWeight += state.Weight();
    }
}

// Where a layer's states weigh less than 1 in all, the layers below show through for the rest.
void Pose::LayOver(float layerWeight) {
    for (Target& target : targets_) {
        if (target.sumWeight == 0) continue;
        const Vector4 own = Aligned(target.sum / target.sumWeight, target.value, target.property);
        target.value = LerpUnclamped(target.value, own, Clamp01(target.sumWeight) * layerWeight);
        target.driven = true;
        target.sum = {};
        target.sumWeight = 0;
    }
}

}  // namespace engine
