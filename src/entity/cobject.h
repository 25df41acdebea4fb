#pragma once

#include <memory>
#include <string>

#include "base/any.h"
#include "base/event.h"
#include "base/slab.h"
#include "engine/scene/forward.h"
#include "entity/collection.h"
#include "entity/components_container.h"
#include "entity/dirty_matcher.h"
#include "entity/evt_queue.h"
#include "entity/frame_walk.h"
#include "entity/uniq_key_component.h"

namespace diorama {

class CSOComponent;
class CSOGroup;
class CSOStateMachine;

/// An entity: a node of a tree that has no behaviour of its own, and holds data components,
/// abilities, views, contexts and states, at most one of each class. CSO makes and drives it; a
/// bare `New<CObject>()` is a detached holder of data, with no scene nodes.
///
/// The `Add` operations pass their arguments to the constructor. A component is started, and
/// activated if the entity is active, as it is added; but what a builder adds is started only when
/// the builder has returned. Any hook may add, remove and destroy, even its own entity, and a
/// destroyed entity can still be asked anything.
class CObject final : public Object, public SlabAllocated {
public:
    CObject();
    ~CObject() override;

    // Data components

    /// Throws if there is one of that class. A destroyed entity logs an error and returns null.
    template <class T, class... Params>
    Ref<T> AddComp(Params&&... params) {
        static_assert(!std::is_base_of_v<UniqKeyComponent, T> || sizeof...(Params) > 0,
                      "a unique key must be given its id as it is added");
        return AddComp(New<T>(std::forward<Params>(params)...));
    }

    template <std::derived_from<CSODataComponent<>> T>
    Ref<T> AddComp(Ref<T> component) {
        return AttachData(component) ? component : nullptr;
    }

    template <class T>
    Ref<T> GetOrAddComp() {
        const Ref<T> component = GetComp<T>();
        return component ? component : AddComp<T>();
    }

    /// The component of exactly that class, or null.
    template <class T>
    Ref<T> GetComp() const {
        static_assert(std::is_base_of_v<CSODataComponent<>, T>,
                      "ability component should use GetAbility to Get");
        return data_.Get<T>();
    }
    Ref<CSODataComponent<>> GetComp(const TypeInfo& type) const;

    template <class T>
    Ref<T> GetCompByBaseClass() const {
        return data_.GetByBaseClass<T>();
    }

    template <class T>
    Ref<T> GetParentComp() const {
        return parent_ ? parent_.get()->GetComp<T>() : nullptr;
    }

    /// Whether it has all of them.
    template <class... T>
    bool HasComp() const {
        return ((GetComp<T>() != nullptr) && ...);
    }
    bool HasComp(const TypeInfo& type) const { return data_.Find(type) != nullptr; }

    template <class T>
    void RemoveComp() {
        RemoveComp(GetComp<T>());
    }
    /// Does nothing unless the entity holds that component.
    void RemoveComp(Ref<CSODataComponent<>> component);

    // Abilities

    template <class T, class... Params>
    Ref<T> AddAbility(Params&&... params) {
        return AddAbility(New<T>(std::forward<Params>(params)...));
    }

    template <std::derived_from<CSOAbilityComponent> T>
    Ref<T> AddAbility(Ref<T> ability) {
        FrameWalk::Know<T>();
        Attach(abilities_, ability, OnAddAbility);
        return ability;
    }

    template <std::derived_from<CSOAbilityComponent> T>
    Ref<T> GetAbility() const {
        return abilities_.Get<T>();
    }

    template <class T>
    Ref<T> GetAbilityByBaseClass() const {
        return abilities_.GetByBaseClass<T>();
    }

    template <class T>
    bool HasAbility() const {
        return GetAbility<T>() != nullptr;
    }

    template <std::derived_from<CSOAbilityComponent> T>
    Ref<T> RemoveAbility() {
        return Detach(abilities_, TypeOf<T>(), OnRemoveAbility).template UncheckedCast<T>();
    }

    // Views

    template <class T, class... Params>
    Ref<T> AddView(Params&&... params) {
        return AddView(New<T>(std::forward<Params>(params)...));
    }

    template <std::derived_from<CSOViewComponent> T>
    Ref<T> AddView(Ref<T> view) {
        FrameWalk::Know<T>();
        Attach(views_, view, OnAddView);
        return view;
    }

    template <std::derived_from<CSOViewComponent> T>
    Ref<T> GetView() const {
        return views_.Get<T>();
    }

    template <class T>
    Ref<T> GetViewByBaseClass() const {
        return views_.GetByBaseClass<T>();
    }

    template <class T>
    bool HasView() const {
        return GetView<T>() != nullptr;
    }

    template <std::derived_from<CSOViewComponent> T>
    Ref<T> RemoveView() {
        return Detach(views_, TypeOf<T>(), OnRemoveView).template UncheckedCast<T>();
    }

    /// These four tell the abilities, the views and then every descendant. Showing rebuilds first.
    void ShowView();
    void HideView();
    void DestroyView();
    void RebuildView();
    bool ViewHidden() const { return viewHidden_; }
    bool ViewDestroyed() const { return viewDestroyed_; }

    // Contexts

    template <class T, class... Params>
    Ref<T> AddContext(Params&&... params) {
        return AddContext(New<T>(std::forward<Params>(params)...));
    }

    template <std::derived_from<CSOContextComponent<>> T>
    Ref<T> AddContext(Ref<T> context) {
        contexts_.Add(context);
        return context;
    }

    /// The context of exactly that class on this entity or the nearest ancestor that has one.
    template <std::derived_from<CSOContextComponent<>> T>
    Ref<T> GetContext() const {
        return static_cast<T*>(FindContext(TypeOf<T>()));
    }

    // States

    /// The first state added is entered on the first activation, unless SetFirstState says
    /// otherwise. A destroy state is entered when the entity is destroyed.
    template <std::derived_from<CSOState> T>
    CObject* AddState(bool isDestroyState = false) {
        AddState(New<T>(), isDestroyState);
        return this;
    }
    void AddState(const Ref<CSOState>& state, bool isDestroyState = false);

    template <std::derived_from<CSOState> T>
    void SetFirstState(Args args = {}) {
        SetFirstState(TypeOf<T>(), std::move(args));
    }
    void SetFirstState(const TypeInfo& type, Args args = {});

    /// Does nothing if that state is current, or was never added.
    template <std::derived_from<CSOState> T>
    void EnterState(Args args = {}) {
        EnterState(TypeOf<T>(), std::move(args));
    }
    void EnterState(const TypeInfo& type, Args args = {});

    template <std::derived_from<CSOState> T>
    bool IsInState() const {
        return GetCurState() == &TypeOf<T>();
    }

    /// The class of the state, or null.
    const TypeInfo* GetCurState() const;
    const TypeInfo* GetPreState() const;
    const TypeInfo* GetParentCurState() const;

    /// A component that the states share. It gets OnAdd and no other hook.
    template <class T>
    Ref<T> AddStateComp() {
        const Ref<T> component = New<T>();
        AttachStateComp(component);
        return component;
    }

    template <class T>
    Ref<T> GetStateComp() const {
        return static_cast<T*>(FindStateComp(TypeOf<T>()));
    }

    // The tree

    /// Null for a root, and once the entity is destroyed.
    Ref<CObject> Parent() const { return parent_; }
    Ref<CObject> GetRootCSO();

    /// Every descendant, at any depth.
    Ref<CSOCollection> GetCollection();

    /// The descendants, or only the children, that hold all of those data components.
    template <class First, class... Rest>
    Ref<CSOCollection> GetCollection(bool onlySon = false) {
        return GetCollection(CSOMatcher().AllOf<First, Rest...>(), onlySon);
    }

    /// Equal matchers share one collection, which lives as long as this entity.
    Ref<CSOCollection> GetCollection(CSOMatcher matcher, bool onlySon = false);

    /// The entity, anywhere under this one's root, whose key component `T` has that id.
    template <std::derived_from<UniqKeyComponent> T>
    Ref<CObject> GetChildByKey(int id) {
        return GetChildByKey({&TypeOf<T>(), id});
    }

    template <std::derived_from<UniqKeyComponent> T>
    Ref<CObject> GetChildByKey(std::string_view id) {
        return GetChildByKey({&TypeOf<T>(), std::string(id)});
    }

    /// The node under which views put their visuals; hidden with the view.
    const Ref<engine::Node>& Transform() const { return transform_; }
    Ref<engine::Node> RootTransform() { return GetRootCSO()->transform_; }
    /// The node that follows the entity's activation. Destroying it destroys the entity.
    const Ref<engine::Node>& LinkerTransform() const { return linkerTransform_; }

    /// As given at creation; for diagnostics.
    const std::string& Name() const { return name_; }
    const TypeInfo* BuilderType() const { return builderType_; }

    // Events and dirty listeners

    /// Queues an event for the interested abilities and the listeners, who get it at the end of
    /// the entity's next update.
    void SendEvt(int evt, Args args = {});
    /// Does nothing if an equal listener is there for that id.
    void AddEvtListener(int msgId, EvtListener action);
    void RemoveEvtListener(int msgId, const EvtListener& action);

    /// The listener hears at once when one of those components is added or removed, and once a
    /// frame of all that have changed, before their own subscribers do.
    void AddDirtyListener(const DirtyMatcher& matcher, DirtyListener action);
    void RemoveDirtyListener(const DirtyMatcher& matcher, const DirtyListener& action);

    // Life

    /// Activates or deactivates the entity and its whole subtree.
    void Active(bool value);
    bool Activated() const { return activated_; }

    /// Ends, in this order: its place in collections, its views, its state, its abilities, its
    /// descendants and its data. Contexts stay.
    void Destroy();
    /// True from the end of Destroy on.
    bool Destroyed() const { return stage_ == Stage::Destroyed; }
    /// True from the start of Destroy on, and so also in the hooks and waits that it ends.
    bool Destroying() const { return stage_ >= Stage::Destroying; }

private:
    friend class CSO;
    friend class CSODirtyComponent<>;
    friend class FrameWalk;

    using ComponentEvent = Event<const Ref<CSOBaseComponent>&>;

    enum class Stage : char { Alive, Destroying, Childless, Destroyed };

    bool AttachData(const Ref<CSODataComponent<>>& component);
    void Attach(ComponentsContainer& container, const Ref<CSOComponent>& component,
                const ComponentEvent& added);
    Ref<CSOBaseComponent> Detach(ComponentsContainer& container, const TypeInfo& type,
                                 const ComponentEvent& removed);
    void AttachStateComp(const Ref<CSOBaseComponent>& component);
    CSOBaseComponent* FindStateComp(const TypeInfo& type) const;
    CSOBaseComponent* FindContext(const TypeInfo& type) const;
    Ref<CObject> GetChildByKey(const UniqKey& key);

    bool DefersStart() const { return building_ && !activated_; }
    void Launch(CSOBaseComponent& component) const;
    void StartComponents();
    void Join();
    void Leave();

    CSOGroup& ChildrenGroup();
    CSOStateMachine& StateMachine();
    EvtQueue& Evts();
    EntityList Descendants() const;
    template <class F>
    void ForEachAncestorGroup(F visit);
    template <class F>
    void ForEachKey(F visit);
    void TellAbilitiesAndViews(void (CSOComponent::*operation)());

    CObject& Root();
    /// Has the root list its tree's frame work again.
    void TreeChanged();

    /// The frame of a root's tree.
    void OnUpdate();
    void ProcessEvts();
    void RequestDirtyPass();
    void ProcessCompDirty();

    void DestroyBehaviour();
    void DropRemains();

    Stage stage_ = Stage::Alive;
    bool activated_ = false;
    bool building_ = false;
    bool joined_ = false;        // It is in its ancestors' groups.
    bool dirtyPassDue_ = false;  // It, or a descendant, may have a flagged component.
    bool viewHidden_ = false;
    bool viewDestroyed_ = false;
    std::unique_ptr<CSOGroup> childrenGroup_;
    std::unique_ptr<EvtQueue> evts_;
    Ref<CSOStateMachine> stateMachine_;
    ComponentsContainer abilities_;
    ComponentsContainer views_;

    ComponentsContainer data_;
    ComponentsContainer contexts_;
    DirtyListenerTable dirtyListeners_;
    Weak<CObject> parent_;
    Ref<engine::Node> transform_;
    Ref<engine::Node> linkerTransform_;
    std::string name_;
    const TypeInfo* builderType_ = nullptr;
    std::unique_ptr<FrameWalk> frameWalk_;  // A root's.
    std::uint32_t frameSlot_ = FrameWalk::kNoSlot;

public:
    /// Has Destroy do nothing until the library stops.
    bool DontDestroyOnLoad = false;

    Event<> OnDestroy;     ///< Raised last, and the only one of these that destruction raises.
    Event<bool> OnActive;  ///< Raised after the hooks of the whole subtree.
    ComponentEvent OnAddComp;
    ComponentEvent OnRemoveComp;  ///< Raised while the component is still attached.
    ComponentEvent OnAddAbility;
    ComponentEvent OnRemoveAbility;  ///< Raised with null if there was none to remove.
    ComponentEvent OnAddView;
    ComponentEvent OnRemoveView;
};

}  // namespace diorama
