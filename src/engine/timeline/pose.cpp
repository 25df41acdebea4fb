/*
 * Mixes animation states into node properties through running sums. Apply has Accumulate add each
 * weighted state of a layer, LayOver blend that layer's average over the ones below, and Write
 * store the outcome once all layers are in. Bind turns a state's channels into indices shared by
 * targets_ and blends_. Both grow together and never shrink, so an index stays good for the life
 * of the pose.
 */
#include "engine/timeline/pose.h"

#include "engine/render/mesh.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace engine {
namespace {

using Property = AnimationChannel::Property;

/// A rotation and its negative are one; blending needs the one on the side of `reference`.
Vector4 Aligned(const Vector4& value, const Vector4& reference, bool rotation) {
    // Without the flip, (0, 0, 0, 1) and (0, 0, 0, -1) at equal weights would add up to zero,
    // though both are the identity.
    return rotation && glm::dot(value, reference) < 0 ? -value : value;
}

Vector4 Read(const Node& node, Property property) {
    const Quaternion& q = node.LocalRotation();
    switch (property) {
        case Property::Position: return {node.LocalPosition(), 0};
        case Property::Rotation: return {q.x, q.y, q.z, q.w};
        case Property::Scale: return {node.LocalScale(), 0};
        case Property::BlendShape: break;
    }
    // A blend shape rests at 0, whatever weight its renderer has when it is first animated.
    return {};
}

}  // namespace

void Pose::Write(Node& root, Target& target, const Vector4& v) {
    if (!target.onRoot && !target.node) {
        // A destroyed node tests as null while it is still referenced; this drops that last hold
        // on it.
        target.node = nullptr;
        return;
    }
    Node& node = target.onRoot ? root : *target.node.get();
    switch (target.property) {
        case Property::Position: return node.SetLocalPosition(v);
        case Property::Rotation: return node.SetLocalRotation({v.w, v.x, v.y, v.z});
        case Property::Scale: return node.SetLocalScale(v);
        case Property::BlendShape: break;
    }

    // Nothing here can end the renderer or its mesh, so neither is held for the call.
    Shape& shape = shapes_[target.shape];
    // Tried again on each write while none is found, so a renderer added later is picked up
    // without a Rebind.
    if (!shape.renderer) shape.renderer = node.GetComponent<SkinnedMeshRenderer>();
    SkinnedMeshRenderer* const skinned = shape.renderer ? shape.renderer.get() : nullptr;
    if (!skinned || !skinned->mesh) return;
    const Ref<Mesh>& current = skinned->mesh;
    if (shape.mesh != current) {
        shape.mesh = current;
        shape.index = current->GetBlendShapeIndex(shape.name);
    }
    if (shape.index >= 0) skinned->SetBlendShapeWeight(shape.index, v.x);
}

void Pose::Apply(Node& root, std::span<const Ref<AnimationLayer>> layers) {
    for (const Ref<AnimationLayer>& layer : layers) {
        if (layer->Weight() == 0) continue;
        for (const Ref<AnimationState>& state : layer->states_) {
            if (state->Weight() > 0) Accumulate(root, *layer, *state);
        }
        LayOver(layer->Weight());
    }
    for (std::size_t index = 0; index < blends_.size(); ++index) {
        Blend& blend = blends_[index];
        // When a property stops being driven, value still equals rest from the end of the last
        // Apply, so this one extra write restores it. With both flags then false, other code may
        // set the property undisturbed.
        if (blend.driven || blend.wasDriven) Write(root, targets_[index], blend.value);
        blend.wasDriven = std::exchange(blend.driven, false);
        blend.value = blend.rest;
    }
}

void Pose::ReleaseEnded() {
    for (Target& target : targets_) {
        if (target.node.AsObject() && !target.node) target.node = nullptr;
    }
}

void Pose::Unbind(AnimationLayer& layer) {
    // Emptied so that the next Bind tests every target against the mask again, not just the new
    // ones.
    layer.covered_.clear();
    for (const Ref<AnimationState>& state : layer.states_) state->Unbind();
}

int Pose::FindOrAddTarget(const Node& root, const AnimationChannel& channel) {
    const Ref<Node> node = FindAnimated(root, channel.path);
    if (!node) return -1;
    const bool shape = channel.property == Property::BlendShape;
    const bool onRoot = node.get() == &root;
    for (int index = 0; index < std::ssize(targets_); ++index) {
        const Target& known = targets_[index];
        const bool same = onRoot ? known.onRoot : known.node == node;
        if (same && known.property == channel.property &&
            (!shape || shapes_[known.shape].name == channel.blendShape)) {
            return index;
        }
    }
    // Read once, before the pose first writes this property; a later reading would take an
    // animated value for the rest value.
    const Vector4 rest = Read(*node, channel.property);
    targets_.push_back(
        {.onRoot = onRoot, .node = onRoot ? nullptr : node, .property = channel.property});
    if (shape) {
        targets_.back().shape = static_cast<int>(shapes_.size());
        shapes_.push_back({.name = channel.blendShape});
    }
    blends_.push_back(
        {.value = rest, .rest = rest, .rotation = channel.property == Property::Rotation});
    return static_cast<int>(targets_.size()) - 1;
}

void Pose::Bind(Node& root, AnimationLayer& layer, AnimationState& state) {
    const auto& channels = state.clip_->Channels();
    state.channels_.clear();
    ReleaseEnded();
    for (const AnimationChannel& channel : channels) {
        state.channels_.push_back({.target = FindOrAddTarget(root, channel), .next = 0});
    }
    // covered_ runs parallel to targets_ and is only extended: with 5 entries and 8 targets,
    // targets 5 to 7 are tested. Targets that other layers added are caught up here too.
    while (layer.covered_.size() < targets_.size()) {
        const Target& target = targets_[layer.covered_.size()];
        Node* const node = target.onRoot ? &root : target.node ? target.node.get() : nullptr;
        layer.covered_.push_back(node && (!layer.mask_ || layer.mask_->Covers(root, *node)));
    }
    for (AnimationState::ChannelBinding& binding : state.channels_) {
        // A masked channel ends up like one whose node was not found: -1, which Accumulate skips.
        if (binding.target >= 0 && !layer.covered_[binding.target]) binding.target = -1;
    }
    state.boundFor_ = &layer;
}

void Pose::Accumulate(Node& root, AnimationLayer& layer, AnimationState& state) {
    const auto& channels = state.clip_->Channels();
    // A binding has one layer's mask worked into it, so it cannot serve another layer.
    if (state.boundFor_ != &layer || state.channels_.size() != channels.size()) {
        Bind(root, layer, state);
    }

    const float time = state.ClipTime();
    const float weight = state.Weight();
    for (std::size_t channel = 0; channel < channels.size(); ++channel) {
        AnimationState::ChannelBinding& binding = state.channels_[channel];
        if (binding.target < 0) continue;
        Blend& blend = blends_[binding.target];
        const Vector4 sample = channels[channel].Sample(time, binding.next);
        // The layer's first sample is aligned to the result of the layers below, later ones to the
        // sum so far, so that all add up on one side.
        const Vector4& side = blend.sumWeight > 0 ? blend.sum : blend.value;
        blend.sum += Aligned(sample, side, blend.rotation) * weight;
        blend.sumWeight += weight;
    }
}

// Where a layer's states weigh less than 1 in all, the layers below show through for the rest.
void Pose::LayOver(float layerWeight) {
    for (Blend& blend : blends_) {
        // Nothing in this layer touched the property: the lower layers' value stays, and the
        // division below is spared a zero.
        if (blend.sumWeight == 0) continue;
        const Vector4 own = Aligned(blend.sum / blend.sumWeight, blend.value, blend.rotation);
        // States of weight 0.25 each with samples 2 and 4 give a sum of 1.5 and an average of 3.
        // At layer weight 1, a value of 1 from below moves half way, to 2. Weights of more than 1
        // in all still count as 1.
        blend.value = LerpUnclamped(blend.value, own, Clamp01(blend.sumWeight) * layerWeight);
        blend.driven = true;
        blend.sum = {};
        blend.sumWeight = 0;
    }
}

}  // namespace engine
