/*
 * Keeps a tree in which a node owns its children and components, and points back to its parent
 * without owning it. A change of place runs in a fixed order: Link alters the tree,
 * RefreshActivity settles the components, and Notify tells the listeners. Hooks may change the
 * tree or destroy nodes, so they are called from copied lists and with pinned references. World
 * matrices are computed on demand: Moved marks a subtree stale and RefreshWorld rebuilds one node
 * from its parent.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "base/log.h"
#include "base/snapshot.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

float Reciprocal(float value) {
    // A flattened axis gives 0 instead of infinity, so inverse transforms stay finite.
    return std::abs(value) > 1e-12f ? 1 / value : 0;
}

Vector3 Reciprocal(const Vector3& v) {
    return {Reciprocal(v.x), Reciprocal(v.y), Reciprocal(v.z)};
}

}  // namespace

Node::Node(std::string name) {
    SetName(std::move(name));
}

// Only a template is freed whole. Its parts may be referenced from outside, or from each other.
Node::~Node() {
    // A pass of its own, before any hook runs: with node_ null, a component's TearDown neither
    // takes a reference to this half-freed node nor erases from the list walked below.
    for (const Ref<Component>& component : components_) component->node_ = nullptr;
    for (const Ref<Component>& component : components_) component->DestroyNow();
    for (const Ref<Node>& child : children_) {
        child->parent_ = nullptr;
        child->DestroyNow();
    }
}

Ref<Node> Node::CreateTemplate(std::string name) {
    // With neither a parent nor a scene the node is inactive, so components added to it do not
    // wake yet.
    return Ref<Node>::Adopt(new Node(std::move(name)));
}

Ref<Node> Node::Create(std::string name, const Ref<Node>& parent) {
    const Ref<Node> node = CreateTemplate(std::move(name));
    // A plain test would be false for a destroyed parent too. With get() such a parent reaches
    // MoveUnder, which dooms the new node instead of leaving it loose in the active scene.
    parent.get() ? node->SetParent(parent) : Scene::Active()->Add(node);
    return node;
}

Ref<Node> Node::Instantiate(const Ref<Node>& parent) const {
    const Ref<Node> copy = Clone();
    copy->SetName(Name() + "(Clone)");
    parent.get() ? copy->SetParent(parent) : Scene::Active()->Add(copy);
    return copy;
}

// Works in two passes. The whole tree is made first, so that the map knows every copy by the time
// the fields are copied and remapped. OnCloned of one component may run before another component
// has its fields.
Ref<Node> Node::Clone() const {
    if (Dying()) throw Error("\"{}\" is destroyed and cannot be copied", Name());
    CopyMap copies;
    const Ref<Node> root = CopyTree(copies);
    ForEachNode([&](const Node& node) {
        for (const Ref<Component>& original : node.components_) {
            auto& copy = static_cast<Component&>(*copies.at(original.get()));
            RecordView(copy).CopyFrom(*original);
            RecordView(copy).Remap(copies);
            copy.OnCloned(*original);
        }
    });
    return root;
}

Ref<Node> Node::CopyTree(CopyMap& copies) const {
    const Ref<Node> copy = CreateTemplate(Name());
    copies[this] = copy.get();
    copy->localPosition_ = localPosition_;
    copy->localRotation_ = localRotation_;
    copy->localScale_ = localScale_;
    copy->activeSelf_ = activeSelf_;
    copy->layer_ = layer_;
    copy->tag_ = tag_;
    for (const Ref<Component>& original : components_) {
        // The copy is in no scene, so this does not wake the component before its fields are set.
        const Ref<Component> component = copy->AddComponent(original->Type());
        component->enabled_ = original->enabled_;
        copies[original.get()] = component.get();
    }
    for (const Ref<Node>& child : children_) child->CopyTree(copies)->Link(copy.get());
    return copy;
}

void Node::TearDown() {
    // Dying is already true, so this turns the whole subtree inactive, and OnDisable runs
    // throughout before the first OnDestroy.
    RefreshActivity();
    // Each component erases itself from components_ as it goes, hence the snapshot.
    for (const Ref<Component>& component : Snapshot(components_)) component->DestroyNow();
    for (const Ref<Node>& child : Snapshot(children_)) child->DestroyNow();

    // What is left is itself in mid-teardown, further up the stack.
    for (const Ref<Node>& child : std::exchange(children_, {})) child->parent_ = nullptr;
    components_.clear();

    // A dying parent drops all its children at once, above.
    if (const Ref<Node> parent = parent_; parent && !parent->Dying()) {
        Link(nullptr);
        parent->Notify(&Component::OnChildrenChanged, false);
    }
}

void Node::SetActive(bool active) {
    if (std::exchange(activeSelf_, active) != active) RefreshActivity();
}

// All the flags are set before any hook runs, so that every hook sees the tree as it will be.
void Node::RefreshActivity() {
    ScratchVector<Ref<Component>> affected;
    FlagActivity(affected);
    for (const Ref<Component>& component : affected) component->Settle();
}

void Node::FlagActivity(std::vector<Ref<Component>>& affected) {
    // Reads the parent's flag, which is why the walk goes from the top down. A node without a
    // parent is active only if it belongs to a scene.
    const bool active =
        activeSelf_ && !Dying() && (parent_ ? parent_->activeInHierarchy_ : !!scene_);
    // Where the flag stands, the descent ends, since the flags below depend on it. A child
    // switched off by itself thus keeps its subtree out when the parent is switched on.
    if (std::exchange(activeInHierarchy_, active) == active) return;
    affected.insert(affected.end(), components_.begin(), components_.end());
    for (const Ref<Node>& child : children_) child->FlagActivity(affected);
}

void Node::Notify(void (Component::*hook)(), bool descendantsToo) {
    if (!activeInHierarchy_) return;
    ScratchVector<Ref<Component>> listeners;
    const auto collect = [&](const Node& node) {
        listeners.insert(listeners.end(), node.components_.begin(), node.components_.end());
    };
    descendantsToo ? ForEachNode(collect, Inactive::Skip) : collect(*this);
    for (const Ref<Component>& component : listeners) {
        // Checked at each turn, because an earlier listener may have disabled or destroyed this
        // one.
        if (component->running_) Guarded([&] { (*component.*hook)(); });
    }
}

void Node::SetLayer(int layer) {
    if (layer >= 0 && layer < kLayerCount) layer_ = layer;
}

Ref<Node> Node::Parent() const {
    // The node that carries scene_ is the scene's own top and is not shown as a parent.
    return parent_ && !parent_->scene_ ? parent_ : nullptr;
}

void Node::SetParent(const Ref<Node>& parent, Keep keep) {
    if (!parent.get()) {
        const Node& top = Top();
        // No parent means the top level of the same scene; a tree that is in no scene is simply
        // detached.
        return MoveUnder(top.scene_ ? const_cast<Node*>(&top) : nullptr, keep);
    }
    // A node counts as its own descendant here, so this refuses the node itself as well as those
    // below it.
    if (parent->IsDescendantOf(this)) throw Error("\"{}\" cannot go under itself", Name());
    MoveUnder(parent.get(), keep);
}

void Node::MoveUnder(Node* parent, Keep keep) {
    if (Dying() || parent == parent_) return;
    if (parent && parent->Dying()) return Destroy();

    const Ref pin(this);
    const Ref<Node> oldParent = parent_;
    const Ref<Node> newParent = parent;
    if (keep == Keep::World) {
        const Vector3 position = Position();
        const Quaternion rotation = Rotation();
        const Vector3 scale = LossyScale();
        Link(parent);
        SetPosition(position);
        SetRotation(rotation);
        // With a local scale of 1, LossyScale gives what the ancestors contribute. A world scale
        // of 6 under a parent of scale 2 becomes 6 * 1/2 = 3. The rotation must be set by then, as
        // LossyScale depends on it.
        SetLocalScale(Vector3(1));
        SetLocalScale(scale * Reciprocal(LossyScale()));
    } else {
        Link(parent);
    }

    const bool wasActive = activeInHierarchy_;
    RefreshActivity();
    // A node that only now became active has had its Wake or OnEnable instead.
    if (wasActive) Notify(&Component::OnParentChanged, true);
    if (oldParent) oldParent->Notify(&Component::OnChildrenChanged, false);
    if (newParent) newParent->Notify(&Component::OnChildrenChanged, false);
}

void Node::Link(Node* parent) {
    // The parent's list may hold the last reference, which the erase below drops.
    const Ref pin(this);
    if (parent_) parent_->children_.erase(parent_->children_.begin() + SiblingIndex());
    parent_ = parent;
    if (parent_) parent_->children_.push_back(pin);
    Moved();
}

int Node::SiblingIndex() const {
    // From the back: it is mostly the newest nodes that move or go.
    int index = parent_ ? parent_->ChildCount() - 1 : 0;
    while (index > 0 && parent_->children_[index].get() != this) --index;
    return index;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    // Any index out of range, -1 included, means the last place.
    if (index < 0 || index >= parent_->ChildCount()) index = parent_->ChildCount() - 1;
    const auto from = parent_->children_.begin() + SiblingIndex();
    const auto to = parent_->children_.begin() + index;
    if (from == to) return;
    // Rotating keeps the order of the others: in A B C D, moving index 0 to 2 gives B C A D.
    from < to ? std::rotate(from, from + 1, to + 1) : std::rotate(to, from, from + 1);
    // The temporary reference keeps the parent alive while its hooks run.
    Ref(parent_)->Notify(&Component::OnChildrenChanged, false);
}

bool Node::IsDescendantOf(const Ref<Node>& ancestor) const {
    for (const Node* node = this; node; node = node->parent_) {
        if (node == ancestor.get()) return true;
    }
    return false;
}

Ref<Node> Node::Find(std::string_view path) const {
    if (path.empty()) return const_cast<Node*>(this);
    const std::string_view name = path.substr(0, path.find('/'));
    // For "a/b/c" the name is "a" and the rest "b/c". For "a" the minimum stops at the end, and
    // the empty rest makes the child itself the result.
    const std::string_view rest = path.substr(std::min(name.size() + 1, path.size()));
    for (const Ref<Node>& child : children_) {
        if (child->Name() != name) continue;
        // If the rest is not below this child, a later sibling of the same name is tried.
        if (Ref<Node> found = child->Find(rest)) return found;
    }
    return nullptr;
}

Ref<Node> Node::FindDeep(std::string_view name) const {
    if (Name() == name) return const_cast<Node*>(this);
    for (const Ref<Node>& child : children_) {
        if (Ref<Node> found = child->FindDeep(name)) return found;
    }
    return nullptr;
}

Ref<Node> Node::FindNearest(std::string_view path) const {
    if (path == ".") return const_cast<Node*>(this);
    const std::string_view first = path.substr(0, path.find('/'));
    const std::string_view rest = path.substr(std::min(first.size() + 1, path.size()));
    // The search widens by one ancestor at a time and stops below the scene's top. In each scope
    // only the first node that FindDeep meets is tried as the start.
    for (const Node* scope = this; scope && !scope->scene_; scope = scope->parent_) {
        const Ref<Node> start = scope->FindDeep(first);
        if (Ref<Node> found = start ? start->Find(rest) : nullptr) return found;
    }
    return nullptr;
}

const Node& Node::Top() const {
    return parent_ ? parent_->Top() : *this;
}

Ref<Scene> Node::GetScene() const {
    return Top().scene_;
}

void Node::KeepAcrossScenes() {
    Ref<Node> root = this;
    while (const Ref<Node> parent = root->Parent()) root = parent;
    // The whole tree moves, not this node alone, so it keeps its place among its ancestors.
    Scene::Persistent()->Add(root);
}

void Node::SetLocalPosition(const Vector3& position) {
    if (std::exchange(localPosition_, position) != position) Moved();
}

void Node::SetLocalRotation(const Quaternion& rotation) {
    // Stored normalised, so a rotation given again as it came, unnormalised, is no change.
    const Quaternion normalized = glm::normalize(rotation);
    if (std::exchange(localRotation_, normalized) != normalized) Moved();
}

void Node::SetLocalScale(const Vector3& scale) {
    if (std::exchange(localScale_, scale) != scale) Moved();
}

void Node::ResetLocal() {
    SetLocalPosition({});
    SetLocalRotation({});
    SetLocalScale(Vector3(1));
}

Quaternion Node::Rotation() const {
    return parent_ ? parent_->Rotation() * localRotation_ : localRotation_;
}

void Node::SetPosition(const Vector3& position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

void Node::SetRotation(const Quaternion& rotation) {
    // The conjugate is the inverse only for unit rotations, which SetLocalRotation ensures by
    // normalising.
    SetLocalRotation(parent_ ? glm::conjugate(parent_->Rotation()) * rotation : rotation);
}

void Node::LookAt(const Vector3& target, const Vector3& up) {
    SetRotation(LookRotation(target - Position(), up));
}

Vector3 Node::LossyScale() const {
    // Taking the rotation out leaves the scale on the diagonal. Where a rotated node sits under an
    // uneven scale, the matrix is also skewed, and that part is dropped.
    const glm::mat3 scale = glm::mat3_cast(glm::conjugate(Rotation())) * glm::mat3(LocalToWorld());
    return {scale[0].x, scale[1].y, scale[2].z};
}

Matrix4 Node::WorldToLocal() const {
    // Undoes the steps of a local transform in reverse: first the position, then the rotation,
    // then the scale.
    const Matrix4 undo =
        glm::scale(Matrix4(), Reciprocal(localScale_)) *
        glm::translate(glm::mat4_cast(glm::conjugate(localRotation_)), -localPosition_);
    return parent_ ? undo * parent_->WorldToLocal() : undo;
}

Vector3 Node::TransformPoint(const Vector3& local) const {
    return MultiplyPoint(LocalToWorld(), local);
}

Vector3 Node::InverseTransformPoint(const Vector3& world) const {
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
    // With position 1, scale 2 and no rotation, 5 in the parent's space becomes (5 - 1) / 2 = 2.
    return glm::conjugate(localRotation_) * (inParent - localPosition_) * Reciprocal(localScale_);
}

void Node::Moved() {
    // Below a stale node all are stale already, because refreshing a child reads its parent's
    // matrix first. Repeated moves therefore cost one step instead of a walk.
    if (std::exchange(worldStale_, true)) return;
    for (const Ref<Node>& child : children_) child->Moved();
}

void Node::RefreshWorld() const {
    localToWorld_ = ComposeMatrix(localPosition_, localRotation_, localScale_);
    if (parent_) localToWorld_ = parent_->LocalToWorld() * localToWorld_;
    worldStale_ = false;
    // Counts rebuilds, not moves: two moves with no read between them add one.
    ++worldVersion_;
}

Ref<Component> Node::AddComponent(const TypeInfo& type) {
    const Ref<Component> component = type.Create().Cast<Component>();
    Attach(component);
    return component;
}

void Node::Attach(const Ref<Component>& component) {
    if (Dying())
        throw Error("\"{}\" is destroyed and takes no {}", Name(), component->Type().Name());
    component->node_ = this;
    components_.push_back(component);
    // Comes after the listing, so Wake already finds the component on its node. On an inactive
    // node, RefreshActivity settles it later.
    if (activeInHierarchy_) component->Settle();
}

Ref<Component> Node::GetComponent(const TypeInfo& type) const {
    for (const Ref<Component>& component : components_) {
        if (component->Type().IsA(type)) return component;
    }
    return nullptr;
}

Ref<Component> Node::GetComponentInChildren(const TypeInfo& type, Inactive inactive) const {
    if (Ref<Component> own = GetComponent(type)) return own;
    for (const Ref<Node>& child : children_) {
        // Tests the child's own flag, so a template can be searched although nothing in it is
        // active. The node where the search starts is not tested.
        if (inactive == Inactive::Skip && !child->activeSelf_) continue;
        if (Ref<Component> found = child->GetComponentInChildren(type, inactive)) return found;
    }
    return nullptr;
}

}  // namespace engine
