/*
 * Keeps the global list of loaded scenes, with the active and the persistent one beside it, and
 * moves node trees in and out of them. A load copies its source, unloads what it replaces, links
 * the new roots, and only then wakes components and raises the event. Unloading expires the scene
 * first, so the references that still point to it test false and the lookups pick or make another.
 * The searches at the end walk the roots of all these scenes.
 */
#include "engine/scene/scene.h"

#include "base/global.h"
#include "base/log.h"
#include "base/snapshot.h"
#include "engine/scene/scheduler.h"

namespace engine {
namespace {

struct Scenes {
    // Globals go newest first, and behaviours need the scheduler until the last scene has gone.
    Scenes() { Scheduler::Get(); }

    std::vector<Ref<Scene>> loaded;
    Ref<Scene> active;
    Ref<Scene> persistent;
    Event<const Ref<Scene>&> onLoaded;
    Event<const Ref<Scene>&> onUnloaded;
};

Scenes& TheScenes() {
    return Global<Scenes>::Get();
}

}  // namespace

Scene::Scene(std::string name) : root_(Node::CreateTemplate(std::move(name))) {
    root_->scene_ = this;
    // Run after `scene_` is set, because a tree without a scene counts as a template and is never
    // active.
    root_->RefreshActivity();
}

Scene::~Scene() {
    root_->DestroyNow();
    root_->scene_ = nullptr;
}

Ref<Scene> Scene::Make(std::string name) {
    return Ref<Scene>::Adopt(new Scene(std::move(name)));
}

Ref<Scene> Scene::Load(std::string name, const Ref<Node>& source, LoadMode mode) {
    // Copied first, so that a source that cannot be leaves the old scenes standing.
    const Ref<Node> content = source.get() ? source->Clone() : Node::CreateTemplate();
    // Only the children of the top node are moved into the scene, so components on the node itself
    // would be lost. The check comes before anything is unloaded.
    if (!content->Components().empty()) {
        throw Error("the scene \"{}\" has components outside its nodes", name);
    }

    Scenes& scenes = TheScenes();
    const Ref<Scene> scene = Make(std::move(name));
    // Loaded returns a copy, which matters here because each Unload erases from the real list.
    const std::vector<Ref<Scene>> replaced =
        mode == LoadMode::Single ? Loaded() : decltype(Loaded())();
    for (const Ref<Scene>& old : replaced) old->Unload();
    scenes.loaded.push_back(scene);
    // Active before anything wakes, so that nodes which waking components make without a parent
    // land in this scene.
    if (mode == LoadMode::Single) scene->MakeActive();

    // All the roots are there before the first wakes, so that it can find the others.
    for (const Ref<Node>& root : Snapshot(content->Children())) root->Link(scene->root_.get());
    ScratchVector<Ref<Component>> waking;
    for (const Ref<Node>& root : scene->Roots()) root->FlagActivity(waking);
    // The value stays the same; the call is made so that the component acts on its node's new
    // activity.
    for (const Ref<Component>& component : waking) component->SetEnabled(component->Enabled());

    Guarded([&] { scenes.onLoaded(scene); });
    return scene;
}

Ref<Scene> Scene::Active() {
    Scenes& scenes = TheScenes();
    // Also reached when the active scene was unloaded. With A, B and C loaded and B active,
    // unloading B makes A the active one.
    if (!scenes.active) {
        if (scenes.loaded.empty()) scenes.loaded.push_back(Make("Untitled"));
        scenes.active = scenes.loaded.front();
    }
    return scenes.active;
}

Ref<Scene> Scene::Persistent() {
    Scenes& scenes = TheScenes();
    if (!scenes.persistent) scenes.persistent = Make("Persistent");
    return scenes.persistent;
}

std::vector<Ref<Scene>> Scene::Loaded() {
    return TheScenes().loaded;
}

Ref<Scene> Scene::Find(std::string_view name) {
    for (const Ref<Scene>& scene : TheScenes().loaded) {
        if (scene->Name() == name) return scene;
    }
    return nullptr;
}

Event<const Ref<Scene>&>& Scene::OnLoaded() {
    return TheScenes().onLoaded;
}

Event<const Ref<Scene>&>& Scene::OnUnloaded() {
    return TheScenes().onUnloaded;
}

void Scene::UnloadAll() {
    Scenes& scenes = TheScenes();
    // Destroy hooks may make nodes, and with them scenes.
    while (!scenes.loaded.empty() || scenes.persistent) {
        (scenes.loaded.empty() ? scenes.persistent : scenes.loaded.back())->Unload();
    }
}

void Scene::Add(const Ref<Node>& node) {
    node->MoveUnder(root_.get(), Keep::Local);
}

void Scene::MakeActive() {
    if (!Expired()) TheScenes().active = this;
}

void Scene::Unload() {
    if (Expired()) return;
    // Erasing the list's reference below may drop the last one while this function still runs.
    const Ref pin(this);
    // Comes before the nodes are destroyed: a hook that calls Unload again returns at once, and
    // one that asks for the active scene gets a different one.
    Expire();
    std::erase(TheScenes().loaded, this);
    root_->DestroyNow();
    settings_.clear();
    Guarded([&] { TheScenes().onUnloaded(pin); });
}

Object& Scene::Settings(const TypeInfo& type) {
    for (const Ref<Object>& settings : settings_) {
        // The match is exact, so a derived type gets an object of its own and the cast in the
        // template holds.
        if (settings->Type() == type) return *settings;
    }
    return *settings_.emplace_back(type.Create());
}

std::vector<Ref<Node>> AllRoots() {
    std::vector<Ref<Scene>> scenes = Scene::Loaded();
    scenes.push_back(Scene::Persistent());
    std::vector<Ref<Node>> roots;
    for (const Ref<Scene>& scene : scenes) {
        roots.insert(roots.end(), scene->Roots().begin(), scene->Roots().end());
    }
    return roots;
}

Ref<Node> FindNode(std::string_view path) {
    const std::string_view name = path.substr(0, path.find('/'));
    // "a/b/c" gives "a" and "b/c". For "a" the start is cut from 2 to 1, as substr throws past the
    // end, and the empty rest makes Find return the node itself.
    const std::string_view rest = path.substr(std::min(name.size() + 1, path.size()));
    Ref<Node> found;
    for (const Ref<Node>& root : AllRoots()) {
        root->ForEachNode(
            [&](const Node& node) {
                if (found || node.Name() != name) return;
                const Ref<Node> candidate = node.Find(rest);
                // Needed despite Skip, since the walk visits an inactive root and Find may lead to
                // an inactive node. After a failure, later nodes of the same name still get their
                // turn.
                if (candidate && candidate->ActiveInHierarchy()) found = candidate;
            },
            Inactive::Skip);
    }
    return found;
}

}  // namespace engine
