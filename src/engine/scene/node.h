#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/math.h"
#include "engine/scene/component.h"

namespace engine {

class Scene;

/// What stays as it is when a node changes parent.
enum class Keep { Local, World };

/// Whether a search of descendants looks at and below nodes whose own active flag is off. The node
/// that is asked is searched either way, whatever its ancestors' flags.
enum class Inactive { Skip, Include };

/// A scene object: a place in a tree, a transform, and components. It owns its children and its
/// components, and a scene owns its roots.
///
/// A tree that is in no scene is a template: it can be read and changed like any other, but is
/// never active, so its components never wake. It lives for as long as its root is referenced.
class Node final : public EngineObject {
public:
    /// A new node under `parent`, or else a root of the active scene.
    static Ref<Node> Create(std::string name = {}, const Ref<Node>& parent = nullptr);

    /// The root of a new template.
    static Ref<Node> CreateTemplate(std::string name = {});

    ~Node() override;

    /// A copy of this tree, named "<name>(Clone)", under `parent` or else in the active scene, with
    /// this one's local placement. References within the tree point into the copy. Its components
    /// wake inside this call, when all of it is in place.
    Ref<Node> Instantiate(const Ref<Node>& parent = nullptr) const;

    /// Such a copy, of the same name, as a template.
    Ref<Node> Clone() const;

    // Activity, layer and tag

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    int Layer() const { return layer_; }

    /// A number that is no layer's, such as -1 for an unknown name, is ignored.
    void SetLayer(int layer);

    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    // The tree

    /// Empty for a root.
    Ref<Node> Parent() const;

    /// Makes this the last child of `parent`, or with none a root of its scene. Under a destroyed
    /// parent it shares that fate. Throws Error if `parent` is this node or lies below it.
    void SetParent(const Ref<Node>& parent, Keep keep = Keep::Local);

    /// Walk a `Snapshot` of these if the walk may change them.
    std::span<const Ref<Node>> Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Ref<Node> Child(int index) const { return At(children_, index); }

    int SiblingIndex() const;

    /// An index out of range makes it the last.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }

    /// True of the node itself too.
    bool IsDescendantOf(const Ref<Node>& ancestor) const;

    /// The child of that name, or with "a/b" the child's child; for "", this node.
    Ref<Node> Find(std::string_view path) const;

    /// The first of that name, depth first, starting with this node.
    Ref<Node> FindDeep(std::string_view name) const;

    /// The place that hand-written data means by "a/b": b under the nearest node named a, looking
    /// from this node down, and then from each ancestor in turn. "." is this node.
    Ref<Node> FindNearest(std::string_view path) const;

    /// Calls `visit(Node&)` on this node and its descendants, parents first. It must not add,
    /// remove or move nodes.
    template <class Visit>
    void ForEachNode(Visit&& visit, Inactive inactive = Inactive::Include) const {
        visit(const_cast<Node&>(*this));
        for (const Ref<Node>& child : children_) {
            if (inactive == Inactive::Include || child->activeSelf_) {
                child->ForEachNode(visit, inactive);
            }
        }
    }

    /// Empty for a template.
    Ref<Scene> GetScene() const;

    /// Moves the root of this tree to the scene that no load replaces.
    void KeepAcrossScenes();

    // Placement

    const Vector3& LocalPosition() const { return localPosition_; }
    const Quaternion& LocalRotation() const { return localRotation_; }
    const Vector3& LocalScale() const { return localScale_; }
    Vector3 LocalEulerAngles() const { return ToEuler(localRotation_); }
    void SetLocalPosition(const Vector3& position);
    void SetLocalRotation(const Quaternion& rotation);  ///< Normalises it.
    void SetLocalScale(const Vector3& scale);
    void SetLocalEulerAngles(const Vector3& degrees) { SetLocalRotation(FromEuler(degrees)); }

    /// No offset, no rotation, scale 1.
    void ResetLocal();

    Vector3 Position() const { return LocalToWorld()[3]; }
    Quaternion Rotation() const;
    Vector3 EulerAngles() const { return ToEuler(Rotation()); }
    void SetPosition(const Vector3& position);
    void SetRotation(const Quaternion& rotation);
    void SetEulerAngles(const Vector3& degrees) { SetRotation(FromEuler(degrees)); }
    void LookAt(const Vector3& target, const Vector3& up = kUp);

    /// The scale in the world; only an estimate where a rotation lies under an uneven scale.
    Vector3 LossyScale() const;

    Vector3 Right() const { return Rotation() * kRight; }
    Vector3 Up() const { return Rotation() * kUp; }
    Vector3 Forward() const { return Rotation() * kForward; }

    /// Cached until this node or an ancestor moves.
    const Matrix4& LocalToWorld() const {
        if (worldStale_) RefreshWorld();
        return localToWorld_;
    }

    /// Along an axis that is scaled to nothing, every point maps to 0.
    Matrix4 WorldToLocal() const;

    /// Changes whenever LocalToWorld may have: the key for a cache of what derives from it.
    std::uint32_t WorldVersion() const { return LocalToWorld(), worldVersion_; }

    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;

    // Components. They are found by class, base class or interface, in the order they were added.

    /// Throws Error if the node is destroyed.
    template <class T, class... Args>
    Ref<T> AddComponent(Args&&... args) {
        Ref<T> component = New<T>(std::forward<Args>(args)...);
        Attach(component);
        return component;
    }
    Ref<Component> AddComponent(const TypeInfo& type);

    std::span<const Ref<Component>> Components() const { return components_; }
    Ref<Component> GetComponent(const TypeInfo& type) const;

    template <class T>
    Ref<T> GetComponent() const {
        return GetComponent(TypeOf<T>()).template As<T>();
    }

    template <class T>
    Ref<T> GetOrAddComponent() {
        const Ref<T> existing = GetComponent<T>();
        return existing ? existing : AddComponent<T>();
    }

    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> found;
        Collect(found);
        return found;
    }

    /// On this node or, depth first, below it.
    Ref<Component> GetComponentInChildren(const TypeInfo& type, Inactive inactive) const;

    template <class T>
    Ref<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        return GetComponentInChildren(TypeOf<T>(), inactive).template As<T>();
    }

    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        std::vector<Ref<T>> found;
        ForEachNode([&](const Node& node) { node.Collect(found); }, inactive);
        return found;
    }

    /// On this node or the nearest ancestor that has one, active or not.
    template <class T>
    Ref<T> GetComponentInParent() const {
        for (const Node* node = this; node; node = node->parent_) {
            if (Ref<T> found = node->GetComponent<T>()) return found;
        }
        return nullptr;
    }

private:
    friend class Component;
    friend class Scene;

    explicit Node(std::string name);

    template <class T>
    void Collect(std::vector<Ref<T>>& found) const {
        for (const Ref<Component>& component : components_) {
            if (component->Type().IsA(TypeOf<T>())) found.push_back(component.As<T>());
        }
    }

    void TearDown() override;
    void Attach(const Ref<Component>& component);
    Ref<Node> CopyTree(CopyMap& copies) const;
    const Node& Top() const;

    /// The two halves of a move: the first changes the links, the second runs the hooks.
    void Link(Node* parent);
    void MoveUnder(Node* parent, Keep keep);

    void RefreshActivity();
    void FlagActivity(std::vector<Ref<Component>>& affected);
    void Notify(void (Component::*hook)(), bool descendantsToo);
    void Moved();
    void RefreshWorld() const;

    // The roots of a scene are the children of one hidden node, which has `scene_` set.
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<Ref<Node>> children_;
    std::vector<Ref<Component>> components_;

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1};
    mutable Matrix4 localToWorld_;
    mutable std::uint32_t worldVersion_ = 0;
    mutable bool worldStale_ = true;  // If set, it is set on every descendant too.

    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    int layer_ = 0;
    std::string tag_;
};

template <class T>
Ref<T> Component::GetComponent() const {
    return GetNode()->GetComponent<T>();
}

}  // namespace engine
