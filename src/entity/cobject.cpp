/*
 * Keeps an entity's components, its place in the tree and its views in step while hooks may change
 * any of them. What is added gets its owner, goes into a container and is started, unless a
 * builder is still at work; then StartComponents and Join catch up. Changes are reported upwards,
 * to the ancestors' groups and to the root's frame walk, while activation, view changes and dirty
 * passes travel down. Destroy takes all this apart in a fixed order. Flags are set before hooks
 * run, so that nested calls return early, and a local Ref keeps the entity alive meanwhile.
 */
#include "entity/cobject.h"

#include "base/snapshot.h"
#include "engine/scene/node.h"
#include "entity/ability.h"
#include "entity/cso.h"
#include "entity/group.h"
#include "entity/hook_guard.h"
#include "entity/state_machine.h"

namespace diorama {
namespace {

using ComponentRef = Ref<CSOBaseComponent>;

// For the containers that are known to hold that class.
template <class T>
T& Known(const ComponentRef& component) {
    // Unchecked, so a component of another class would be undefined behaviour; ProcessCompDirty
    // tests the type first because data_ holds other classes too.
    return static_cast<T&>(*component);
}

}  // namespace

// Defined here because the header only declares CSOGroup, and a unique_ptr needs the complete
// class to delete it.
CObject::CObject() = default;
CObject::~CObject() = default;

template <class F>
void CObject::ForEachAncestorGroup(F visit) {
    // The next link is read after the visit. If the visit destroys this ancestor, its parent_ is
    // null by then and the walk ends there.
    for (Ref<CObject> ancestor = parent_; ancestor; ancestor = ancestor->parent_) {
        visit(ancestor->ChildrenGroup());
    }
}

template <class F>
void CObject::ForEachKey(F visit) {
    data_.ForEach([&](const ComponentRef& component) {
        if (const auto key = component.As<UniqKeyComponent>()) visit(*key);
    });
}

// A miss on an ability or view class throws, so that the wrong getter is not mistaken for an
// absent component. Other misses give null.
Ref<CSODataComponent<>> CObject::GetComp(const TypeInfo& type) const {
    CSOBaseComponent* component = data_.Find(type);
    if (!component && type.IsA(TypeOf<CSOComponent>())) {
        throw Error("ability component should use GetAbility to Get");
    }
    return static_cast<CSODataComponent<>*>(component);
}

bool CObject::AttachData(const Ref<CSODataComponent<>>& component) {
    if (Destroyed()) {
        Log::Error("cobject has been destroyd, cant add component");
        return false;
    }
    const Ref self(this);
    component->Books().owner = self;
    // RemoveComp leaves this set, so it is cleared here for a component that is added again.
    component->leaving_ = false;
    data_.Add(component);

    const auto dirty = component.As<CSODirtyComponent<>>();
    // A component can arrive already flagged. Without the request, ProcessCompDirty could return
    // at once and leave it unannounced.
    if (dirty && dirty->IsDirty()) RequestDirtyPass();
    if (!DefersStart()) {
        Launch(*component);
        if (joined_) ForEachAncestorGroup([&](CSOGroup& group) { group.Add(self); });
        const auto key = component.As<UniqKeyComponent>();
        // joined_ is read again because a hook or group subscriber may have destroyed the entity.
        // Leave has then run already, and nothing would take out a key that is entered now.
        if (key && key->Added() && joined_) GetRootCSO()->ChildrenGroup().AddUniqKey(*this, *key);
        dirtyListeners_.Announce(component, DirtyType::Added);
    }
    OnAddComp(component);
    if (dirty) dirty->OnAdded(dirty);
    return true;
}

void CObject::RemoveComp(Ref<CSODataComponent<>> component) {
    if (!component || component != data_.Find(component->Type())) return;
    // The component stays attached while the hooks and listeners below run, so one of them may ask
    // for its removal again; that call ends here.
    if (std::exchange(component->leaving_, true)) return;
    const Ref self(this);

    if (const auto key = component.As<UniqKeyComponent>(); key && joined_) {
        GetRootCSO()->ChildrenGroup().RemoveUniqKey(*this, *key);
    }
    try {
        const auto dirty = component.As<CSODirtyComponent<>>();
        if (dirty && dirty->Started()) dirty->OnRemoved(dirty);
        dirtyListeners_.Announce(component, DirtyType::Removed);
        OnRemoveComp(component);
    } catch (...) {
        // It is still attached after a throw, so a later removal must be able to get past the
        // flag.
        component->leaving_ = false;
        throw;
    }
    // Taken out before the groups recheck, so that they judge the entity without it.
    data_.Remove(component->Type());
    if (joined_) ForEachAncestorGroup([&](CSOGroup& group) { group.Recheck(self, component); });
}

void CObject::Attach(ComponentsContainer& container, const Ref<CSOComponent>& component,
                     const ComponentEvent& added) {
    const Ref self(this);
    // The destruction that would have ended this component is already over, so the entity is
    // handed to CSO for a later sweep.
    if (Destroyed()) CSO::SweepLater(self);
    component->Books().owner = self;
    component->cso = self;
    container.Add(component);
    TreeChanged();
    if (!DefersStart()) Launch(*component);
    added(component);
}

ComponentRef CObject::Detach(ComponentsContainer& container, const TypeInfo& type,
                             const ComponentEvent& removed) {
    const Ref self(this);
    const ComponentRef component = container.Remove(type);
    if (component) {
        FrameWalk::Forget(Known<CSOComponent>(component));
        TreeChanged();
    }
    removed(component);
    return component;
}

void CObject::Launch(CSOBaseComponent& component) const {
    component.Start();
    // Read after Start, whose hook may have changed the activation.
    if (activated_) component.Active(true);
}

void CObject::StartComponents() {
    for (const ComponentsContainer* container : {&data_, &abilities_, &views_}) {
        container->ForEach([](const ComponentRef& component) { component->Start(); });
    }
}

// Contexts outlive Destroy but the parent link does not, so a destroyed entity finds only its own.
CSOBaseComponent* CObject::FindContext(const TypeInfo& type) const {
    for (const CObject* entity = this; entity; entity = entity->parent_.get()) {
        if (CSOBaseComponent* context = entity->contexts_.Find(type)) return context;
    }
    return nullptr;
}

void CObject::TellAbilitiesAndViews(void (CSOComponent::*operation)()) {
    for (const ComponentsContainer* container : {&abilities_, &views_}) {
        container->ForEach([&](const auto& each) { (Known<CSOComponent>(each).*operation)(); });
    }
}

void CObject::ShowView() {
    const Ref self(this);
    // Comes before the test, so a destroyed view is rebuilt even if it was not hidden.
    RebuildView();
    if (!std::exchange(viewHidden_, false)) return;
    if (transform_) transform_->SetActive(true);
    TellAbilitiesAndViews(&CSOComponent::ShowView);
    // The list holds every depth and each call recurses too; repeated visits stop at the flag. A
    // child that was hidden on its own stays hidden if this entity was not hidden, but is shown if
    // it was.
    for (const auto& descendant : Descendants()) descendant->ShowView();
}

void CObject::HideView() {
    if (std::exchange(viewHidden_, true)) return;
    const Ref self(this);
    if (transform_) transform_->SetActive(false);
    TellAbilitiesAndViews(&CSOComponent::HideView);
    for (const auto& descendant : Descendants()) descendant->HideView();
}

// Only flags and tells: the view components stay in their container.
void CObject::DestroyView() {
    if (std::exchange(viewDestroyed_, true)) return;
    const Ref self(this);
    TellAbilitiesAndViews(&CSOComponent::DestroyView);
    for (const auto& descendant : Descendants()) descendant->DestroyView();
}

void CObject::RebuildView() {
    if (!std::exchange(viewDestroyed_, false)) return;
    const Ref self(this);
    abilities_.ForEach([](const auto& ability) { Known<CSOComponent>(ability).RebuildView(); });
    for (const auto& descendant : Descendants()) descendant->RebuildView();
}

CSOStateMachine& CObject::StateMachine() {
    if (!stateMachine_) {
        stateMachine_ = New<CSOStateMachine>();
        if (Destroyed()) CSO::SweepLater(this);
        TreeChanged();
    }
    return *stateMachine_;
}

void CObject::AddState(const Ref<CSOState>& state, bool isDestroyState) {
    StateMachine().AddState(*this, state, isDestroyState);
}

void CObject::SetFirstState(const TypeInfo& type, Args args) {
    StateMachine().SetFirstState(type, std::move(args));
}

void CObject::EnterState(const TypeInfo& type, Args args) {
    // The copy keeps the machine alive if a state's hook destroys the entity, which clears
    // stateMachine_. No machine is made just for this.
    if (const auto machine = stateMachine_) machine->EnterState(type, args);
}

const TypeInfo* CObject::GetCurState() const {
    return stateMachine_ ? stateMachine_->GetCurState() : nullptr;
}

const TypeInfo* CObject::GetPreState() const {
    return stateMachine_ ? stateMachine_->GetPreState() : nullptr;
}

const TypeInfo* CObject::GetParentCurState() const {
    return parent_ ? parent_->GetCurState() : nullptr;
}

void CObject::AttachStateComp(const ComponentRef& component) {
    // The temporary Ref holds the machine through Add, in case OnAdd destroys the entity.
    Ref(&StateMachine())->stateComponents.Add(component);
}

CSOBaseComponent* CObject::FindStateComp(const TypeInfo& type) const {
    return stateMachine_ ? stateMachine_->stateComponents.Find(type) : nullptr;
}

Ref<CObject> CObject::GetRootCSO() {
    return &Root();
}

CObject& CObject::Root() {
    CObject* root = this;
    while (root->parent_) root = root->parent_.get();
    return *root;
}

void CObject::TreeChanged() {
    // Without a walk there is no list yet that could be stale.
    if (const auto& walk = Root().frameWalk_) walk->MarkStale();
}

CSOGroup& CObject::ChildrenGroup() {
    if (!childrenGroup_) childrenGroup_ = std::make_unique<CSOGroup>(*this);
    return *childrenGroup_;
}

EntityList CObject::Descendants() const {
    // Joining creates the group of each ancestor, so no group means no descendants, and none is
    // made just to ask.
    return childrenGroup_ ? childrenGroup_->GetCollection()->ObjectList() : EntityList();
}

Ref<CSOCollection> CObject::GetCollection() {
    return ChildrenGroup().GetCollection();
}

Ref<CSOCollection> CObject::GetCollection(CSOMatcher matcher, bool onlySon) {
    if (onlySon) matcher.OnlySon();
    return ChildrenGroup().GetCollection(matcher);
}

Ref<CObject> CObject::GetChildByKey(const UniqKey& key) {
    // Keys of the whole tree are kept in the root's group, so any entity in it can look them up.
    return GetRootCSO()->ChildrenGroup().GetChildByKey(key);
}

void CObject::Join() {
    // Set before the groups are told: a subscriber may add components, which then enter the groups
    // through AttachData, or destroy the entity, which Leave can then undo.
    joined_ = true;
    TreeChanged();
    RequestDirtyPass();
    ForEachAncestorGroup([&](CSOGroup& group) { group.Add(this); });
    if (!joined_) return;  // A subscriber has destroyed it.
    ForEachKey([&](const auto& key) { GetRootCSO()->ChildrenGroup().AddUniqKey(*this, key); });
}

void CObject::Leave() {
    if (!std::exchange(joined_, false)) return;
    // Needs the parent chain intact to reach the root, which is why Destroy clears parent_ only
    // later.
    ForEachKey([&](const auto& key) { GetRootCSO()->ChildrenGroup().RemoveUniqKey(*this, key); });

    // Listed first, because a subscriber may destroy an ancestor and so cut the chain.
    ScratchVector<Ref<CObject>> ancestors;
    for (Ref<CObject> each = parent_; each; each = each->parent_) ancestors.push_back(each);
    for (const auto& ancestor : ancestors) ancestor->ChildrenGroup().Remove(this);
}

EvtQueue& CObject::Evts() {
    if (!evts_) evts_ = std::make_unique<EvtQueue>();
    return *evts_;
}

// A destroyed entity delivers nothing more, and what it kept for that could only form a cycle.
void CObject::SendEvt(int evt, Args args) {
    if (Destroyed()) return;
    Evts().Send(evt, std::move(args));
    if (const auto& walk = Root().frameWalk_) walk->MarkEvtsPending(*this);
}

void CObject::AddEvtListener(int msgId, EvtListener action) {
    if (!Destroyed()) Evts().AddListener(msgId, std::move(action));
}

void CObject::RemoveEvtListener(int msgId, const EvtListener& action) {
    if (evts_) evts_->RemoveListener(msgId, action);
}

void CObject::AddDirtyListener(const DirtyMatcher& matcher, DirtyListener action) {
    if (!Destroyed()) dirtyListeners_.Add(matcher, std::move(action));
}

void CObject::RemoveDirtyListener(const DirtyMatcher& matcher, const DirtyListener& action) {
    dirtyListeners_.Remove(matcher, action);
}

void CObject::Active(bool value) {
    if (activated_ == value || Destroyed()) return;
    const Ref self(this);
    activated_ = value;

    // A hook may turn the entity back or destroy it, so each step follows what holds by then.
    for (const ComponentsContainer* container : {&data_, &abilities_, &views_}) {
        // Passes the current value, not the requested one. If a hook turns Active(true) back, the
        // nested call tells all components false, the rest of this loop repeats false, and
        // OnActive(true) is not raised.
        container->ForEach([&](const ComponentRef& component) { component->Active(activated_); });
    }
    if (const auto machine = stateMachine_) machine->Active(activated_);
    for (const auto& descendant : Descendants()) {
        if (activated_ == value) descendant->Active(value);
    }
    if (activated_ == value) OnActive(value);
}

void CObject::OnUpdate() {
    if (!frameWalk_) frameWalk_ = std::make_unique<FrameWalk>();
    frameWalk_->Run(*this);
}

void CObject::ProcessEvts() {
    ScratchVector<EvtQueue::Evt> batch;
    // Needs evts_, which SendEvt makes. Events sent by the handlers below go to the queue and not
    // into this batch, so they wait for a later call.
    evts_->TakeQueued(batch);
    for (const EvtQueue::Evt& evt : batch) {
        abilities_.ForEach([&](const ComponentRef& component) {
            auto& ability = Known<CSOEvtComponent>(component);
            // Asked at delivery, so an AddEvt or RemoveEvt made for one event already counts for
            // the next in the batch.
            if (!ability.IsInterestedIn(evt.id)) return;
            LoggingFailure([&] { ability.OnReceiveEvt(evt.id, evt.args); });
        });
        evts_->CallListeners(evt);
    }
}

void CObject::RequestDirtyPass() {
    // Marks the path that ProcessCompDirty follows down. With root, A and its child B, a flag in B
    // marks all three; a sibling of A stays unmarked and its subtree is skipped.
    for (CObject* entity = this; entity; entity = entity->parent_.get()) {
        entity->dirtyPassDue_ = true;
    }
}

void CObject::ProcessCompDirty() {
    // Cleared first, so that a component flagged during the announcements can request another
    // pass.
    if (!std::exchange(dirtyPassDue_, false)) return;
    dirtyListeners_.AnnounceFlagged(*this);
    data_.ForEach([](const ComponentRef& component) {
        if (!component->Type().IsA(TypeOf<CSODirtyComponent<>>())) return;
        Known<CSODirtyComponent<>>(component).AnnounceIfDirty();
    });
    if (!childrenGroup_) return;
    for (const auto& child : childrenGroup_->Children()) child->ProcessCompDirty();
}

void CObject::Destroy() {
    if (Destroying() || DontDestroyOnLoad) return;
    const Ref self(this);
    stage_ = Stage::Destroying;
    FrameWalk::Forget(*this);
    TreeChanged();
    // Collections let go of the entity while its components are all still there for their
    // subscribers to read.
    Leave();
    DestroyBehaviour();
    stage_ = Stage::Childless;
    if (childrenGroup_) childrenGroup_->Destroy();
    data_.Destroy();

    // A parent destroys its children before it drops its own link, so null here means a root,
    // which CSO must remove.
    const bool wasRoot = !std::exchange(parent_, nullptr).get();
    activated_ = false;
    stage_ = Stage::Destroyed;
    // The stage is already Destroyed, so subscribers see the final state. DropRemains follows them
    // and clears what they add.
    for (const auto& subscriber : OnDestroy.Listeners()) Guarded(subscriber);
    if (wasRoot) CSO::Remove(self);
    DropRemains();
}

void CObject::DestroyBehaviour() {
    views_.Destroy();
    if (const auto machine = stateMachine_) machine->OnDestroy();
    stateMachine_ = nullptr;
    abilities_.Destroy();
}

// Listeners, and whatever a late hook has added, may refer back to the entity.
void CObject::DropRemains() {
    DestroyBehaviour();
    // Emptied but not freed, because ProcessEvts may be further up the stack and still uses the
    // queue after a hook has destroyed the entity.
    if (evts_) evts_->Clear();
    dirtyListeners_.Clear();
    OnDestroy.Clear();
    OnActive.Clear();
    for (ComponentEvent* event :
         {&OnAddComp, &OnRemoveComp, &OnAddAbility, &OnRemoveAbility, &OnAddView, &OnRemoveView}) {
        event->Clear();
    }
}

}  // namespace diorama
