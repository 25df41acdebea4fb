/*
 * Drives a zone's DIY gifts as furniture objects: methods here put a status on an object's status
 * component and read it back to tell wrapped gifts from opened ones. Unopened gifts arrive page by
 * page from the server and take the slots kept in posComp; those without a slot wait in its
 * UnreadGift. A preview is a single object recorded in GiftPreviewObj, and giving it wraps that
 * same object and drops the record. OnStart has to run first, because it makes posComp and
 * connects the handlers for clicks, finished objects and the host's event.
 */
#include "features/zone/gifts/gift_ability.h"

#include "bridge/business_track_helper.h"
#include "bridge/host_names.h"
#include "bridge/http_request.h"
#include "bridge/native_manager.h"
#include "catalog/pavra_schema.pb.h"
#include "engine/platform/clock.h"
#include "engine/platform/platform.h"
#include "entity/entity.h"
#include "features/zone/camera/grid_size_ability.h"
#include "features/zone/components.h"
#include "features/zone/decoration/edit_components.h"
#include "features/zone/loading/zone_faster.h"
#include "features/zone/states/edit_state.h"
#include "features/zone/visit/visit_page.h"
#include "services/assets/asset_handle_pool.h"
#include "services/data/data_center.h"
#include "services/memory/asset_handle_pool_ability.h"
#include "services/root/my_app.h"
#include "space/camera/space_camera_abilities.h"
#include "space/document/element_components.h"
#include "space/document/placement_components.h"
#include "space/document/space_contexts.h"
#include "space/elements/cso_faster.h"
#include "space/elements/cso_furniture_helper.h"
#include "space/elements/furniture_builder.h"
#include "space/elements/furniture_move_tween_options.h"
#include "space/elements/gift_components.h"
#include "space/elements/prop_conf_component.h"
#include "space/elements/space_furniture_ability.h"
#include "space/elements/zone_gift_components.h"
#include "space/grid/space_grid_ability.h"
#include "space/grid/world_grid_ability.h"

namespace diorama {
namespace {

/// A load asks for at most this many pages.
constexpr int kMaxRequests = 10;
// The LastID of a reply with no further page behind it. RequestGiftData stores it in LastRequstId,
// where the loading loop finds it and stops.
constexpr int kLastPage = -1;
/// The cells of a room of one block along each side.
constexpr int kOneBlock = 16;
/// World units above a previewed gift outside the room that the camera looks at.
constexpr float kPreviewFocusHeight = 1.2f;

// Creates the status component when there is none, so the result is used unchecked. Code that only
// reads a status goes through FastFurniture and handles null, which keeps plain furniture free of
// the component.
Ref<PersonalZoneFurnitureGiftStatusDataComponent> StatusOf(const Ref<CObject>& fur) {
    return fur->GetOrAddComp<PersonalZoneFurnitureGiftStatusDataComponent>();
}

// Immediately is written before the status, so that whatever reacts to Package already finds
// whether to play the shrinking or skip it.
void Wrap(const Ref<CObject>& fur, bool immediately) {
    const auto status = StatusOf(fur);
    status->Immediately = immediately;
    status->SetToStatus(GiftStatus::Package);
}

// Empty for furniture without a gift id; OpenGift by id takes an empty id as nothing to open.
std::string GiftIdOf(const Ref<CObject>& fur) {
    const auto gift = FastFurniture(fur).GiftId();
    return gift ? gift->GiftID() : std::string();
}

std::string ObjectIdOf(const Ref<CObject>& fur) {
    const auto id = FastFurniture(fur).ObjectId();
    return id ? id->ObjId() : std::string();
}

}  // namespace

void PersonalZoneGiftAbility::OnStart() {
    posComp = cso->GetOrAddComp<PersonalZoneDIYGiftDataComponent>();
    posComp->Init();
    // This event is not held in subscriptions_, so OnRemove has to take it off separately, with
    // the same name and method.
    NativeManager::AddNativeEvent(toEditGiftEvent, {this, &PersonalZoneGiftAbility::OnPutDown});
    subscriptions_.push_back(cso->GetCollection<CreateCompleteComponent>()->OnDirty.Connect(
        {this, &PersonalZoneGiftAbility::OnCreateComplete}));
    subscriptions_.push_back(
        cso->GetCollection<PersonalZoneFurnitureGiftClickOpenComponent>()->OnDirty.Connect(
            {this, &PersonalZoneGiftAbility::OnClickOpen}));
}

void PersonalZoneGiftAbility::OnRemove() {
    NativeManager::RemoveNativeEvent(toEditGiftEvent, {this, &PersonalZoneGiftAbility::OnPutDown});
    subscriptions_.clear();
}

// Rooms already being destroyed are passed over. The result can be null, and each caller checks
// for it.
Ref<CObject> PersonalZoneGiftAbility::Room() const {
    for (const auto& room : cso->GetCollection<SpaceIdDataComponent>()->ObjectList()) {
        if (!room->Destroying()) return room;
    }
    return nullptr;
}

// Loading the unopened gifts

void PersonalZoneGiftAbility::LoadGifts(bool firstPage) {
    LoadGiftsRoutine(firstPage);
}

// Asks for pages until gifts are left waiting, the last page has come or the limit is reached.
// Only these endings get to ReportExposure; a failed request, a zone going away or decorating
// returns early and reports nothing.
Task<> PersonalZoneGiftAbility::LoadGiftsRoutine(bool firstPage) {
    if (!posComp) co_return;
    // The gifts waiting for a box are kept until the first page has come to take their place.
    std::vector<GiftData> waiting;
    if (firstPage) {
        posComp->LastRequstId = 0;
        for (auto& [id, gift] : posComp->UnreadGift) waiting.push_back(std::move(gift));
        posComp->UnreadGift.clear();
    }
    FitSlotsBesideRooms();
    for (int requests = 0;;) {
        // The zone can go away or enter decorating during this wait, so both are tested again
        // before any object is made.
        auto page = co_await AttachTaskToComp(RequestGiftData());
        if (IsCanceled() || cso->Destroying()) co_return;
        if (!page) {
            // Nothing came to take their place: they are boxed again, in the order in which the
            // page gave them, or wait on while decorating.
            if (cso->IsInState<PersonalZoneEditState>()) {
                posComp->AddUnreadGift(waiting);
            } else if (!waiting.empty()) {
                PlaceGifts(waiting);
            }
            co_return;
        }
        waiting.clear();
        if (cso->IsInState<PersonalZoneEditState>()) co_return;
        PlaceGifts(*page);
        // Gifts left in UnreadGift are taken as the sign that the slots are full: a further page
        // could only lengthen the queue.
        if (!posComp->UnreadGift.empty() || posComp->LastRequstId == kLastPage) break;
        // Counted after the page has been placed: the tenth page raises requests to 10, is still
        // boxed, and ends the loop.
        if (++requests >= kMaxRequests) break;
    }
    ReportExposure();
}

// An empty list is a page without gifts, while no value means failure and makes the caller bring
// back the earlier gifts. LastRequstId moves on only after a readable reply, so a later load
// without firstPage repeats the page that failed.
Task<std::optional<std::vector<GiftData>>> PersonalZoneGiftAbility::RequestGiftData() {
    const auto spaceId = cso->GetContext<SpaceIdContext>();
    const auto reply = co_await HttpRequest::HttpGetRequest(
        Diy_Gift_List, Json{{"target_userid", spaceId ? spaceId->SpaceId : ""},
                            {"last_id", posComp->LastRequstId}});
    if (cso->Destroying()) co_return std::nullopt;
    auto page = reply->TryResultAs<GiftDiyDatas>();
    if (!page) {
        const RemoteError& error = reply->Error();
        Log::Warning("the unopened gifts could not be loaded: {}",
                     reply->IsValid() ? "the reply is no list of gifts"
                                      : fmt::format("{} {}", error.code, error.msg));
        co_return std::nullopt;
    }
    posComp->LastRequstId = page->LastID;
    co_return std::move(page->DiyListDatas);
}

// Both sides have to reach 16 before the slots move: bounds of 32 by 12 leave them alone, while 32
// by 32 are passed to FitBeside.
void PersonalZoneGiftAbility::FitSlotsBesideRooms() const {
    const auto rooms = cso->GetCollection<SpaceGridDataComponent>()->ObjectList();
    const auto [min, max] = PersonalZoneGridSizeAbility::CameraBounds(rooms);
    // Rooms of one block keep the cells as they are; without a grid there is nothing to fit.
    if (max.x < kOneBlock || max.z < kOneBlock) return;
    // The height counts as at least 1, so that a height of 0 cannot divide by zero. A screen of
    // 1920 by 1080 gives about 1.78.
    const auto& screen = engine::Platform::Get().screen;
    posComp->FitBeside(
        max.x, max.z,
        static_cast<float>(screen.width) / static_cast<float>(std::max(screen.height, 1)));
}

// With entries A, B, C and one free slot, C is boxed, B finds no slot and ends the loop, erase_if
// takes C out, and A and B go to UnreadGift in their old order.
void PersonalZoneGiftAbility::PlaceGifts(std::vector<GiftData>& page) {
    const auto world = FastPersonalZone(cso).WorldGridAbility();
    for (auto entry = page.rbegin(); entry != page.rend();) {
        const std::string giftId = entry->GiftID.value_or("");
        // A gift that already has an object under the zone needs no slot, so this test comes
        // before the one for a free box. Its entry is erased after the loop.
        if (!giftId.empty() && cso->GetChildByKey<GiftIdComponent>(giftId)) {
            ++entry;
            continue;
        }
        if (!posComp->HasEmptyBox()) break;
        const auto fur = world ? CSOFurnitureHelper::CreateFurniture<FurnitureBuilder>(
                                     entry->AssetID.value_or(""), cso, *world, true, true, false)
                               : nullptr;
        // Erasing while walking backwards needs care with the iterators. In A, B, C with entry at
        // B, std::next(entry).base() points at B itself; erase returns the position of C, and the
        // reverse iterator made from it reads A, the next one to handle.
        if (!fur) {
            // No catalogue row, or no room for it: the gift is dropped, not kept waiting.
            entry = std::make_reverse_iterator(page.erase(std::next(entry).base()));
            continue;
        }
        posComp->AddBoxGrid(fur);
        // AddBoxGrid's result does not name the slot it took, so the slot is found again by its
        // object to learn the cell.
        for (const auto& slot : posComp->GiftBoxList) {
            if (slot.box != fur) continue;
            fur->GetOrAddComp<WorldPlacementComponent>()->SetPos(slot.cell);
        }
        fur->GetOrAddComp<SizeComponent>()->SetSize(posComp->BoxSize);
        Wrap(fur, true);
        fur->GetOrAddComp<OwnerUidComponent>()->SetUserId(entry->FromUserid.value_or(""));
        // From here on the gift can be found by its id, which the duplicate test above and the
        // erase_if below both depend on.
        if (!giftId.empty()) fur->AddComp<GiftIdComponent>(giftId);
        ++entry;
    }
    std::erase_if(page, [&](const GiftData& gift) {
        return gift.GiftID && cso->GetChildByKey<GiftIdComponent>(*gift.GiftID);
    });
    posComp->AddUnreadGift(page);
}

void PersonalZoneGiftAbility::ReportExposure() const {
    const auto preview = FastPersonalZone(cso).PersonalZonePreviewUIAbility();
    if (!preview) return;
    const auto [unopened, placed] = GetGiftCount();
    Json remark = {{"unopened", unopened}, {"placed", placed}};
    // The memory figures are added only when the app has the pool ability; the gift counts are
    // sent either way.
    if (const auto pool = MyApp::GetAbility<AssetHandlePoolAbility>()) {
        remark["ahp_enable"] = AssetHandlePool::Get().Enable ? "1" : "0";
        remark["total_memory"] = pool->TotalMemory;
        remark["used_memory"] = pool->UsedMMemory;
        remark["valid_check"] = pool->MemValid ? "1" : "0";
        remark["duration"] = JsonFloat(engine::Time::RealSinceStart());
    }
    preview->ExposePage(remark);
}

// Two wrapped gifts and one opened in the room, with three slots filled beside it, give unopened 5
// and placed 1. A gift in the room without a status component counts as placed, and gifts waiting
// in UnreadGift are not counted.
GiftCount PersonalZoneGiftAbility::GetGiftCount() const {
    GiftCount count;
    if (const auto room = Room()) {
        for (const auto& gift : room->GetCollection<GiftIdComponent>()->ObjectList()) {
            if (gift->Destroying()) continue;
            const auto status = FastFurniture(gift).PersonalZoneFurnitureGiftStatusData();
            if (status && status->CurrentStatus() == GiftStatus::Package) {
                ++count.unopened;
            } else {
                ++count.placed;
            }
        }
    }
    if (posComp) {
        for (const auto& slot : posComp->GiftBoxList) count.unopened += slot.box ? 1 : 0;
    }
    return count;
}

// The loop runs over a copy of the slots, since the list itself changes underneath it. Gifts
// waiting in UnreadGift are left as they are.
void PersonalZoneGiftAbility::ClearOutBoxGifts() {
    if (!posComp) return;
    // Each destruction empties its slot as it goes.
    const auto slots = posComp->GiftBoxList;
    for (const auto& slot : slots) {
        if (slot.box) slot.box->Destroy();
    }
}

// The preview of a gift about to be given

void PersonalZoneGiftAbility::GiftPreview(std::string assetId, bool isOut, bool withTween) {
    if (!posComp) return;
    // The same asset keeps its preview even when isOut or withTween differ from the earlier call;
    // ClearPreview has to come first to force a new one.
    if (const auto& preview = posComp->GiftPreviewObj) {
        const auto asset = preview->GetComp<AssetIdComponent>();
        if (asset && asset->AssetId() == assetId) return;
    }
    // The old preview gives up its grid cells before the new one is fitted. If no new object can
    // be made after this, the zone is left without a preview.
    ClearPreview();
    Ref<CObject> fur;
    const auto room = Room();
    if (!isOut && room) {
        if (const auto grid = room->GetAbility<SpaceGridAbility>()) {
            fur = CSOFurnitureHelper::CreateFurniture<FurnitureBuilder>(assetId, room, *grid, false,
                                                                        false, false);
            if (fur) grid->GetSpace(fur)->Add(fur);
        }
    }
    // Reached when the caller wants it outside, when there is no room or grid, and when the object
    // could not be made in the room.
    if (!fur) {
        const auto world = FastPersonalZone(cso).WorldGridAbility();
        if (!world) return;
        fur = CSOFurnitureHelper::CreateFurniture<FurnitureBuilder>(assetId, cso, *world, true,
                                                                    true, false);
        if (!fur) return;
        PlaceAtPreviewSpot(fur);
    }
    // OnCreateComplete compares against this record; an object not recorded by the time it reports
    // would not get the camera's focus.
    posComp->SetPreview(fur);
    StatusOf(fur)->SetToStatus(GiftStatus::Preview);
    if (withTween) {
        const auto move = fur->GetOrAddComp<FurnitureMoveTweenOptions>();
        move->SetTweenType(FurnitureMoveTweenType::GiftPreview);
        move->SetWithTween(true);
    }
}

void PersonalZoneGiftAbility::PlaceAtPreviewSpot(const Ref<CObject>& fur) const {
    const Vector3Int size = FastFurniture(fur).Size()->size();
    const Vector3Int& anchor = posComp->GiftPreviewPos;
    // Halves truncate toward zero.
    Vector3Int position = anchor;
    // The offset goes along the shorter side and is the difference of two separately truncated
    // halves. For x 3 and z 6 it is 3 - 1 = 2, whereas (6 - 3) / 2 would give 1; equal sides give
    // 0.
    if (size.x <= size.z) {
        position.x += size.z / 2 - size.x / 2;
    } else {
        position.z += size.x / 2 - size.z / 2;
    }
    const auto conf = FastFurniture(fur).PropConf();
    // Furniture is raised by half its height, so a height of 3 adds 1, except where its
    // configuration gives YDirection. Missing configuration counts as needing the raise.
    if (!conf || !conf->Conf() || conf->GetDirection() != ::Asset::YDirection) {
        position.y += size.y / 2;
    }
    fur->GetOrAddComp<WorldPlacementComponent>()->SetPlacement(
        {position, FaceDirection::FaceY, ObjRotation::Zero});
}

void PersonalZoneGiftAbility::ClearPreview() {
    if (!posComp) return;
    // Held by value, so the object stays reachable until the record is cleared at the end.
    const Ref<CObject> preview = posComp->GiftPreviewObj;
    if (!preview) return;
    // This component marks a preview standing in the room, the one kind that GiftPreview added to
    // a grid space. It has to leave that space before it is destroyed.
    if (preview->HasComp<SpacePlacementComponent>()) {
        if (const auto room = Room()) {
            if (const auto grid = room->GetAbility<SpaceGridAbility>()) {
                grid->GetSpace(preview)->Remove(preview);
            }
        }
    }
    preview->Destroy();
    posComp->ClearPreview();
}

// Giving and wrapping

void PersonalZoneGiftAbility::GiftSend() {
    if (!posComp) return;
    // A reference of its own, because each branch below clears GiftPreviewObj and WatchWrapped
    // still needs the object afterwards.
    Ref<CObject> fur = posComp->GiftPreviewObj;
    if (!fur) return;
    if (fur->HasComp<SpacePlacementComponent>()) {
        GiftAddInSpace(fur);
    } else if (posComp->HasEmptyBox()) {
        GiftAddOutBox(fur);
    } else {
        Wrap(fur, false);
        // This drops only the record. The ability's own ClearPreview would destroy the gift that
        // has just been given.
        posComp->ClearPreview();
    }
    WatchWrapped(fur);
}

void PersonalZoneGiftAbility::WatchWrapped(const Ref<CObject>& fur) {
    using Listener = Delegate<void(GiftStatus)>;
    // The listener is stored in the gift's own status component, so a strong reference here would
    // make the gift keep itself alive.
    const Weak<CObject> gift = fur;
    // The listener takes itself off once the gift is wrapped, from inside its own call; it knows
    // itself by an identity that keeps nothing of it alive.
    auto self = std::make_shared<Listener>();
    const Listener listener(this, [this, gift, self](GiftStatus reached) {
        if (reached != GiftStatus::Package) return;
        if (const auto ui = FastPersonalZone(cso).PersonalZoneGiftUIData()) ui->SetSended();
        const auto wrapped = gift.Lock();
        if (!wrapped || wrapped->Destroyed()) return;
        if (const auto status = FastFurniture(wrapped).PersonalZoneFurnitureGiftStatusData()) {
            // Taken off after the first Package, so that a later change of status does not mark
            // the gift as sent again.
            status->StatusChangeEndCallback.Remove(*self);
        }
    });
    *self = listener.Identity();
    StatusOf(fur)->StatusChangeEndCallback += listener;
}

Ref<CObject> PersonalZoneGiftAbility::GiftAddInSpace(Ref<CObject> fur) {
    if (!fur && posComp) fur = posComp->GiftPreviewObj;
    if (!fur) return nullptr;
    Wrap(fur, false);
    if (posComp) posComp->ClearPreview();
    return fur;
}

// Null means there was nothing to wrap. A returned object may already be destroyed if no slot was
// free, which is why GiftSend asks HasEmptyBox before coming here.
Ref<CObject> PersonalZoneGiftAbility::GiftAddOutBox(Ref<CObject> fur) {
    if (!posComp) return nullptr;
    if (!fur) fur = posComp->GiftPreviewObj;
    if (!fur) return nullptr;
    posComp->ClearPreview();
    if (posComp->AddBoxGrid(fur)) {
        Wrap(fur, false);
    } else {
        fur->Destroy();
    }
    return fur;
}

void PersonalZoneGiftAbility::EffectGiftPreview(std::string assetId) {
    cso->GetOrAddComp<PersonalZoneGiftEffectDataComponent>()->SetPreviewAssetID(std::move(assetId));
}

void PersonalZoneGiftAbility::EffectGiftSend(std::string assetId) {
    cso->GetOrAddComp<PersonalZoneGiftEffectDataComponent>()->SetSendEffectGiftID(
        std::move(assetId));
}

// Opening

void PersonalZoneGiftAbility::OpenGift(const Ref<CObject>& fur) {
    if (!fur) return;
    const std::string giftId = GiftIdOf(fur);
    RequestOpenGift(giftId);
    // Otherwise the opened gift would stay among those that a failed first-page load hands back to
    // PlaceGifts.
    if (posComp) posComp->RemoveUnreadGift(giftId);
    const auto status = StatusOf(fur);
    status->SetToStatus(GiftStatus::Opening);
    status->ShowConfirm = true;
}

void PersonalZoneGiftAbility::OpenGift(std::string_view giftId) {
    OpenGift(giftId.empty() ? nullptr : cso->GetChildByKey<GiftIdComponent>(giftId));
}

void PersonalZoneGiftAbility::RequestOpenGift(std::string giftId) const {
    // The reply is not used: the gift stays open here whatever the server says.
    HttpRequest::HttpPostRequest(Open_Diy_Gift, Json{{"gift_id", giftId}});
}

// Around decorating

void PersonalZoneGiftAbility::RemoveAllPackagedDIYGift() {
    const auto room = Room();
    const auto furniture = room ? room->GetAbility<SpaceFurnitureAbility>() : nullptr;
    if (!furniture) return;
    for (const auto& gift :
         cso->GetCollection<ObjectIdComponent, GiftIdComponent>()->ObjectList()) {
        if (gift->Destroying()) continue;
        const auto status = FastFurniture(gift).PersonalZoneFurnitureGiftStatusData();
        // Gifts that are opening or already open stay in the room as ordinary furniture.
        if (status && status->CurrentStatus() == GiftStatus::Package) {
            furniture->FurnitureRemove(ObjectIdOf(gift));
        }
    }
}

void PersonalZoneGiftAbility::RecoverDIYGift(const Ref<ZoneSpaceModel>& spaceModel) {
    const auto room = Room();
    const auto furniture = room ? room->GetAbility<SpaceFurnitureAbility>() : nullptr;
    const auto grid = room ? room->GetAbility<SpaceGridAbility>() : nullptr;
    if (!spaceModel || !furniture || !grid) return;
    for (const auto& model : spaceModel->FurnitureList) {
        if (!model || !model->GiftId || model->GiftId->empty() || model->Unpacked == 1) continue;
        // Either id being present is enough to skip the model, so a second call adds no
        // duplicates.
        if (cso->GetChildByKey<GiftIdComponent>(*model->GiftId) ||
            cso->GetChildByKey<ObjectIdComponent>(model->ObjectId())) {
            continue;
        }
        const auto fur = furniture->LoadFurniture<FurnitureBuilder>(model, false);
        // An object that its grid space does not hold after loading has no place in the room, so
        // it is destroyed instead of being left loose.
        if (fur && !grid->GetSpace(fur)->Have(model->ObjectId())) fur->Destroy();
    }
}

// Notices

void PersonalZoneGiftAbility::OnPutDown(const Json& body) {
    const Json& giftId = Member(body, "giftId");
    // A missing or non-string id becomes empty, replacing the one from an earlier event. It is set
    // before enterEditState, so that it is there once the flag is seen.
    FastPersonalZone(cso).PersonalZoneEditParam()->TopGiftId =
        giftId.is_string() ? giftId.get<std::string>() : "";
    FastPersonalZone(cso).PersonalZoneStateFlagData()->enterEditState = true;
}

void PersonalZoneGiftAbility::OnClickOpen(const Ref<CObject>& obj,
                                          const Ref<CSODirtyComponent<>>& component) {
    const auto click = component.Cast<PersonalZoneFurnitureGiftClickOpenComponent>();
    if (!click || !click->Click()) return;
    const auto spaceId = cso->GetContext<SpaceIdContext>();
    // The zone's id is compared with the current user, so clicks in someone else's zone open
    // nothing.
    if (!spaceId || !DataCenter::Instance()->IsMe(spaceId->SpaceId)) return;
    // The temporary string lives until the call returns, which is enough for the view. An object
    // without a gift id gives an empty view, and nothing opens.
    OpenGift(std::string_view(GiftIdOf(obj)));
}

void PersonalZoneGiftAbility::OnCreateComplete(const Ref<CObject>& obj,
                                               const Ref<CSODirtyComponent<>>&) {
    // Only a preview beside the room moves the camera; one standing in the room has a
    // SpacePlacementComponent and is left out.
    if (!posComp || obj != posComp->GiftPreviewObj || obj->HasComp<SpacePlacementComponent>()) {
        return;
    }
    if (const auto focus = FastPersonalZone(cso).SpaceCameraFocusAbility()) {
        focus->FocusFurnitureEntity(ObjectIdOf(obj), kPreviewFocusHeight, false);
    }
}

}  // namespace diorama
