/*
 * Creates entities, drives them once a frame and tears them down, with all shared state in one
 * global Framework. A new entity gets its nodes first, then its builder runs, and a child is
 * activated and joined to its parent last. Each frame updates the active roots, runs the
 * registered callbacks and then sweeps what was left on destroyed entities. Hooks can create or
 * destroy entities at almost any point, so loops work on copies and state is checked again after
 * hooks have run.
 */
#include "entity/cso.h"

#include <thread>

#include "base/global.h"
#include "base/snapshot.h"
#include "engine/scene/behaviour.h"
#include "entity/hook_guard.h"
#include "entity/linker.h"

namespace diorama {
namespace {

using engine::Node;

struct Framework {
    std::vector<Ref<CObject>> roots;  // Oldest first.
    std::vector<Ref<CObject>> toSweep;
    Event<> updates;
    Event<const std::string&, const std::string&> onException;

    // Doubles as the mark that Init has run. NewEntity, RegisterUpdate and SweepLater call Init
    // too, so the first thread to use any of them becomes the main thread.
    std::optional<std::thread::id> mainThread;  // Set by Init.
    Ref<Node> linkerRoot;
    Ref<Node> viewRoot;
};

Framework& TheFramework() {
    return Global<Framework>::Get();
}

class CSOBehaviour final : public engine::Behaviour {
    void Update() override { CSO::Update(); }
};

}  // namespace

void CSO::Init() {
    Framework& framework = TheFramework();
    if (framework.mainThread) return;
    framework.mainThread = std::this_thread::get_id();

    const auto root = Node::Create("CSORoot");
    root->AddComponent<CSOBehaviour>();
    root->KeepAcrossScenes();
    framework.linkerRoot = Node::Create("CSOLinkers", root);
    framework.viewRoot = Node::Create("CSOViews", root);
    AtReset(&Shutdown);
}

void CSO::Shutdown() {
    const auto& roots = TheFramework().roots;
    // Newest first. The loop ends only because destroying a root takes it out of this list, and it
    // also catches roots that hooks create meanwhile. The root is held by value, as its element
    // goes away during the call.
    while (!roots.empty()) {
        const Ref<CObject> root = roots.back();
        root->DontDestroyOnLoad = false;
        root->Destroy();
    }
    // No further frame will come to sweep what the destruction left.
    Sweep();
}

Ref<CObject> CSO::Create(std::string name) {
    return CreateRoot(std::move(name), nullptr, {});
}

Ref<CObject> CSO::CreateWithParent(Ref<CObject> parent, std::string name) {
    return CreateChild(parent, std::move(name), nullptr, {});
}

Ref<CObject> CSO::CreateRoot(std::string name, const Ref<ICSOBuilder>& builder, const Args& args) {
    const auto root = NewEntity(std::move(name), nullptr);
    // Listed before the build, so the builder already works on a registered root.
    TheFramework().roots.push_back(root);
    if (builder) Build(root, *builder, args);
    return root;
}

Ref<CObject> CSO::CreateChild(const Ref<CObject>& parent, std::string name,
                              const Ref<ICSOBuilder>& builder, const Args& args) {
    const auto parentIsGone = [&] { return parent->stage_ >= CObject::Stage::Childless; };
    if (parentIsGone()) throw Error("CObject.CreateChildObj  :CObject has been destroyed");

    const auto child = NewEntity(std::move(name), parent);
    if (builder) Build(child, *builder, args);
    // Activation comes before Join, so the child's first hooks run while it is not yet part of the
    // parent's tree.
    if (parent->Activated()) child->Active(true);

    // Its hooks may have destroyed the parent, which did not know of this child yet.
    if (parentIsGone()) child->Destroy();
    // A child destroyed by its own hooks is not joined but is still returned, so a caller may
    // receive an entity that is already destroyed.
    if (!child->Destroying()) child->Join();
    return child;
}

Ref<CObject> CSO::NewEntity(std::string name, const Ref<CObject>& parent) {
    Init();
    const Framework& framework = TheFramework();
    const auto cso = New<CObject>();
    cso->name_ = std::move(name);
    cso->parent_ = parent;
    cso->transform_ = Node::Create({}, parent ? parent->transform_ : framework.viewRoot);

    // It starts under an active node, since only a component that woke hears of its destruction.
    cso->linkerTransform_ = Node::Create({}, framework.linkerRoot);
    cso->linkerTransform_->AddComponent<CSOForceLinker>(cso, cso->transform_);
    // Moved only after the linker was added under the active root, because the parent's linker
    // node may be inactive.
    if (parent) cso->linkerTransform_->SetParent(parent->linkerTransform_);
    return cso;
}

void CSO::Build(const Ref<CObject>& cso, ICSOBuilder& builder, const Args& args) {
    cso->builderType_ = &builder.Type();
    // Holds OnStart back until the builder is done, so that it finds all the components in place.
    cso->building_ = true;
    try {
        builder.SetParent(cso->Parent());
        builder.OnBuild(cso, args);
    } catch (...) {
        ReportHookFailure(builder.Type().FullName(), "OnBuild");
    }
    // Reached after a failed OnBuild as well: the entity stays, and the components it got before
    // the failure are started.
    cso->building_ = false;
    cso->StartComponents();
}

void CSO::Update() {
    const Framework& framework = TheFramework();
    // The copy lets hooks create and destroy roots during the walk. A root created now gets its
    // first update in the next frame.
    const Snapshot roots(framework.roots);
    for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
        // Asked when the root's turn comes, so one that an earlier root has deactivated is
        // skipped.
        if (!(*root)->Activated()) continue;
        (*root)->OnUpdate();
        (*root)->ProcessCompDirty();
    }
    for (const Action<>& callback : framework.updates.Listeners()) LoggingFailure(callback);
    Sweep();
}

void CSO::RegisterUpdate(Action<> callback) {
    Init();
    TheFramework().updates += std::move(callback);
}

void CSO::UnRegisterUpdate(const Action<>& callback) {
    // Peek doesn't create the framework just to find that there is nothing to unregister.
    if (Framework* framework = Global<Framework>::Peek()) framework->updates.RemoveFirst(callback);
}

Event<const std::string&, const std::string&>& CSO::OnException() {
    return TheFramework().onException;
}

void CSO::TriggerException(const std::string& msg, const std::string& stackTrace) {
    // Reports are made in the middle of lifecycle steps, which a subscriber must not cut short.
    Guarded([&] { OnException()(msg, stackTrace); });
    Log::Error("{}", msg);
    Log::Error("{}", stackTrace);
}

bool CSO::IsMainThread() {
    const Framework* framework = Global<Framework>::Peek();
    if (!framework || !framework->mainThread) {
        throw Error("CSO is not inited, please call CSO.Init() first");
    }
    return framework->mainThread == std::this_thread::get_id();
}

void CSO::Remove(const Ref<CObject>& root) {
    if (Framework* framework = Global<Framework>::Peek()) std::erase(framework->roots, root);
}

void CSO::SweepLater(Ref<CObject> destroyed) {
    Init();
    TheFramework().toSweep.push_back(std::move(destroyed));
}

void CSO::Sweep() {
    // The list is swapped for an empty one first. Whatever DropRemains queues goes into the new
    // list and waits for the next sweep, without disturbing this loop.
    for (const auto& entity : std::exchange(TheFramework().toSweep, {})) entity->DropRemains();
}

}  // namespace diorama
