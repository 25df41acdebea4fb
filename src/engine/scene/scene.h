#pragma once

#include <span>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/scene/node.h"

namespace engine {

enum class LoadMode {
    Single,    ///< Unloads every other scene first, and becomes the active one.
    Additive,  ///< Joins the scenes that are loaded.
};

/// A named set of root nodes that come and go together. There is always an active scene, which
/// takes the nodes that are made with no parent, and a persistent one, which no load replaces.
class Scene final : public Object {
public:
    /// Makes a scene of copies of the children of `source`, a template; with none, an empty scene.
    /// It is complete, and its components have woken, when this returns.
    static Ref<Scene> Load(std::string name, const Ref<Node>& source,
                           LoadMode mode = LoadMode::Single);

    static Ref<Scene> Active();
    static Ref<Scene> Persistent();

    /// The loaded scenes, oldest first, without the persistent one.
    static std::vector<Ref<Scene>> Loaded();
    static Ref<Scene> Find(std::string_view name);

    /// Raised after the scene's components have woken, and after they have been destroyed.
    static Event<const Ref<Scene>&>& OnLoaded();
    static Event<const Ref<Scene>&>& OnUnloaded();

    /// Unloads every scene, the persistent one last.
    static void UnloadAll();

    ~Scene() override;

    const std::string& Name() const { return root_->Name(); }
    std::span<const Ref<Node>> Roots() const { return root_->Children(); }

    /// Makes `node` one of the roots, with the local placement it has.
    void Add(const Ref<Node>& node);

    void MakeActive();

    /// Destroys its nodes at once; from then on it tests false.
    void Unload();

    /// This scene's own `T`, made on first use: its ambient light, for instance.
    template <class T>
    T& Settings() {
        return static_cast<T&>(Settings(TypeOf<T>()));
    }

private:
    explicit Scene(std::string name);
    static Ref<Scene> Make(std::string name);
    Object& Settings(const TypeInfo& type);

    Ref<Node> root_;
    std::vector<Ref<Object>> settings_;
};

/// The roots of every scene, the persistent one's last.
std::vector<Ref<Node>> AllRoots();

/// The first node of that name, or "a/b" path, that is active in any scene. It searches them all.
Ref<Node> FindNode(std::string_view path);

/// Every `T` in every scene. It searches them all.
template <class T>
std::vector<Ref<T>> FindComponents(Inactive inactive = Inactive::Skip) {
    std::vector<Ref<T>> all;
    for (const Ref<Node>& root : AllRoots()) {
        if (inactive == Inactive::Skip && !root->ActiveSelf()) continue;
        const auto found = root->GetComponentsInChildren<T>(inactive);
        all.insert(all.end(), found.begin(), found.end());
    }
    return all;
}

/// The first of them, or empty.
template <class T>
Ref<T> FindComponent(Inactive inactive = Inactive::Skip) {
    const auto all = FindComponents<T>(inactive);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
