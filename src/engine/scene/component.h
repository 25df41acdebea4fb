#pragma once

#include "base/math_codecs.h"
#include "engine/scene/engine_object.h"

namespace engine {

class Node;

/// A part of a node: made by `Node::AddComponent` or by a template, and owned by the node.
///
/// Its FIELDS are what a template sets and what cloning copies; REGISTER_TYPE lets a template name
/// it. A field that refers to its own node, to an ancestor, or to a component that refers back is
/// a `Weak`.
///
/// The hooks are private so that an override never calls its base's by accident. An exception from
/// one is logged and goes no further. A component may destroy itself or its node inside any hook.
class Component : public EngineObject {
public:
    /// Available from Wake on, and still after the component is destroyed.
    Ref<Node> GetNode() const;

    /// The node's.
    const std::string& Name() const override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    /// Whether it is between OnEnable and OnDisable.
    bool IsActiveAndEnabled() const { return running_; }

    /// Searches this component's node. Defined in node.h.
    template <class T>
    Ref<T> GetComponent() const;

protected:
    /// The node with no counting and no check: for hot paths of a component that is not destroyed.
    Node& OwnNode() const { return *node_; }

private:
    friend class Behaviour;
    friend class Node;

    /// Once, when the node is first active in a scene: inside AddComponent, if it is by then.
    virtual void Wake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}

    /// Only for a component that woke, whether or not it is active now.
    virtual void OnDestroy() {}

    /// The node has another parent, or an ancestor has. Only while active and enabled, as below.
    virtual void OnParentChanged() {}

    /// The node gained or lost a child, or their order changed.
    virtual void OnChildrenChanged() {}

    /// On a copy whose fields have been set, for state that is not among them.
    virtual void OnCloned(const Component& /*original*/) {}

    /// For Behaviour: the component started or stopped running, or its node stopped being active.
    virtual void Reschedule() {}

    void TearDown() final;

    /// Runs whichever hooks bring the component in line with its node and its own flag.
    void Settle();

    Node* node_ = nullptr;
    Ref<Node> formerNode_;  // Once the node no longer owns this, this may own the node.
    bool enabled_ = true;
    bool woke_ = false;
    bool running_ = false;
};

/// A component that takes up room, such as a mesh's renderer. A collider is fitted to it.
class Bounded {
public:
    /// In the space of its node.
    virtual Bounds LocalBounds() const = 0;

protected:
    ~Bounded() = default;
};

}  // namespace engine
