/*
 * Joins a user's dress record to the avatar that shows it. Operations edit data_, then Refresh
 * hands the resulting asset list and colours to avatar_. The avatar reports back through
 * DressupIsChanging and DressupIsChanged, which move the wait barriers along and raise
 * DressupChanged. Playing animations feed into the same path, because the slots they hide are part
 * of the dress state. Loading is asynchronous, so code that resumes after a wait checks
 * IsDestoryed before it goes on.
 */
#include "avatar/model/actor.h"

#include <algorithm>

#include "avatar/animation/animation_lookup.h"
#include "avatar/animation/animation_player.h"
#include "avatar/animation/animation_util.h"
#include "avatar/model/actor_pool.h"
#include "avatar/model/avatar.h"
#include "avatar/model/items/dress_up_item_base.h"
#include "base/raise_guarded.h"
#include "catalog/pavra_schema.pb.h"
#include "engine/scene/waits.h"
#include "kit/layer_utility.h"
#include "services/assets/service_asset_mgr.h"

namespace diorama {

using engine::Node;

Actor::Actor(const Ref<asset_user_info>& data, BusinessType business)
    : Module(business), Layer(LayerUtility::PlayerLayer()), data_(data) {
    // Init needs avatar_, so Assemble comes first. The task is not awaited, and loading may go on
    // after the constructor returns.
    Assemble();
    Init();
}

Actor::Actor(const Ref<asset_user_info>& data, BusinessType business, std::string_view status,
             int layer, const Ref<Node>& parent)
    : Module(business), data_(data) {
    Assemble();
    // The status is set before Init, whose first Refresh already uses it.
    SetStatus(status);
    if (parent) Root()->SetParent(parent);
    ResetLayer(layer);
    Init();
}

void Actor::Assemble() {
    avatar_ = New<Avatar>(this);
}

Task<> Actor::Init() {
    co_await avatar_->Init();
    if (IsDestoryed()) co_return;

    Refresh();
    if (const auto player = AvatarAnimPlayer()) {
        // Each of these events can change which animations play, and with them the slots to hide.
        for (auto* event : {&player->OnPlay(), &player->OnComplete(), &player->OnRemove(),
                            &player->OnReplace()}) {
            *event += {this, &Actor::HideAnimatedSlots};
        }
    }
    ModelWasLoaded();
}

void Actor::ModelWasLoaded() {
    // Set before the event, so that a listener sees IsLoad as true.
    isLoad_ = true;
    RaiseGuarded(BodyLoaded);
}

void Actor::HideAnimatedSlots(const ::Asset::Animation&, const Ref<Node>&) {
    // The mask is rebuilt from everything that plays now, so slots show again once their last
    // animation has ended.
    SlotBites slots;
    if (const auto player = AvatarAnimPlayer()) {
        for (const auto* playing : player->GetPlayingAnimtions()) {
            slots |= SlotBites::FromString(playing->slot_id());
        }
    }
    SetHideSlots(slots);
}

bool Actor::IsReady() const {
    return avatar_->IsReady();
}

void Actor::AddOnReady(Action<> action) {
    onReady_ += std::move(action);
    if (IsReady()) onReady_();
}

void Actor::AddOnCompleted(Action<> action) {
    initCompleted_ += std::move(action);
    if (isCompleted_) initCompleted_();
}

void Actor::ClearAction() {
    onReady_.Clear();
    initCompleted_.Clear();
}

Task<> Actor::WaitInit() {
    // The captured reference keeps the actor alive until the wait ends.
    co_await engine::WaitUntil(
        [self = Ref(this)] { return self->isCompleted_ || self->IsDestoryed(); });
}

void Actor::Reset(const Ref<asset_user_info>& data, bool copyData) {
    data_.ReInit(data, copyData);
    if (const auto root = Root()) root->SetName("Actor_" + UserId());
    Refresh();
}

Ref<ICallbackWait> Actor::Refresh(Any token) {
    if (IsDestoryed()) return Wait();
    // Refreshes made before a change starts share one barrier. Two early calls both get barrier A;
    // once DressupIsChanging has made A the running one, a third call gets a new barrier B. It
    // must exist before UpdateAsset, in case that starts the change at once.
    if (!nextChange_) nextChange_ = New<CallbackWaitDisposableBarrier>();
    avatar_->UpdateAsset(data_.GetAssetList(), std::move(token));
    HandOverColors();
    return Wait();
}

Ref<ICallbackWait> Actor::Wait() const {
    // The waiting change comes first, since the running one may have started before the caller's
    // latest edit. With neither, the wait is already over.
    if (nextChange_) return nextChange_;
    if (runningChange_) return runningChange_;
    return CallbackWaitPlaceholder::Succeed();
}

Task<bool> Actor::RefreshAndWait() {
    co_await engine::WaitUntil(
        [self = Ref(this), wait = Refresh()] { return wait->IsDone() || self->IsDestoryed(); });
    co_return !IsDestoryed();
}

void Actor::DressupIsChanging() {
    isChanged_ = false;
    runningChange_ = std::exchange(nextChange_, nullptr);
}

void Actor::InitIsCompleted() {
    isCompleted_ = true;
    RaiseGuarded(initCompleted_);
}

void Actor::DressupIsChanged(const Tokens& tokens) {
    isChanged_ = true;
    // The barrier leaves the field before it is released, so code that it wakes cannot be handed
    // the finished one by Wait.
    if (const auto barrier = std::exchange(runningChange_, nullptr)) barrier->Dispose();
    RaiseGuarded(DressupChanged, tokens);
}

void Actor::AvatarWasDestroyed() {
    // Listeners are dropped before the waits are cancelled, so nothing that this sets off can
    // reach them.
    ClearAction();
    BodyLoaded.Clear();
    DressupChanged.Clear();
    for (auto* barrier : {&runningChange_, &nextChange_}) {
        if (const auto dropped = std::exchange(*barrier, nullptr)) dropped->CancelCallback();
    }
}

Ref<ICallbackWait> Actor::Add(const AssetIds& assetIds, Any token) {
    data_.Add(assetIds, kNormalDress);
    return Refresh(std::move(token));
}

Ref<ICallbackWait> Actor::Add(const std::string& assetId, Any token) {
    return Add(AssetIds{assetId}, std::move(token));
}

void Actor::Remove(const AssetIds& assetIds, Any token) {
    for (const std::string& id : AssetIds(assetIds)) data_.Remove(id);  // It may be the record's.
    // Gaps are filled before the list goes to the avatar with the caller's token.
    FillDefault();
    avatar_->UpdateAsset(data_.GetAssetList(), std::move(token));
}

void Actor::Remove(const std::string& assetId, Any token) {
    Remove(AssetIds{assetId}, std::move(token));
}

void Actor::RemoveBySlotBits(std::optional<SlotBites> suitSlotBites, std::string_view status) {
    // Without slots nothing is removed, and the call only refreshes.
    if (suitSlotBites) data_.Remove(*suitSlotBites, status);
    Refresh();
}

void Actor::FillDefault() {
    // Ids that the asset list has but the worn dress lacks are written to the record. With a and b
    // worn and a, b and c listed, only c is added.
    const AssetIds worn = DressupData()->GetAssetIds(Status());
    for (const std::string& id : data_.GetAssetList()) {
        if (std::ranges::find(worn, id) == worn.end()) Add(id);
    }
}

AssetIds Actor::DefaultAssetIds() const {
    AssetIds ids;
    data_.CheckDefaultCloth(ids);
    return ids;
}

void Actor::PutOnDefault() {
    Add(DefaultAssetIds());
}

void Actor::ClearToDefault() {
    Remove(DressupData()->GetAssetIds());
    const AssetIds defaults = DefaultAssetIds();
    // Slots that an animation had hidden are shown again too.
    SetHideSlots(SlotBites::Zero);
    Add(defaults);
}

void Actor::UpdateColor(const ColorInfo& colorInfo) {
    data_.UpdateColor(colorInfo);
    // Colours go over without a Refresh, so this makes no barrier and Wait does not cover it.
    HandOverColors();
}

void Actor::SetQx_model(int qxModel) {
    DressupData()->qx_model = qxModel;
    HandOverColors();
}

void Actor::HandOverColors() {
    avatar_->UpdateColor(data_.GetColorList(), Qx_model());
}

void Actor::SetHideSlots(SlotBites slots) {
    data_.HideSlots = slots;
    // Refreshes even if the mask is the same as before.
    Refresh();
}

Ref<Node> Actor::Root() const {
    return avatar_->GetAvatarObj();
}

Ref<Node> Actor::Holder() const {
    return avatar_->Holder();
}

Ref<Node> Actor::GetBody() const {
    return avatar_->GetBody();
}

Ref<Node> Actor::GetHead() const {
    return avatar_->GetHead();
}

Ref<Node> Actor::GetHeadPoint() const {
    return avatar_->GetHeadPoint();
}

std::vector<Ref<Node>> Actor::GetDressupItemObjects(const AssetIds& assetIds) const {
    std::vector<Ref<Node>> objects;
    for (const auto& item : avatar_->GetDressupFromAssetIds(assetIds)) {
        // Items without a model root are left out, so the result can be shorter than the list of
        // ids.
        if (item->Model().root) objects.push_back(item->Model().root);
    }
    return objects;
}

void Actor::UpdateCollider(float radius) {
    avatar_->UpdateCollider(radius);
}

void Actor::SetTPose(bool isBig) {
    avatar_->Body().ChangeRigTPose(isBig);
}

void Actor::SetDefaultShape() {
    avatar_->Body().SetDefautShape();
}

void Actor::Show() {
    MoveToLayer(Layer);
}

// The Layer field keeps its value, which is how Show finds the way back.
void Actor::Hide() {
    MoveToLayer(engine::NameToLayer("Hidden_Player"));
}

void Actor::MoveToLayer(int layer) {
    // Root is empty after destruction, so this check must come before its use.
    if (IsDestoryed()) return;
    Root()->SetLayer(layer);
    if (isChanged_) LayerUtility::SetLayer(Holder(), Root()->Layer());
}

void Actor::ResetLayer(int layer) {
    // The field is set even when there is no root to move.
    Layer = layer == 0 ? LayerUtility::PlayerLayer() : layer;
    if (const auto root = Root()) root->SetLayer(Layer);
}

Ref<IAnimationPlayer> Actor::AvatarAnimPlayer() const {
    return avatar_->AvatarAnimPlayer();
}

Task<Ref<Node>> Actor::LoadAndPlay(std::string assetId, Ref<OrmAnimPlayOptions> options,
                                   std::string timeLineName, int index, int sitIndex) {
    const auto asset = co_await ServiceAssetMgr::Instance()->GetAssetAndConfAsync(assetId);
    if (IsDestoryed() || !asset || !asset->AssetExist<Node>(ResLoadResult::DefaultKey)) {
        co_return nullptr;
    }
    if (!timeLineName.empty()) {
        const auto named = asset->GetAsset<Node>(ResLoadResult::DefaultKey)->FindDeep(timeLineName);
        // A name that is not found leaves the index as it was passed.
        if (named) index = named->SiblingIndex();
    }
    // Looked up before the instance is made, so that a throw leaves none behind in the scene.
    const ::Asset::Animation* animation = AvatarHelper::GetAnimation(assetId, index, sitIndex);

    const Ref<Node> instance = asset->GetDefaultInstance(Root());
    instance->ResetLocal();
    const auto* status = asset->ConfAs<::Asset::Status>();
    // A status whose cloth_state is 2, say, brings the sleep dress. A cloth_state of 1, or an
    // asset that is no status, brings the normal one.
    SetStatus(status && status->cloth_state() != 1 ? kSleepDress : kNormalDress);
    // The animation starts only when the dress for the new status is in place.
    if (!co_await RefreshAndWait()) co_return nullptr;

    if (asset->AssetType == ::Asset::AssetType_ResourceFile) {
        AvatarAnimPlayer()->PlaySceneObject(instance, index, options);
    } else if (animation) {
        // Add comes second, so the slots are already set to hide when the animation joins.
        HideSlotsFor(*animation);
        AvatarAnimPlayer()->Add(*animation, instance, options);
    }
    co_return instance;
}

void Actor::HideSlotsFor(const ::Asset::Animation& animation) {
    // An animation without slots leaves the present mask alone.
    if (animation.slot_id().empty()) return;
    SlotBites slots = SlotBites::FromString(animation.slot_id());
    for (const ::Asset::Animation* playing : AvatarAnimPlayer()->GetPlayingAnimtions()) {
        // Animations that conflict with the new one do not count. If the new one hides bits 001, a
        // compatible one 010 and a conflicting one 100, the mask becomes 011.
        if (!AnimationUtil::IsConflic(*playing, animation)) {
            slots |= SlotBites::FromString(playing->slot_id());
        }
    }
    SetHideSlots(slots);
}

void Actor::Dispose() {
    // Callbacks are dropped even if the avatar is already destroyed.
    ClearAction();
    if (IsDestoryed()) return;
    if (const auto pool = ActorPool::Instance()) pool->Release(this);
}

void Actor::Destroy() {
    // Destroying the avatar may drop the last reference to this actor, so the pin holds it until
    // the call returns.
    const Ref pin(this);
    avatar_->Destory();
}

bool Actor::IsDestoryed() const {
    return avatar_->IsDestoryed();
}

}  // namespace diorama
