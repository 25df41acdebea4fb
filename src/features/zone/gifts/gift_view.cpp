/*
 * Plays what the zone's gift data asks for: status changes of DIY gifts and sends of effect gifts.
 * A status change runs through ChangeStatus into Wrap or Open, which share the box slots of
 * PersonalZoneDIYGiftDataComponent and the flight to the owner. A sent effect is loaded, flown and
 * left to rest, and SendEnd then reports to the same component whose change began it. The routines
 * resume after waits, when the view may be gone or a newer send begun, so they check IsCanceled
 * and the sends_ counter before going on.
 */
#include "features/zone/gifts/gift_view.h"

#include "bridge/business_track_helper.h"
#include "engine/scene/waits.h"
#include "engine/tween/node_tweens.h"
#include "entity/entity.h"
#include "features/zone/decoration/zone_helper.h"
#include "features/zone/gifts/furniture_gift_view.h"
#include "features/zone/gifts/gift_ability.h"
#include "features/zone/loading/zone_faster.h"
#include "features/zone/posing/indicate_panel.h"
#include "features/zone/states/check_state_ability.h"
#include "features/zone/visit/visit_page.h"
#include "kit/timer_utility.h"
#include "services/data/data_center.h"
#include "space/document/element_components.h"
#include "space/document/placement_components.h"
#include "space/document/space_contexts.h"
#include "space/elements/cso_faster.h"
#include "space/elements/furniture_move_tween_options.h"
#include "space/elements/furniture_view.h"
#include "space/elements/gift_components.h"
#include "space/elements/zone_gift_components.h"
#include "space/interaction/avatar_components.h"
#include "space/interaction/avatar_faster.h"
#include "space/interaction/avatar_helper.h"

namespace diorama {
namespace {

/// Slots 0 to 2 are one row, and 3 to 6 the other.
constexpr int kFirstRowEnd = 2;
constexpr int kSecondRowEnd = 6;
/// Where a gift appears before it is placed, in world-grid cells, less half its size.
constexpr Vector3Int kBeforePreviewCell{18, 8, 18};

// An object without an id component yields an empty string, so callers can pass the result on
// without a check.
std::string ObjectIdOf(const Ref<CObject>& obj) {
    const auto id = obj->GetComp<ObjectIdComponent>();
    return id ? id->ObjId() : std::string();
}

// Null stands for a gift whose view is not there; SendGiftToHostAvatar takes that as a gift
// without a model.
Ref<engine::Node> FurnitureRootOf(const Ref<CObject>& obj) {
    const auto view = obj->GetView<FurnitureViewComponent>();
    return view ? view->Root() : nullptr;
}

/// Stands the box in a slot's cell, at the slots' box size.
void StandIn(const Ref<CObject>& box, const Vector3Int& cell, const Vector3Int& size) {
    // Both components are added on demand, so a gift that had no size or world placement yet can
    // be stood in a slot too.
    box->GetOrAddComp<SizeComponent>()->SetSize(size);
    box->GetOrAddComp<WorldPlacementComponent>()->SetPos(cell);
}

}  // namespace

void PersonalZoneGiftView::OnStart() {
    // One subscription on the collection serves the zone's gifts; the handler is told which object
    // changed.
    subscriptions_.push_back(
        cso->GetCollection<PersonalZoneFurnitureGiftStatusDataComponent>()->OnDirty.Connect(
            {this, &PersonalZoneGiftView::OnGiftStatusChange}));
    // The component is looked up once, here: if it is absent at this moment, no subscription for
    // effect sends is made.
    if (const auto effect = FastPersonalZone(cso).PersonalZoneGiftEffectData()) {
        subscriptions_.push_back(
            effect->OnDirty.Connect({this, &PersonalZoneGiftView::EffectGiftDataDirty}));
    }
}

void PersonalZoneGiftView::OnRemove() {
    subscriptions_.clear();
    // A load still running resumes with an older number than this and so counts as out of date.
    ++sends_;
    // The flight goes before the effect it moves, and the handle is emptied first so that nothing
    // can kill the same tween twice.
    if (flightTween_) std::exchange(flightTween_, nullptr)->Kill();
    lingerTimer_.Stop();
    DestoryEffectGift();
}

void PersonalZoneGiftView::OnGiftStatusChange(const Ref<CObject>& obj,
                                              const Ref<CSODirtyComponent<>>&) {
    // The task is not awaited, so changes of several gifts can play at the same time.
    ChangeStatus(obj);
}

// The gift is taken by value because the coroutine outlives the caller's reference; its own copy
// keeps the object valid across the waits.
Task<> PersonalZoneGiftView::ChangeStatus(Ref<CObject> obj) {
    const auto status = FastFurniture(obj).PersonalZoneFurnitureGiftStatusData();
    // A change event that leaves target and current status equal has nothing to play. This also
    // stops a repeated event for a status whose animation is already running.
    if (obj->Destroying() || !status || status->ToStatus() == status->CurrentStatus()) co_return;
    const GiftStatus to = status->ToStatus();
    // Written before the animation, so the current status means that the change has begun. The end
    // of a wrapping is told separately, by OnStatusChangeEnd.
    status->SetCurrentStatus(to);
    auto giftView = obj->GetView<PersonalZoneFurnitureGiftView>();
    if (!giftView) giftView = obj->AddView<PersonalZoneFurnitureGiftView>();
    if (const auto indicate = FastPersonalZone(cso).PersonalZoneIndicateUIAbility()) {
        if (to == GiftStatus::Preview || to == GiftStatus::BeforePreview) {
            indicate->ShowPersonalZoneDIYIndicateUI(obj);
        } else {
            indicate->CloseIndicateUI();
        }
    }
    switch (to) {
        case GiftStatus::BeforePreview: {
            // The cell is the gift's lowest corner, so half the size is taken off to centre it: a
            // size of {4, 2, 6} gives {18 - 2, 8 - 1, 18 - 3}, that is {16, 7, 15}.
            const Vector3Int size = obj->GetOrAddComp<SizeComponent>()->size();
            obj->GetOrAddComp<WorldPlacementComponent>()->SetPlacement(
                {kBeforePreviewCell - size / 2, FaceDirection::FaceY, ObjRotation::Zero});
            co_return;
        }
        case GiftStatus::Package: co_await Wrap(obj, giftView, status); co_return;
        case GiftStatus::Opening: co_await Open(obj, giftView, status); co_return;
        default: co_return;
    }
}

// Packs the gift, then takes one of three ways: a gift in the room stays there, one with a box
// slot slides into its row, and one with neither flies to the owner. Subscribers are told last,
// once the movement has had its time.
Task<> PersonalZoneGiftView::Wrap(Ref<CObject> obj, Ref<PersonalZoneFurnitureGiftView> giftView,
                                  Ref<PersonalZoneFurnitureGiftStatusDataComponent> status) {
    // Settled before the wrapping plays, so that a placement changed during the wait does not
    // switch the way halfway through.
    const bool inSpace = obj->HasComp<SpacePlacementComponent>();
    const bool immediately = status->Immediately;
    co_await AttachTaskToComp(giftView->Package(immediately, inSpace));
    if (IsCanceled()) co_return;
    // The flight keeps this value as well: the report comes 0.1 seconds after wrapping in the room
    // or after a flight, and 0.2 seconds after the slide into a box begins.
    float delay = kInSpaceEndDelay;
    if (!inSpace) {
        const auto slots = cso->GetComp<PersonalZoneDIYGiftDataComponent>();
        Ref<CObject> found;
        if (slots && slots->TryFindBox(ObjectIdOf(obj), found)) {
            SendGiftToGridPos(obj, immediately);
            delay = kInBoxEndDelay;
        } else {
            // The flight destroys the gift, and its subscribers go with it; they still hear
            // that it was wrapped.
            const auto ends = status->StatusChangeEndCallback;
            co_await AttachTaskToComp(SendGiftToHostAvatar(FurnitureRootOf(obj), obj));
            if (IsCanceled()) co_return;
            // The check below reads the callback from the component, which this routine's
            // reference keeps alive after the gift is destroyed. When no owner was there to fly
            // to, the gift still stands and its callback is left alone.
            if (obj->Destroying()) status->StatusChangeEndCallback = ends;
            // SupplyGiftRoutine takes whatever stands here for the gift it has just made, so a
            // gift that is done with must not remain.
            if (slots) slots->GiftPreviewObj = nullptr;
        }
    }
    // With no subscriber there is nothing to time, so the delay is skipped too.
    if (!status->HasStatusChangeEndCallback()) co_return;
    if (!status->Immediately) {
        co_await AttachTaskToComp(engine::Delay(delay));
        if (IsCanceled()) co_return;
    }
    status->OnStatusChangeEnd(status->ToStatus());
}

// Unpacks the gift with clicks on the preview held off until the end. A boxed gift also gives up
// its slot, flies to the owner and is destroyed; a gift elsewhere stays where it is.
Task<> PersonalZoneGiftView::Open(Ref<CObject> obj, Ref<PersonalZoneFurnitureGiftView> giftView,
                                  Ref<PersonalZoneFurnitureGiftStatusDataComponent> status) {
    const auto preview = FastPersonalZone(cso).PersonalZonePreviewUIAbility();
    if (preview) preview->IsCanClick = false;
    co_await AttachTaskToComp(giftView->OpenPackage());
    if (IsCanceled()) co_return;
    const auto furniture = FurnitureRootOf(obj);
    if (furniture) furniture->SetActive(true);
    // Copied out now because the flight below destroys the gift, while the detail page still needs
    // the id afterwards.
    const auto giftId = obj->GetComp<GiftIdComponent>();
    const std::string id = giftId ? giftId->GiftID() : std::string();
    const auto slots = cso->GetComp<PersonalZoneDIYGiftDataComponent>();
    Ref<CObject> found;
    if (slots && slots->TryFindBox(ObjectIdOf(obj), found)) {
        OpenTrack(true, id);
        // The slot is freed before the refill is started, which needs a free one. The refill is
        // not awaited: it sets in 0.1 seconds later, while the flight still has well over a second
        // to go.
        slots->RemoveBox(obj);
        SupplyGift();
        co_await AttachTaskToComp(SendGiftToHostAvatar(furniture, obj));
        if (IsCanceled()) co_return;
    } else {
        OpenTrack(false, id);
    }
    // Comes after the flight, so the page does not cover it. The status can still be read here,
    // since this routine holds a reference to it.
    if (status->ShowConfirm) {
        if (const auto check = FastPersonalZone(cso).PersonalZoneCheckStateAbility()) {
            check->TryToOpenGiftDetailPage(id, false, true);
        }
    }
    if (preview) preview->IsCanClick = true;
}

// The loop indexes up to slot 6, so the list must hold seven slots. With slots 0 to 2 full and the
// gift in 0, the box in 1 moves to 0, the one in 2 to 1, and the gift ends in 2. With the gift in
// 4, a box in 5 and slot 6 empty, the two just change places.
void PersonalZoneGiftView::SendGiftToGridPos(const Ref<CObject>& obj, bool immediately) {
    const auto slots = cso->GetComp<PersonalZoneDIYGiftDataComponent>();
    if (!slots) return;
    auto& list = slots->GiftBoxList;
    const auto found = std::ranges::find(list, obj, &GiftBoxSlot::box);
    if (found == list.end()) return;
    auto cur = static_cast<int>(found - list.begin());
    // At once means no sliding and no reordering: the gift stands in the slot it already has.
    if (immediately) {
        StandIn(obj, found->cell, slots->BoxSize);
        return;
    }
    // The run stops at the end of the gift's own row, so a box does not pass from one row to the
    // other.
    const int last = cur <= kFirstRowEnd ? kFirstRowEnd : kSecondRowEnd;
    // The tween option is set before StandIn writes the new cell, so that the move finds it in
    // place.
    const auto slide = [](const Ref<CObject>& box) {
        const auto move = box->GetOrAddComp<FurnitureMoveTweenOptions>();
        move->SetWithTween(true);
        return move;
    };
    // Each box of the run behind it steps back one slot, and the new one goes to the end of it.
    for (; cur + 1 <= last && list[cur + 1].box; ++cur) {
        // Until the next round, or the last line of the method, overwrites it, the slot behind
        // still names this box as well. The list is whole again only when the gift has been
        // written into the final slot.
        const Ref<CObject> next = list[cur + 1].box;
        slide(next);
        StandIn(next, list[cur].cell, slots->BoxSize);
        list[cur].box = next;
    }
    slide(obj)->SetTweenType(FurnitureMoveTweenType::Normal);
    StandIn(obj, list[cur].cell, slots->BoxSize);
    list[cur].box = obj;
}

Task<> PersonalZoneGiftView::SendGiftToHostAvatar(Ref<engine::Node> giftObj, Ref<CObject> obj) {
    const auto spaceId = cso->GetContext<SpaceIdContext>();
    const std::string owner = spaceId ? spaceId->SpaceId : std::string();
    // The space's id serves as its owner's user id too, which is why it is passed for both
    // arguments.
    const auto target = owner.empty() ? nullptr
                                      : cso->GetChildByKey<AvatarUserIdComponent>(
                                            AvatarHelper::RealUid2SpaceUid(owner, owner));
    if (!target) co_return;
    if (!giftObj) {
        // Its model never came: there is nothing to fly.
        obj->Destroy();
        co_return;
    }
    const Vector3 start = giftObj->Position();
    // The middle point lies two units above the start, so the gift rises before it comes down to
    // the head.
    ZoneHelper::BezierMove(giftObj, start, start + Vector3(0, 2, 0), kFlightSeconds, target,
                           nullptr);
    const Weak<CObject> gift = obj;
    // Starts together with the flight but lasts 1.6 seconds against 1.5, so the gift is destroyed
    // just after it arrives and not on the way.
    engine::TweenScale(giftObj, Vector3(kShrunkScale), kShrinkSeconds)
        ->OnComplete({obj, [gift] {
                          if (const auto done = gift.Lock()) done->Destroy();
                      }});
    // Waits for the gift itself to go instead of a fixed time, so it also ends if something else
    // destroys the gift or its model first. The Destroying test matters because this routine's own
    // reference keeps the object from being freed.
    co_await engine::WaitUntil([gift, node = Weak<engine::Node>(giftObj)] {
        const auto alive = gift.Lock();
        return !alive || alive->Destroying() || !node.Lock();
    });
}

void PersonalZoneGiftView::SupplyGift() {
    SupplyGiftRoutine();
}

Task<> PersonalZoneGiftView::SupplyGiftRoutine() {
    co_await AttachTaskToComp(engine::Delay(kSupplyDelay));
    if (IsCanceled()) co_return;
    const auto slots = cso->GetComp<PersonalZoneDIYGiftDataComponent>();
    const auto gifts = FastPersonalZone(cso).PersonalZoneGiftAbility();
    if (!slots || !gifts) co_return;
    // With none waiting there is nothing to box, only more to fetch.
    if (const auto gift = slots->PopUnreadGift()) {
        gifts->GiftPreview(gift->AssetID.value_or(""), true, false);
        if (const Ref<CObject> preview = slots->GiftPreviewObj) {
            // Open reads this id for tracking and the detail page. A gift without one gets no
            // component, and Open then works with an empty id.
            if (gift->GiftID && !gift->GiftID->empty()) {
                preview->AddComp<GiftIdComponent>(*gift->GiftID);
            }
            preview->GetOrAddComp<OwnerUidComponent>()->SetUserId(gift->FromUserid.value_or(""));
        }
        // Follows the id and the owner, so the gift already carries both when it is boxed.
        gifts->GiftAddOutBox(nullptr);
    }
    // Two waiting gifts leave one after the pop and nothing is fetched; a single one empties the
    // queue and more are loaded, unless LastRequstId is -1.
    if (slots->UnreadGift.empty() && slots->LastRequstId != -1) gifts->LoadGifts(false);
}

// Sent effect gifts

void PersonalZoneGiftView::EffectGiftDataDirty(const Ref<CSODirtyComponent<>>& component) {
    const auto effect = component.As<PersonalZoneGiftEffectDataComponent>();
    if (!effect) return;
    // SendEnd is left out of the count because it is the echo of this view's own report.
    if (effect->EffectGiftDirtyType == EffectGiftDirtyType::SEND) {
        SendEffectGift(effect->SendAssetId);
    } else if (effect->EffectGiftDirtyType != EffectGiftDirtyType::SendEnd) {
        // Whatever comes while a send loads drops it; one already playing plays on.
        ++sends_;
    }
}

Task<> PersonalZoneGiftView::SendEffectGift(std::string assetId) {
    // The send before it goes without its own end.
    if (flightTween_) std::exchange(flightTween_, nullptr)->Kill();
    lingerTimer_.Stop();
    lingerTimer_ = {};
    DestoryEffectGift();
    // Numbers this send. If send 1 is still loading when send 2 starts, sends_ is 2 by the time
    // the first load returns, and its effect is dropped without reporting an end.
    const std::uint64_t send = ++sends_;
    auto effect = co_await AttachTaskToComp(LoadEffectGift(std::move(assetId)));
    if (IsCanceled()) {
        // EffectGiftInstance has no destructor that removes its node, so a result that is not kept
        // must be destroyed by hand on each way out.
        effect.Destroy();
        co_return;
    }
    const auto data = FastPersonalZone(cso).PersonalZoneGiftEffectData();
    if (send != sends_ || !data || data->EffectGiftDirtyType != EffectGiftDirtyType::SEND) {
        effect.Destroy();
        co_return;
    }
    effectGiftObj_ = std::move(effect);
    // A failed load still ends the send, since whoever waits for the end of the show would
    // otherwise go on waiting.
    if (!effectGiftObj_) {
        SendEnd();
        co_return;
    }
    Fly(effectGiftObj_.node);
}

Task<EffectGiftInstance> PersonalZoneGiftView::LoadEffectGift(std::string assetId) {
    auto effect = co_await LoadEffectGiftInstance(std::move(assetId), Transform());
    // Added is asked first, so that cso is looked at only while the view is still in place.
    if (!Added() || cso->Destroying()) {
        effect.Destroy();
        co_return EffectGiftInstance{};
    }
    co_return effect;
}

void PersonalZoneGiftView::Fly(const Ref<engine::Node>& target) {
    if (flightTween_) std::exchange(flightTween_, nullptr)->Kill();
    lingerTimer_.Stop();
    lingerTimer_ = {};
    const auto spaceId = cso->GetContext<SpaceIdContext>();
    const std::string owner = spaceId ? spaceId->SpaceId : std::string();
    // The sender is the local user, found by that user's avatar in this space.
    const auto sender = cso->GetChildByKey<AvatarUserIdComponent>(
        AvatarHelper::RealUid2SpaceUid(DataCenter::Instance()->MyUserId, owner));
    const auto senderPos = sender ? sender->GetComp<AvatarPosInfoComponent>() : nullptr;
    // Both parts are needed: the flight shows one and the arrival the other.
    const bool parts = target && target->Find(EffectGiftInstance::kFlyName) &&
                       target->Find(EffectGiftInstance::kIdleName);
    if (!parts || !senderPos) {
        SendEnd();
        // SendEffectGift passes effectGiftObj_.node itself by reference, so target is null after
        // this and must not be used again.
        DestoryEffectGift();
        return;
    }
    effectGiftObj_.ShowIdle(false);
    // Half a unit ahead of the face: a head at (0, 1.6, 0) looking along (0, 0, 1) gives a start
    // of (0, 1.6, 0.5).
    const Vector3 start =
        senderPos->GetHeadPoint() + kEffectStartAhead * senderPos->GetBodyFoward();
    const auto ownerAvatar = owner.empty() ? nullptr
                                           : cso->GetChildByKey<AvatarUserIdComponent>(
                                                 AvatarHelper::RealUid2SpaceUid(owner, owner));
    if (!ownerAvatar) {
        SendEnd();
        DestoryEffectGift();
        return;
    }
    flightTween_ =
        ZoneHelper::BezierMove(target, start, start + Vector3(0, 2, 0), kEffectFlightSeconds,
                               ownerAvatar, {this, &PersonalZoneGiftView::OnArrival});
}

void PersonalZoneGiftView::OnArrival() {
    // The tween has run out, so its handle is dropped before a later send or the removal could
    // kill it.
    flightTween_ = nullptr;
    if (!Added() || cso->Destroying()) {
        DestoryEffectGift();
        return;
    }
    const auto spaceId = cso->GetContext<SpaceIdContext>();
    const std::string owner = spaceId ? spaceId->SpaceId : std::string();
    // Looked up again because the owner may have left during the flight; without a position the
    // effect rests where the flight ended.
    const auto avatar = owner.empty() ? nullptr
                                      : cso->GetChildByKey<AvatarUserIdComponent>(
                                            AvatarHelper::RealUid2SpaceUid(owner, owner));
    const auto pos = avatar ? FastAvatar(avatar).AvatarPosInfo() : nullptr;
    if (const auto& node = effectGiftObj_.node) {
        if (const auto fly = node->Find(EffectGiftInstance::kFlyName)) fly->SetActive(false);
        if (pos) node->SetPosition(pos->GetHeadPoint());
        node->SetLocalEulerAngles(Vector3(0));
        if (const auto idle = node->Find(EffectGiftInstance::kIdleName)) idle->SetActive(true);
    }
    // SendEnd comes last: a new send begun in answer to it finds the effect and the timer already
    // cleared, and nothing runs afterwards that would wipe out its own. From take-off to this end
    // it takes 0.8 + 2.0 = 2.8 seconds.
    lingerTimer_ = TimerUtility::WaitForSeconds(kEffectLingerSeconds, {this, [this] {
                                                                           DestoryEffectGift();
                                                                           lingerTimer_ = {};
                                                                           SendEnd();
                                                                       }});
}

void PersonalZoneGiftView::DestoryEffectGift() {
    effectGiftObj_.Destroy();
}

void PersonalZoneGiftView::SendEnd() const {
    if (const auto effect = FastPersonalZone(cso).PersonalZoneGiftEffectData()) {
        effect->SetSendGifEnd();
    }
}

void PersonalZoneGiftView::OpenTrack(bool isOutBox, const std::string& giftId) {
    BusinessTrackHelper::Builder builder;
    // Open passes true for a gift that had a box slot, reported as remark 1, and false for one
    // opened elsewhere, reported as 0.
    builder.SetPage("PageMyLounge")
        .SetCard("unpackGift_card")
        .SetParam("product_id", giftId)
        .SetParam("remark", isOutBox ? 1 : 0);
    BusinessTrackHelper::ClickWidget(builder);
}

}  // namespace diorama
