/*
 * Gives an avatar entity its visible figure: it borrows an actor from the pool, puts colliders on
 * it and plays its animations. The start flag's notice or OnShowView leads to LoadView, which
 * waits for the actor and hands it to Show. Play ends in HideAndPlay, which moves version_ on, so
 * a request overtaken while its asset loaded is dropped. The player's remove and complete signals
 * lead to TryDestroyPlaying, which works on the objects listed in playingAnimations_. Destroy
 * takes the colliders off, returns the actor and then destroys those objects.
 */
#include "space/interaction/avatar_view.h"

#include <cctype>

#include "avatar/animation/animation_player.h"
#include "avatar/animation/animation_util.h"
#include "avatar/animation/play_options.h"
#include "avatar/model/actor.h"
#include "avatar/model/actor_pool.h"
#include "bridge/business_track_helper.h"
#include "catalog/pavra_schema.pb.h"
#include "engine/physics/colliders.h"
#include "engine/render/renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/waits.h"
#include "engine/timeline/director.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween.h"
#include "kit/messenger.h"
#include "kit/msg_type.h"
#include "services/assets/res_load_result.h"
#include "services/assets/service_asset_mgr.h"
#include "space/document/element_components.h"
#include "space/document/pick_tags.h"
#include "space/document/scene_object_component.h"
#include "space/document/space_contexts.h"
#include "space/elements/place_obj_view.h"
#include "space/grid/views/edit_templates.h"
#include "space/interaction/avatar_components.h"
#include "space/interaction/avatar_faster.h"
#include "space/interaction/avatar_helper.h"

namespace diorama {
namespace {

/// The layer of the objects that animations bring along.
constexpr int kAnimationObjectLayer = 13;

/// The born animation's effect, destroyed with the animation's frame.
struct BornEffect {
    explicit BornEffect(Ref<engine::Node> node) : effect(std::move(node)) {}
    // Not copyable, since a second owner would destroy the same node again.
    BornEffect(const BornEffect&) = delete;
    BornEffect& operator=(const BornEffect&) = delete;
    ~BornEffect() {
        if (effect) effect->Destroy();
    }

    Ref<engine::Node> effect;
};
// The text of the Error that Play throws when an asset fails to load. It tells the user that the
// resource is unavailable and to update the client.
constexpr char kUnavailable[] = "资源不可用，请升级客户端";

// The callback may be empty. A null animation with a true flag means that the request was dropped,
// and with a false flag that it failed.
void Report(const AvatarViewComponent::Complete& complete, const ::Asset::Animation* animation,
            const Ref<engine::Node>& obj, bool flag) {
    if (complete) complete(animation, obj, flag);
}

void SetLayerRecursively(const Ref<engine::Node>& node, int layer) {
    node->ForEachNode([layer](engine::Node& each) { each.SetLayer(layer); });
}

// Reuses a component that is already there, so running the collider setup again on an actor does
// not stack up colliders or tags.
template <class T>
Ref<T> Ensure(const Ref<engine::Node>& node) {
    return node->GetOrAddComponent<T>();
}

}  // namespace

Ref<engine::Node> AvatarViewComponent::root() const {
    return actor_ ? actor_->Root() : nullptr;
}

std::optional<AvatarAnchors> AvatarViewComponent::Anchors(const Ref<CObject>& avatar) {
    const auto view = avatar ? avatar->GetViewByBaseClass<AvatarViewComponent>() : nullptr;
    const Ref<Actor> actor = view ? view->GetActor() : nullptr;
    const Ref<engine::Node> actorRoot = actor ? actor->Root() : nullptr;
    if (!actorRoot) return std::nullopt;
    // A missing body or head falls back to the root's position, so with a root all the anchors are
    // filled. The head tries the head point first, then the head node.
    const auto pointOf = [&](const Ref<engine::Node>& node) {
        return node ? node->Position() : actorRoot->Position();
    };
    const Ref<engine::Node> headPoint = actor->GetHeadPoint();
    return AvatarAnchors{.root = actorRoot,
                         .body = pointOf(actor->GetBody()),
                         .head = pointOf(headPoint ? headPoint : actor->GetHead())};
}

void AvatarViewComponent::SetVisible(bool visible) const {
    if (const auto node = root()) node->SetActive(visible);
}

void AvatarViewComponent::OnStart() {
    // Both connections are kept in subscriptions_ until Destroy clears them. An entity that lacks
    // a component at this point is not watched for it later.
    if (const auto flag = FastAvatar(cso).AvatarStartLoadFlag()) {
        subscriptions_.push_back(
            flag->OnDirty.Connect({this, [this](const auto&) { StartLoadNotify(); }}));
    }
    if (const auto info = FastAvatar(cso).AvatarAssetUserInfo()) {
        subscriptions_.push_back(
            info->OnDirty.Connect({this, [this](const auto&) { OnRefreshActor(); }}));
    }
}

void AvatarViewComponent::OnRemove() {
    Destroy();
}

void AvatarViewComponent::OnActive(bool active) {
    SetVisible(active);
}

void AvatarViewComponent::OnShowView() {
    // Only once the record has come: the flag's notice starts the first load otherwise.
    const auto flag = FastAvatar(cso).AvatarStartLoadFlag();
    // Also lets a load through when one was begun but there is no root now, for instance after the
    // actor was released.
    if ((!root() || !viewLoading_) && flag && flag->StartLoadFlag()) LoadView();
    SetVisible(true);
}

void AvatarViewComponent::OnHideView() {
    SetVisible(false);
}

void AvatarViewComponent::StartLoadNotify() {
    const auto flag = FastAvatar(cso).AvatarStartLoadFlag();
    if (!flag) return;
    // While viewLoading_ or viewLoadComplete_ is set, repeated notices of the flag do nothing;
    // RefreshLoad() alone forces another load.
    if ((flag->StartLoadFlag() && !viewLoading_ && !viewLoadComplete_) || flag->RefreshLoad()) {
        LoadView();
    }
}

void AvatarViewComponent::OnRefreshActor() {
    // Before Show has marked the load complete there is nothing to refresh here, as Show refreshes
    // the actor itself.
    if (!viewLoadComplete_ || !actor_ || cso->Destroying()) return;
    actor_->SetAssetUserInfo(FastAvatar(cso).AvatarAssetUserInfo()->AssetUserInfo());
    actor_->Refresh();
}

Task<> AvatarViewComponent::LoadView() {
    viewLoading_ = true;
    // A reload gives the former actor back first. A load still waiting for that one then finds a
    // different actor_ and ends.
    ReleaseActor();
    const auto info = FastAvatar(cso).AvatarAssetUserInfo();
    // The local reference keeps this load's own actor across the wait, during which actor_ may be
    // emptied or replaced. Comparing the two afterwards shows whether this load still counts.
    const Ref<Actor> actor = actor_ = ActorPool::Instance()->GetActor(
        info ? info->AssetUserInfo() : nullptr, BusinessType::PersonalRoom);
    if (const auto node = actor->Root()) {
        // Out of sight until it is dressed.
        node->SetLocalScale(Vector3(0.001f));
        node->SetParent(Transform());
    }
    TrackLoad(true, true, "");

    co_await AttachTaskToComp(actor->WaitInit());
    // Whoever took the actor away meanwhile has handed it back.
    if (IsCanceled() || actor_ != actor) co_return;
    // The entity or the actor may have gone during the wait. SetComplete(true) says that loading
    // is over, not that an avatar is visible.
    if (cso->Destroying() || actor->IsDestoryed() || !actor->GetAvatar()) {
        ReleaseActor();
        SetComplete(true);
        co_return;
    }
    const auto node = actor->Root();
    if (!node) {
        std::string remark;
        // Joins the ids with commas, without one in front: "a" and "b" become "a,b".
        for (const auto id : actor->GetNormalDressupAssetIds()) {
            remark += (remark.empty() ? "" : ",") + std::string(id);
        }
        TrackLoad(false, false, remark);
        // The room must not wait for an avatar that will never show.
        SetComplete(true);
        co_return;
    }
    TrackLoad(false, true, "");
    try {
        Show(actor);
    } catch (const std::exception& error) {
        Log::Warning("The avatar {} cannot be shown: {}", actor->UserId(), error.what());
        SetComplete(true);
    }
}

void AvatarViewComponent::Show(const Ref<Actor>& actor) {
    const auto node = actor->Root();
    // Takes back the tiny scale that LoadView set to hide the actor.
    node->SetLocalScale(Vector3(1));
    RoomUpdateCollider();
    actor->Refresh();
    // From here on OnRefreshActor acts on changes of the user info, and the flag's notice no
    // longer starts a plain load.
    viewLoadComplete_ = true;
    node->SetActive(true);
    SetComplete(true);
    // Publishes the actor and its nodes to the entity's other components. ReleaseActor later
    // clears the actor again.
    if (const auto pos = FastAvatar(cso).AvatarPosInfo()) {
        pos->SetBodyTr(actor->GetBody());
        pos->SetActor(actor);
        pos->SetHeadTr(actor->GetHeadPoint());
        pos->SetRootTr(node);
    }
    AvatarAnimInit();
    // Puts the root at the origin of the entity's own node, whatever position the actor brought
    // along.
    node->SetParent(Transform());
    node->ResetLocal();
    if (const auto scene = FastAvatar(cso).GameObject()) {
        scene->SetSceneObj(node);
        scene->Parent = Transform();
    }
    if (const auto place = cso->GetView<PlaceObjViewComponent>()) place->SetGameObj(node);
    const auto flag = FastAvatar(cso).AvatarStartLoadFlag();
    // Comes last and is not awaited. The born animation moves and scales the root by local values,
    // so the ResetLocal above has to be done before it starts.
    if (flag && flag->WithBornAnim) PlayBornAnim();
}

void AvatarViewComponent::TrackLoad(bool start, bool success, std::string_view remark) const {
    const auto context = cso->GetContext<SpaceIdContext>();
    const auto room = cso->GetParentComp<SpaceIdDataComponent>();
    // The space id of the context wins, then that of the parent room. With neither, the event goes
    // out with an empty id.
    const std::string friendId = context ? context->SpaceId : room ? room->SpaceId() : "";
    try {
        BusinessTrackHelper::CustomPerformanceEvent(
            BusinessTrackHelper::Builder()
                .SetParam("op_name", "spaceLoad")
                .SetParam("remark", remark)
                .SetParam("cp_state", success ? "success" : "fail")
                .SetParam("friend_id", friendId),
            start ? "opcp_spaceLoadCP4" : "opcp_spaceLoadCP5");
    } catch (const std::exception& error) {
        // A checkpoint that cannot be sent must not keep the avatar from showing.
        Log::Warning("The avatar's checkpoint was not sent: {}", error.what());
    }
}

// Gives the actor its colliders and tags each with the user id. The caller must have made sure
// that actor_ and its root exist. Without a head mesh or a body it leaves the actor as it was.
void AvatarViewComponent::RoomUpdateCollider() const {
    const auto head = actor_->GetHead();
    const auto headMesh =
        head ? head->GetComponentInChildren<engine::SkinnedMeshRenderer>() : nullptr;
    if (!headMesh) return;
    const auto body = actor_->GetBody();
    if (!body) return;
    // The body node's own collider gives way to the capsule below, which sits on the skeleton's
    // root bone. If that bone is gone, the capsule goes on the mesh node and only its radius is
    // set.
    if (const auto first = body->GetComponent<engine::Collider>()) first->Destroy();
    if (const auto bodyMesh = body->GetComponentInChildren<engine::SkinnedMeshRenderer>()) {
        if (const auto bone = bodyMesh->rootBone.Lock()) {
            const auto capsule = Ensure<engine::CapsuleCollider>(bone);
            capsule->radius = 0.42f;
            capsule->direction = 0;
            capsule->center = Vector3(0.25f, 0, 0);
            capsule->height = 1.5f;
        } else {
            Ensure<engine::CapsuleCollider>(bodyMesh->GetNode())->radius = 0.42f;
        }
    }
    Ensure<engine::SphereCollider>(headMesh->GetNode())->radius = 0.27f;

    const auto node = actor_->Root();
    // The shapes on the bones follow the skeleton, but a skinned mesh's own node stays at the
    // feet. A box round all that the avatar draws, from its feet to the top of its big head, is
    // what a finger sees, so a tap anywhere on her finds her before what stands behind her.
    std::optional<Bounds> drawn;
    for (const auto& renderer : node->GetComponentsInChildren<engine::Renderer>()) {
        const Bounds own = renderer->WorldBounds();
        // An empty renderer would stretch the box to wherever its node happens to be. For the same
        // reason drawn starts unset: a default box might pull in a point that nothing is drawn at.
        if (own.size == Vector3(0)) continue;
        if (drawn) {
            drawn->Encapsulate(own);
        } else {
            drawn = own;
        }
    }
    if (drawn) {
        Vector3 low(std::numeric_limits<float>::max());
        Vector3 high(std::numeric_limits<float>::lowest());
        const Vector3 min = drawn->Min(), max = drawn->Max();
        // The three bits of corner choose max or min for x, y and z: corner 5 is binary 101, so
        // max.x, min.y, max.z. All eight are needed because the root may be turned against the
        // world axes, and then two opposite corners no longer span the box in local space.
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 world((corner & 1) ? max.x : min.x, (corner & 2) ? max.y : min.y,
                                (corner & 4) ? max.z : min.z);
            const Vector3 local = node->InverseTransformPoint(world);
            low = glm::min(low, local);
            high = glm::max(high, local);
        }
        const auto box = Ensure<engine::BoxCollider>(node);
        // Local corners (-1, 0, -1) and (1, 3, 1) give the center (0, 1.5, 0) and the size (2, 3,
        // 2).
        box->center = (low + high) / 2.0f;
        box->SetSize(high - low);
    }
    const std::string& key = FastAvatar(cso).AvatarUserId()->UserId();
    // Has to follow the creation of all the shapes above, since it tags what it finds. Colliders
    // that the actor brought along are tagged as well.
    for (const auto& collider : node->GetComponentsInChildren<engine::Collider>()) {
        Ensure<BoxGetAvatar>(collider->GetNode())->Init(key);
    }
    node->SetLayer(engine::NameToLayer("Player"));
}

// Must run while actor_ is still set, so Destroy calls it before ReleaseActor.
void AvatarViewComponent::RemoveCollider() const {
    if (!actor_ || actor_->IsDestoryed()) return;
    const auto drop = [](const Ref<engine::Collider>& collider) {
        if (!collider) return;
        // The tag carries this avatar's user id, and the actor goes back to the pool, so the tag
        // has to go along with its collider.
        if (const auto tag = collider->GetNode()->GetComponent<BoxGetAvatar>()) tag->Destroy();
        collider->Destroy();
    };
    if (const auto head = actor_->GetHead()) {
        if (const auto mesh = head->GetComponentInChildren<engine::SkinnedMeshRenderer>()) {
            drop(mesh->GetNode()->GetComponent<engine::SphereCollider>());
        }
    }
    if (const auto body = actor_->GetBody()) {
        const auto mesh = body->GetComponentInChildren<engine::SkinnedMeshRenderer>();
        const auto bone = mesh ? mesh->rootBone.Lock() : nullptr;
        if (bone) drop(bone->GetComponent<engine::CapsuleCollider>());
    }
    if (const auto root = actor_->Root()) drop(root->GetComponent<engine::BoxCollider>());
}

void AvatarViewComponent::AvatarAnimInit() {
    // Fetched before the player is looked at, so the list of playing objects exists even for an
    // actor without a player.
    playingAnimations_ = cso->GetOrAddComp<AvatarPlayingAnimComponent>();
    const auto player = actor_->AvatarAnimPlayer();
    if (!player) return;
    // Drops the hooks of an earlier actor's player before new ones are added.
    playerHooks_.clear();
    playerHooks_.push_back(player->OnRemove().Connect({this, &AvatarViewComponent::DestroyAnim}));
    playerHooks_.push_back(
        player->OnComplete().Connect({this, &AvatarViewComponent::OnAnimComplete}));
}

bool AvatarViewComponent::TryDestroyPlaying(const ::Asset::Animation& animation,
                                            const Ref<engine::Node>& obj) {
    if (!playingAnimations_) return false;
    // The callback takes the actor out of obj, which may be a prop it is seated in. Without that,
    // the actor's root would hang below a node that is due to be destroyed.
    return playingAnimations_->TryDestroyAnim(
        &animation, obj, [this, obj](const std::string&) { LeaveSeatPos(obj); });
}

void AvatarViewComponent::DestroyAnim(const ::Asset::Animation& animation,
                                      const Ref<engine::Node>& obj) {
    if (TryDestroyPlaying(animation, obj)) {
        // Sent only if an object was in fact given up, so other removals cause no unload notice.
        Messenger::Broadcast<float>(MsgType::AssetUnloadEvent, 5);
    }
}

void AvatarViewComponent::OnAnimComplete(const ::Asset::Animation& animation,
                                         const Ref<engine::Node>& obj) {
    TryDestroyPlaying(animation, obj);
    // Falls back to the default posture only when the last listed object has gone. While others
    // still play, they keep the avatar in their pose.
    if (playingAnimations_ && playingAnimations_->Animations.empty()) {
        PlayDefaultPosture(defaultAvatarPostureIndex);
    }
}

void AvatarViewComponent::Play(const std::string& assetId, int animIndex, int version,
                               Ref<engine::Node> obj, const Complete& complete,
                               Options playOptions) {
    const auto* animation = AvatarHelper::TryGetAnimation(assetId, animIndex, 0);
    // These cases count as dropped, not failed: a newer play has begun, or there is no usable
    // actor or asset id. Nothing is loaded for them.
    if (version != version_ || !actor_ || !actor_->Holder() || assetId.empty() ||
        !actor_->GetBody()) {
        return Report(complete, nullptr, nullptr, true);
    }
    const auto result =
        ServiceAssetMgr::Instance()->GetAssetAndConfSync(assetId, -1, BusinessType::Global);
    if (!result || result->Error) {
        // The callback runs before the throw, so a caller that passed one hears of the failure
        // even though the exception skips the rest.
        Report(complete, nullptr, nullptr, false);
        throw Error(kUnavailable);
    }
    // A variant that the catalogue lacks plays nothing; documents may name any.
    if (!animation) return Report(complete, nullptr, nullptr, false);
    // Without an object from the caller, the asset's own instance is made and listed in
    // playingAnimations_, so that it is destroyed later. An object that the caller passed in is
    // not listed here.
    if (!obj) {
        obj = result->GetDefaultInstance();
        if (!obj) return Report(complete, nullptr, nullptr, false);
        SetLayerRecursively(obj, kAnimationObjectLayer);
        obj->SetParent(Transform());
        obj->ResetLocal();
        if (const auto* prop = result->ConfAs<::Asset::Prop>();
            prop && result->AssetType == ::Asset::AssetType_Prop) {
            PlaySeatDefaultAnim(*prop, obj);
            // The actor takes seat 0. PlaySeatDefaultAnim has just started the animations of the
            // other seats.
            if (!prop->seat_list().empty()) SetSeatPos(obj, prop->seat_list(0).seat_name());
        }
        if (!playingAnimations_)
            playingAnimations_ = cso->GetOrAddComp<AvatarPlayingAnimComponent>();
        playingAnimations_->SetValue(animation, obj, assetId, animIndex);
    }
    SetAnimationAssetLOD(obj);
    HideAndPlay(*animation, obj, version, std::move(playOptions));
    Report(complete, animation, obj, true);
}

Task<> AvatarViewComponent::PlayAnimAsync(std::string assetId, int animIndex, Ref<engine::Node> obj,
                                          Complete complete, Options playOptions) {
    // Taken before the wait. If it is 3 here and another play moves version_ to 4 meanwhile, Play
    // sees 3 against 4 and drops this request.
    const int version = version_;
    bool loaded = true;
    try {
        co_await AttachTaskToComp(ServiceAssetMgr::Instance()->GetAssetAndConfAsync(
            assetId, -1, {}, BusinessType::Global));
    } catch (const std::exception&) {
        loaded = false;
    }
    // After the wait the view may be canceled or the entity about to go, so nothing but the
    // callback is touched.
    if (IsCanceled() || cso->Destroying()) co_return Report(complete, nullptr, nullptr, true);
    // A failed load is reported once, and does not go on to be refused again.
    if (!loaded) co_return Report(complete, nullptr, nullptr, false);
    Play(assetId, animIndex, version, std::move(obj), complete, std::move(playOptions));
}

void AvatarViewComponent::PlayMotionAsync(AvatarMotionComponent& motion) {
    try {
        // Its own copy: a play may change the motions, and the shared snapshot with them.
        const auto motions = motion.CacheList();
        for (const auto& [assetId, model] : motions) {
            // Reads version_ anew for each motion, because HideAndPlay raises it: three motions
            // run with 7, 8 and 9. With one value taken before the loop, only the first would
            // play. An asset that cannot be loaded throws and ends the loop, so the motions after
            // it are not started.
            Play(assetId, model.AnimIndex, version_, nullptr, nullptr, model.playOptions);
        }
    } catch (const std::exception& error) {
        Log::Warning("The avatar's motions stopped: {}", error.what());
    }
}

Task<> AvatarViewComponent::PlayDefaultPosture(int index) {
    if (!actor_ || actor_->IsDestoryed()) co_return;
    co_await PlayAnimAsync(defaultAvatarPostureAssetId, index, nullptr, nullptr, nullptr);
}

bool AvatarViewComponent::HideAndPlay(const ::Asset::Animation& animation,
                                      const Ref<engine::Node>& obj, int version,
                                      Options playOptions) {
    // Compares and raises in one step, so the number moves on even when the play is refused.
    if (version != version_++) return false;
    const auto player = actor_ ? actor_->AvatarAnimPlayer() : nullptr;
    if (!animation.slot_id().empty() && actor_) {
        SlotBites hidden = SlotBites::FromString(animation.slot_id());
        if (player) {
            for (const auto* playing : player->GetPlayingAnimtions()) {
                // Slots of animations that go on playing beside the new one stay hidden with its
                // own. Those of a conflicting animation are left out. An animation without slots
                // does not touch the hidden set at all.
                if (playing && !AnimationUtil::IsConflic(animation, *playing)) {
                    hidden |= SlotBites::FromString(playing->slot_id());
                }
            }
        }
        actor_->SetHideSlots(hidden);
    }
    // Without options from the caller the play is muted.
    if (!playOptions) {
        playOptions = New<OrmAnimPlayOptions>();
        playOptions->muted = true;
        playOptions->loopCount = -1;
    }
    if (player) player->Add(animation, obj, playOptions);
    return true;
}

void AvatarViewComponent::PlaySeatDefaultAnim(const ::Asset::Prop& conf,
                                              const Ref<engine::Node>& obj) {
    const auto timelines = obj->FindDeep("Timelines");
    if (!timelines) return;
    // Starts at 1 because seat 0 belongs to the actor. The directors are run directly, not through
    // the actor's player, so neither version_ nor the hidden slots change.
    for (int seat = 1; seat < conf.seat_list_size(); ++seat) {
        for (const auto& entry : conf.seat_list(seat).seat_anim()) {
            const auto* animation =
                AvatarHelper::FindAnimation(entry.animation_id(), conf.common_animation());
            if (!animation) continue;
            for (const auto& step : animation->animation_graph()) {
                const auto child = timelines->Find(step.timeline_name());
                const auto director = child ? child->GetComponent<engine::Director>() : nullptr;
                if (!director) continue;
                // The node is switched on before its director is told to play.
                child->SetActive(true);
                director->Play();
            }
        }
    }
}

void AvatarViewComponent::SetSeatPos(const Ref<engine::Node>& obj,
                                     std::string_view seatName) const {
    const auto node = root();
    const auto seat = obj && node ? obj->FindDeep(seatName) : nullptr;
    // Without the named seat the actor stays where it is, under its present parent.
    if (!seat) return;
    node->SetParent(seat);
    node->ResetLocal();
}

void AvatarViewComponent::LeaveSeatPos(const Ref<engine::Node>& obj) const {
    const auto node = root();
    // An actor that has since moved to another prop is left alone; only one still below obj is
    // brought home.
    if (!obj || !node || !node->IsDescendantOf(obj)) return;
    node->SetParent(Transform());
    node->ResetLocal();
}

void AvatarViewComponent::ResetActorParent() const {
    const auto node = root();
    if (!node) return;
    if (playingAnimations_) {
        for (const auto& entry : playingAnimations_->Animations) {
            // An actor that sits inside an object still playing belongs there, so it is not moved.
            if (entry.target && node->IsDescendantOf(entry.target)) return;
        }
    }
    if (!Transform()) return;
    node->SetParent(Transform());
    node->ResetLocal();
}

void AvatarViewComponent::SetAnimationAssetLOD(const Ref<engine::Node>& obj) {
    obj->ForEachNode([](engine::Node& node) {
        std::string name = node.Name();
        // Makes the test below ignore case: "body_Lod1" is switched off, while "body_LOD0" stays.
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which the bytes of non-ASCII names may have.
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (name.find("LOD1") != std::string::npos) node.SetActive(false);
    });
}

Task<> AvatarViewComponent::PlayBornAnim() {
    // Held weakly across the wait, so the coroutine does not keep alive a root that goes away
    // while the effect loads.
    const Weak<engine::Node> node = root();
    // However the animation ends, its effect goes: the actor's node outlives the view in the
    // avatar pool, and would carry one more effect for each visit cut short.
    const BornEffect owner{co_await EditTemplates::Instantiate(bornPath, node)};
    const Ref<engine::Node>& effect = owner.effect;
    const auto target = node.Lock();
    // Leaving here still destroys the effect, through owner.
    if (!target || IsCanceled()) co_return;
    if (effect) {
        effect->ResetLocal();
        effect->SetLocalScale(Vector3(1));
    }
    target->SetLocalScale(Vector3(0));
    // Join runs a tween beside the current step and Append starts the next one. So the avatar
    // rises by 0.2 while it stretches, drops back to 0 while it squashes, and then settles at
    // scale 1, in three steps of kBornStep.
    const auto sequence = engine::Sequence::Create();
    sequence->Join(engine::TweenLocalMove(target, engine::Axis::Y, 0.2f, kBornStep));
    sequence->Join(engine::TweenScale(target, Vector3(0.9f, 1.1f, 0.9f), kBornStep));
    sequence->Append(engine::TweenLocalMove(target, engine::Axis::Y, 0, kBornStep));
    sequence->Join(engine::TweenScale(target, Vector3(1.1f, 0.9f, 1.1f), kBornStep));
    sequence->Append(engine::TweenScale(target, Vector3(1), kBornStep));
    co_await AttachTaskToComp(sequence->Finished());
    if (IsCanceled()) co_return;
    // Keeps the effect a little beyond the movement; it is destroyed when the coroutine ends and
    // owner goes.
    co_await AttachTaskToComp(engine::Delay(1));
}

// Run from the teardown too, so fetched directly, like the actor's release below.
void AvatarViewComponent::SetComplete(bool complete) const {
    if (const auto flag = cso->GetComp<CreateCompleteComponent>()) flag->SetValue(complete);
}

void AvatarViewComponent::ReleaseActor() {
    // Emptied first, so that a waiting LoadView sees the change and a second call finds nothing to
    // release.
    const auto actor = std::exchange(actor_, nullptr);
    if (!actor) return;
    playerHooks_.clear();
    // Also run from the view's teardown, when the avatar may be gone: fetched directly.
    if (const auto pos = cso->GetComp<AvatarPosInfoComponent>(); pos && pos->GetActor() == actor) {
        pos->SetActor(nullptr);
    }
    if (actor->IsDestoryed()) return;
    try {
        // Out of every prop object first, which are about to die.
        if (const auto node = actor->Root(); node && Transform()) node->SetParent(Transform());
        actor->Dispose();
    } catch (const std::exception& error) {
        Log::Warning("The avatar's actor could not go back: {}", error.what());
    }
}

void AvatarViewComponent::Destroy() {
    RemoveCollider();
    ReleaseActor();
    if (playingAnimations_) {
        for (const auto& entry : playingAnimations_->Animations) {
            // Comes after ReleaseActor, which has moved the actor out of its prop. In the other
            // order the borrowed actor could be destroyed along with the prop it sits in.
            if (entry.target) entry.target->Destroy();
        }
        playingAnimations_->Animations.clear();
    }
    SetComplete(false);
    subscriptions_.clear();
}

}  // namespace diorama
