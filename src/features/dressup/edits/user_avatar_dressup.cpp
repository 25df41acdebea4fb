/*
 * Runs the avatar editor: it builds the avatar, applies the cards the page sends, tells the page
 * what is worn, and saves the result. A card goes from SetDressup to ChangeSuit or ChangeCloth,
 * which show it as loading and give the avatar a Token with its id; the tokens come back through
 * ActorChangeDressUpCallback, which ends the loading and sends the worn list. Destory can run
 * while a task waits, so a task that needs the avatar again checks IsGone first.
 */
#include "features/dressup/edits/user_avatar_dressup.h"

#include "avatar/model/actor.h"
#include "avatar/model/actor_pool.h"
#include "avatar/model/actor_tools.h"
#include "base/numbers.h"
#include "bridge/http_request.h"
#include "bridge/native_manager.h"
#include "bridge/service_params.h"
#include "catalog/schema.pb.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/waits.h"
#include "features/dressup/camera/scale_helper.h"
#include "features/dressup/camera/setting_camera_controller.h"
#include "features/dressup/edits/user_avatar_data.h"
#include "features/dressup/outfits/suit_slots.h"
#include "features/dressup/service/user_avatar_net.h"
#include "features/portraits/poses/snap_actor_ability.h"
#include "features/portraits/poses/snap_actor_helper.h"
#include "features/portraits/service/snap_shot_net_servier_ability.h"
#include "kit/layer_utility.h"
#include "services/cards/avatar_cards.h"
#include "services/data/data_center.h"
#include "services/modules/module_mgr.h"
#include "services/root/my_app.h"
#include "services/shop/business_manager.h"
#include "services/shop/cart_records.h"
#include "services/users/user_info.h"

namespace diorama {
namespace {

using Kind = UICardOrItemType;

/// The scene's stand that the avatar stands on, if the scene has one.
constexpr std::string_view kStandPath = "DressUpStand";
constexpr std::string_view kRoomPath = "Backdrop";
constexpr float kFloorHeight = -1.1f;  // The room's floor, where the scene puts the room.

/// The host sends some members as JSON and some as its text.
Json Unwrapped(const Json& value) {
    // An object passes unchanged, while a text is parsed and throws JsonError when it is not valid
    // JSON.
    if (!value.is_string()) return value;
    return ParseJson(value.get_ref<const std::string&>());
}

/// A whole number, or a text that holds one, as the host sends some; 0 when it is absent or null.
/// Any other value is refused.
int IntegerInText(const Json& params, std::string_view key) {
    const Json& value = Member(params, key);
    if (value.is_null()) return 0;
    // Stays empty for what cannot be used: 7 and "7" both give 7, while "x" and true reach the
    // refusal at the end.
    std::optional<int> number;
    if (value.is_string()) {
        number = ParseNumber<int>(value.get_ref<const std::string&>());
    } else if (value.is_number()) {
        // The exception is swallowed so that a bad number gets the same refusal as a bad text, one
        // that names both accepted forms.
        try {
            number = WholeParam(params, key);
        } catch (const ServiceException&) {
            // Refused below, as any other kind is.
        }
    }
    if (!number) RefuseParam(key, value, "a whole number or its text");
    return *number;
}

/// The card of "assetItem", a record or its text, each field of its own kind.
Ref<DressUpUIItemInfo> CardParam(const Json& params) {
    try {
        const Json card = Unwrapped(Member(params, "assetItem"));
        // An empty object is refused here as well, since it would otherwise be read as a card
        // without an id.
        if (!card.is_object() || card.empty()) base::detail::ThrowUnexpected(card, "a card");
        Ref<DressUpUIItemInfo> read;
        ReadJson(card, read);
        // Sets what was sent beside the card as it was read, written back to JSON.
        RefuseOtherKinds(card, ToJson(read));
        return read;
    } catch (const JsonError& error) {
        RefuseParam(error.Within("assetItem"));
    }
}

Json ResultObject(const AsyncService& call) {
    Json result = call.Result();
    // A reply that is neither an object nor the text of one becomes an empty object, so
    // SaveDressup can add its picture paths by key whatever the server sent.
    if (result.is_string()) result = TryParseJson(call.ToResultString()).value_or(Json());
    return result.is_object() ? result : Json::object();
}

template <class T>
std::optional<T> ReadRefusal(const RemoteError& error) {
    // The refusal may be JSON or its text. One that cannot be read gives none, and RequestFailed
    // then opens no purchase.
    try {
        return FromJson<T>(error.result.is_string() ? Unwrapped(error.result) : error.result);
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

bool Has(const Json& object, std::string_view key) {
    return object.is_object() && object.contains(key);
}

Ref<asset_user_info> OwnRecord() {
    const auto center = DataCenter::Instance();
    return center->GetUserInfo(center->MyUserId);
}

}  // namespace

Ref<UserAvatarDressup> UserAvatarDressup::Create() {
    const auto dressup = New<UserAvatarDressup>();
    dressup->Build();
    return dressup;
}

void UserAvatarDressup::Build() {
    // One failing step skips all the later ones, yet Create still returns the object. The members
    // that were not reached stay unset, which is why Destory tests them before use.
    try {
        Ref<asset_user_info> record = OwnRecord();
        if (!record) {
            // Without a record of the user the scene still shows an avatar, in the default look.
            record = asset_user_info::CreateDefaultInfo();
            record->EnsureDressData();
        }
        // Comes before the rest because the data, the touch component and the change callback are
        // all attached to this avatar.
        actor_ = ActorPool::Instance()->GetActor(record, BusinessType::UserAvatar);
        userAvatarNet_ = New<UserAvatarNet>(Ref(this));
        userAvatarData_ = New<UserAvatarData>(actor_, record);
        scaleHelper_ = actor_->Root()->AddComponent<ScaleHelper>();
        LayerUtility::SetLayer(actor_->Root(), LayerUtility::DefaultLayer());
        // The view exists only once the component has been enabled, so it may be null here.
        if (DressUpCameraController* view = scaleHelper_->CameraController()) {
            view->SetStand(engine::FindNode(kStandPath));
            view->SetRoom(engine::FindNode(kRoomPath), kFloorHeight);
        }
        cameraController_ = New<UserAvatarSettingCameraController>();
        // Init precedes Enable so that the helper is already in place when the first message
        // arrives.
        cameraController_->Init(scaleHelper_);
        cameraController_->Enable();
        dressupChanged_ =
            actor_->DressupChanged.Connect({this, &UserAvatarDressup::ActorChangeDressUpCallback});
        // The slots a suit may fill: ChangeSuit empties them before it dresses the avatar, and
        // OffSuitSlots tests saved outfits against them.
        suitSlotBites_ = SuitSlots::InitSuitSlotBites();
    } catch (const std::exception& error) {
        Log::Warning("换装场景未能全部建成: {}", error.what());
    }
}

void UserAvatarDressup::Destory() {
    // The connection goes first, so that nothing the avatar raises while it is disposed of comes
    // back to the page.
    dressupChanged_ = {};
    // The member is emptied before Dispose runs, so a second call finds no avatar and does not
    // dispose of it twice.
    if (const Ref<Actor> actor = std::exchange(actor_, nullptr)) actor->Dispose();
    if (userAvatarData_) userAvatarData_->Detach();
    if (userAvatarNet_) userAvatarNet_->Dispose();
    if (cameraController_) cameraController_->Disable();
    scaleHelper_ = nullptr;
}

// The host page informed

void UserAvatarDressup::SendLoading(const std::string& cardId, bool isShow) const {
    // With no current module there is no page to tell, and the message is dropped.
    const auto module = ModuleMgr::Instance()->CurrentModule();
    if (!module) return;
    module->SendUIMessage(UILoadingStatus,
                          {{"isShow", isShow}, {"item_id", cardId}, {"card_id", cardId}});
}

void UserAvatarDressup::NoticeDressupToNative() const {
    const auto module = ModuleMgr::Instance()->CurrentModule();
    // The data object outlives the avatar but throws once detached, so callers must make sure the
    // avatar is still there.
    if (!module || !userAvatarData_) return;
    module->SendUIMessage(UIDressupCallback, ToJson(userAvatarData_->GetNoticeDressupData()));
}

void UserAvatarDressup::ActorChangeDressUpCallback(const std::vector<Any>& tokens) {
    bool handled = false;
    for (const Any& entry : tokens) {
        const auto token = entry.TryGet<Token>();
        // The list can hold values of any type; reading stops at the first that is not a Token,
        // and those after it are ignored.
        if (!token) break;
        SendLoading(token->cardId, false);
        handled = true;
    }
    // Sent once after the loop: two tokens end the loading of two cards but send a single worn
    // list. An empty list sends nothing.
    if (handled) NoticeDressupToNative();
}

Task<> UserAvatarDressup::InitNative(Ref<ServiceResult> result) {
    if (IsGone()) throw Error("the dress-up avatar is gone");
    const Ref<ICallbackWait> wait = actor_->Wait();
    wait->AddCompleted({this, &UserAvatarDressup::WaitCompleted});
    // The lambda holds its own reference to the wait, which therefore outlives the controller if
    // the page closes meanwhile.
    co_await engine::WaitUntil([wait] { return wait->IsDone(); });
    // The result is left without a value when the avatar went away during the wait.
    if (IsGone()) co_return;
    result->Value = ToJson(userAvatarData_->GetNoticeDressupData());
}

void UserAvatarDressup::WaitCompleted() {
    // Nobody awaits this task, so NoticeLate itself checks that the avatar is still there when its
    // phase comes.
    NoticeLate();
}

Task<> UserAvatarDressup::NoticeLate() {
    // The page hears of the dress late in the frame, once the avatar shows it.
    co_await engine::NextPhase(engine::Phase::LateUpdate);
    if (!IsGone()) NoticeDressupToNative();
}

// Cards

void UserAvatarDressup::SetQXModel(const Json& param, const Ref<ServiceResult>& result) {
    if (IsGone()) throw Error("the dress-up avatar is gone");
    actor_->SetQx_model(WholeParam(param, "qx_model").value_or(0));
    result->Value = ToJson(userAvatarData_->GetNoticeDressupData());
}

void UserAvatarDressup::SetDressup(const Json& param) {
    if (IsGone()) throw Error("the dress-up avatar is gone");
    if (!param.is_object() || !param.contains("assetItem")) {
        throw Error("\"SetDressupItemAction\" needs \"assetItem\"");
    }
    // All the parameters are read before anything changes, so a refused one leaves the avatar and
    // the selection as they were.
    const int isRemove = IntegerInText(param, "isRemove");
    const int menuId = WholeParam(param, "menuId").value_or(0);
    const auto card = CardParam(param);

    // A colour card returns early and so leaves the selection and the memory of the last tap
    // alone. No token goes with the colour, so the page is told directly.
    if (card->colorInfo || card->colorShadeInfo) {
        actor_->UpdateColor(card->GetColorInfo());
        NoticeDressupToNative();
        return;
    }

    // Set before the change because ChangeCloth compares this menuId with lastMenuId_. The
    // last-tap fields are updated only afterwards, since the handlers need the values of the
    // previous tap.
    userAvatarData_->ClickData = {card, isRemove, menuId};
    // Has to run before the dress changes, as it may alter the card whose asset ids are read next.
    BusinessHandle(*card);
    if (UserAvatarData::IsSuitLike(card->cardType)) {
        ChangeSuit(*card, isRemove != 0);
        lastIsSuit_ = true;
    } else {
        ChangeCloth(*card, isRemove != 0);
        lastIsSuit_ = false;
    }
    lastMenuId_ = menuId;
    UserAvatarNet::SelectItemBusinessTrack(card.get(), menuId);
}

void UserAvatarDressup::BusinessHandle(DressUpUIItemInfo& card) const {
    BusinessManager& shop = *BusinessManager::Instance();
    if (card.cardType == Kind::Collocation) {
        card.ParseCollocationInfo();
    } else if (card.cardType == Kind::Suit) {
        // A suit card is mapped by its suitType; the branches below go by the cardType alone.
        if (card.suitType == SuitType::Sku) shop.AddSkuAssetMapping(card);
        if (card.suitType == SuitType::Vip) shop.AddVipAssetMapping(card);
    } else if (card.cardType == Kind::Sku) {
        shop.AddSkuAssetMapping(card);
    } else if (card.cardType == Kind::Vip) {
        shop.AddVipAssetMapping(card);
    }
}

void UserAvatarDressup::ChangeSuit(const DressUpUIItemInfo& card, bool isRemove) {
    // A copy, because the card is the same record that ClickData holds, and ClearSelection empties
    // its id.
    const std::string cardId = card.cardId;
    if (isRemove) {
        SendLoading(cardId, true);
        actor_->Remove(card.GetAssetIds(), Token{cardId});
        // The clothes from before the suit go back on without a token, since no card is waiting
        // for them.
        if (bakAssetIds_) actor_->Add(*bakAssetIds_);
        userAvatarData_->ClearSelection();
        return;
    }
    // Taken only when the previous tap was not a suit. Trying suit A and then suit B keeps the
    // clothes worn before A, so taking B off brings back those and not A.
    if (!lastIsSuit_) bakAssetIds_ = actor_->DressupData()->GetAssetIds(kNormalDress);
    const Ids ids = card.GetAssetIds();
    SendLoading(cardId, true);
    // Removal must come before Add. With {a, b} worn and {b, c} chosen, removing the old suit last
    // would take b off again. The second removal catches items of the old suit that lie outside
    // the suit slots.
    actor_->RemoveBySlotBits(suitSlotBites_, kNormalDress);
    actor_->Remove(lastSuitAssetIds_);
    actor_->Add(ids, Token{cardId});
    lastSuitAssetIds_ = ids;
}

void UserAvatarDressup::ChangeCloth(const DressUpUIItemInfo& card, bool isRemove) {
    const std::string cardId = card.cardId;
    if (isRemove) {
        // Only the first asset decides; without a slot row the item counts as removable.
        const cfg::SlotType* slot = ActorTools::GetSlotConfigByAssetId(card.GetFirstAssetId());
        if (slot && ActorTools::CheckIsWuGuan(*slot)) {
            // A face cannot be taken off: the page is told that it is still worn.
            SendLoading(cardId, false);
            NoticeDressupToNative();
            return;
        }
        actor_->Remove(card.GetAssetIds(), Token{cardId});
        bakAssetIds_.reset();
        userAvatarData_->ClearSelection();
        return;
    }
    // A change of menu, say from 3 to 5, records the present clothes as what returns when a suit
    // is taken off. A tap in the same menu, or one with no earlier menu, discards that record.
    if (lastMenuId_ != 0 && lastMenuId_ != userAvatarData_->ClickData.menuId) {
        bakAssetIds_ = actor_->DressupData()->GetAssetIds(kNormalDress);
    } else {
        bakAssetIds_.reset();
    }
    // Leaves before the loading notice, because with nothing to put on no token would come back to
    // end it.
    if (card.GetAssetIds().empty()) return;
    SendLoading(cardId, true);
    actor_->Add(card.GetFirstAssetId(), Token{cardId});
}

Task<> UserAvatarDressup::RemoveAllClothesAction() {
    if (IsGone()) throw Error("the dress-up avatar is gone");
    const Equipments& dress = *actor_->DressupData();
    Ids ids = dress.GetAssetIds();
    // Facial ids are kept on. The filter reads the live dress, so it has to finish before Remove
    // changes it.
    std::erase_if(ids, [&](const std::string& id) {
        return std::ranges::find(dress.facial, id) != dress.facial.end();
    });
    actor_->Remove(ids);
    actor_->PutOnDefault();
    userAvatarData_->ClearSelection();
    // Neither the removal nor the default clothes carry a token, so the callback would not send
    // this notice.
    NoticeDressupToNative();
    co_await engine::NextFrame();
}

// Pictures

Task<Ref<SnapshotResponseBean>> UserAvatarDressup::StartSnapShoot(std::vector<SnapPose> poses) {
    const auto request = New<SnapshotRequest>();
    request->snapImages = std::move(poses);
    request->avatarData = actor_->AssetUserInfo()->TryGetAvatarInfo();
    request->status = actor_->Status();
    const auto response = New<SnapshotResponseBean>();
    // Without the ability the response comes back as created, so callers test each path before
    // using it. The avatar is read only before the wait.
    if (const auto snapActor = MyApp::GetAbility<SnapActorAbility>()) {
        co_await snapActor->ToSnapshot(request, response);
    }
    co_return response;
}

Task<> UserAvatarDressup::SnapShoot(Json param, Ref<ServiceResult> result) {
    if (IsGone()) throw Error("the dress-up avatar is gone");
    const auto keys = SnapActorHelper::ReadSnapImages(Unwrapped(Member(param, "snapImages")));
    std::vector<SnapPose> poses;
    for (const std::string& key : keys) poses.push_back(SnapActorHelper::SnapPoseKey(key));
    const Ref<SnapshotResponseBean> response = co_await StartSnapShoot(std::move(poses));
    result->Value = ToJson(*response);
}

// Saves

Task<bool> UserAvatarDressup::Buy() {
    // True means the cart was opened for unpaid items; the save tasks then end without a result.
    return BusinessManager::Instance()->Buy(userAvatarData_->GetBusinessSelectedInfo(),
                                            std::string(ShopPage));
}

Task<> UserAvatarDressup::SaveDressup(Json param, Ref<ServiceResult> result) {
    if (IsGone()) throw Error("the dress-up avatar is gone");
    const bool isRegister = BoolParam(param, "isRegister").value_or(false);
    // Read before the first wait, so the events before and after the save name the same card even
    // if another is tapped meanwhile.
    const Ids trackIds = userAvatarData_->GetBusinessSelectedTrckInfo();
    UserAvatarNet::SaveDressBusinessTrack(trackIds, actor_->Qx_model() == 1, false, isRegister);

    if (co_await Buy()) co_return;  // The cart is open for what is still to be bought.
    if (!Has(param, "sessionId")) throw Error("\"NewSaveDress\" needs \"sessionId\"");
    const std::string sessionId = TextOf(param["sessionId"]);
    UserAvatarNet::OpcpDressSaveCP1(sessionId);
    if (IsGone()) co_return;

    std::vector<SnapPose> poses{SnapPose::APose, SnapPose::Head};
    // This extra picture is taken only during sign-up. It is not uploaded below; just its path
    // goes back with the reply.
    if (isRegister) poses.insert(poses.begin(), SnapPose::ToyCardAPose);
    const Ref<SnapshotResponseBean> snaps = co_await StartSnapShoot(std::move(poses));

    std::string apose, profile;
    const auto zoneSpace = std::string(SnapShotNetServierAbility::ZONE_SPACE);
    // A picture that was not taken leaves its address empty, and the save goes on without it.
    if (snaps->a_pose_path && !snaps->a_pose_path->empty()) {
        apose = co_await SnapShotNetServierAbility::UploadSnapshot(*snaps->a_pose_path, zoneSpace);
    }
    if (snaps->head_path && !snaps->head_path->empty()) {
        profile = co_await SnapShotNetServierAbility::UploadSnapshot(*snaps->head_path, zoneSpace);
    }
    UserAvatarNet::OpcpDressSaveCP2(sessionId);
    // The pictures and uploads may outlast the page, and building the body would throw once the
    // data is detached.
    if (IsGone()) co_return;

    Json body = userAvatarData_->GetSaveDressupInfo();
    body["apose"] = apose;
    body["profile"] = profile;
    const Ref<AsyncService> call = co_await HttpRequest::HttpPostRequest(SaveDressUrl, body);
    if (!call->IsValid()) {
        RequestFailed(call->Error());
        co_return;
    }

    Json reply = ResultObject(*call);
    reply["a_pose_path"] = ToJson(snaps->a_pose_path);
    reply["head_path"] = ToJson(snaps->head_path);
    reply["toy_card_path"] = ToJson(snaps->toy_card_path);
    // Set before the check below, so the caller gets the reply even when the page closed during
    // the request; only the steps that need the avatar are skipped.
    result->Value = std::move(reply);
    if (IsGone()) co_return;
    UserAvatarNet::SaveDressBusinessTrack(trackIds, actor_->Qx_model() == 1, true, isRegister);
    // The server has already accepted the dress, so a failure to refresh the local copies is
    // logged and does not fail the save.
    try {
        RefreshMyDressupInfo(body["user_profile"]);
    } catch (const std::exception& error) {
        Log::Warning("保存后未能更新自己的装扮: {}", error.what());
    }
}

void UserAvatarDressup::RefreshMyDressupInfo(const Json& cloth) const {
    // Each gets its own copy of what was saved: the avatar's dress changes with every later tap,
    // and those are not saved.
    const auto center = DataCenter::Instance();
    if (const auto record = center->GetUserInfo(center->MyUserId); record && record->userinfos) {
        record->userinfos->dress_data = FromJson<Ref<Equipments>>(cloth);
        record->EnsureDressData();
    }
    if (const auto info = center->GetMyAvatarInfo();
        info && info->assetInfo && info->assetInfo->userinfos) {
        const auto dress = FromJson<Ref<Equipments>>(cloth);
        // Taken from the avatar because the save body carries this number beside the profile, not
        // through it.
        dress->qx_model = actor_->Qx_model();
        info->assetInfo->userinfos->dress_data = dress;
        info->assetInfo->EnsureDressData();
    }
}

std::function<bool(const std::string&)> UserAvatarDressup::OffSuitSlots() const {
    // An outfit is made of what is on the suit slots; ids without slots are no part of it.
    return [suit = suitSlotBites_](const std::string& id) {
        return !SuitSlots::GetSlotBites(id).Conflict(suit);
    };
}

Task<> UserAvatarDressup::SaveCollocation(std::string iconUrl, Ref<ServiceResult> result) {
    if (IsGone()) throw Error("the dress-up avatar is gone");
    if (co_await Buy()) co_return;
    // The purchase check waits, so the avatar may have gone before the body is read from it.
    if (IsGone()) co_return;
    const Json body = userAvatarData_->GetMyCollocationDressupInfo(iconUrl, OffSuitSlots(), "");
    const Ref<AsyncService> call = co_await HttpRequest::HttpPostRequest(SaveCollocationUrl, body);
    if (!call->IsValid()) {
        RequestFailed(call->Error());
        co_return;
    }
    result->Value = call->Result();
}

// Makes no purchase check beforehand, unlike SaveCollocation; a refusal by the server can still
// open the cart through RequestFailed.
Task<> UserAvatarDressup::UpdateCollocation(std::string iconUrl, std::string collId) {
    if (IsGone()) throw Error("the dress-up avatar is gone");
    const Json body = userAvatarData_->GetMyCollocationDressupInfo(iconUrl, OffSuitSlots(), collId);
    const Ref<AsyncService> call =
        co_await HttpRequest::HttpPostRequest(UpdateCollocationUrl, body);
    if (!call->IsValid()) RequestFailed(call->Error());
}

void UserAvatarDressup::RequestFailed(const RemoteError& error) {
    BusinessManager& shop = *BusinessManager::Instance();
    const std::string previous(CartPreviousPage);
    switch (error.code) {
        // These four codes show the server's own message as a toast. The cases below open a
        // purchase for the items the refusal lists, and an unlisted code does nothing.
        case 40001:
        case 40002:
        case 120008:
        case 120009:
            NativeManager::SendNativeService(HostApi::ToastService::kShowToast,
                                             {{"showText", error.msg}});
            break;
        case -125:
            if (const auto refusal = ReadRefusal<SaveErrorResult>(error)) {
                shop.BuyBySkuAssetList(refusal->bag_ids, previous);
            }
            break;
        case -109:
            if (const auto refusal = ReadRefusal<SaveErrorResult>(error)) {
                shop.BuyByVipAssetList(refusal->vip_ids, previous, false);
            }
            break;
        case 120005:
            if (const auto refusal = ReadRefusal<SaveCollocationErrorResult>(error)) {
                // The two lists are optional and handled separately: a refusal with only
                // need_buy_items skips the VIP purchase, and one with both starts the VIP purchase
                // first.
                if (refusal->need_buy_vip_items) {
                    shop.BuyByVipAssetList(*refusal->need_buy_vip_items, previous, false);
                }
                if (refusal->need_buy_items)
                    shop.BuyBySkuAssetList(*refusal->need_buy_items, previous);
            }
            break;
        default: break;
    }
}

}  // namespace diorama
