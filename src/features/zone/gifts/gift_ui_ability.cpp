/*
 * Turns a chosen card, its words and an optional DIY result into a gift request, posts it, and
 * afterwards decides which page the user lands on. A successful post leaves the card in
 * `postGiftInfo` and the new id in `sendGiftId`; `OnClickReturn` reads both to tell a return after
 * sending from a plain one. While active, the ability listens to two zone records, and either of
 * them reporting the end of a sending leads to that same return.
 */
#include "features/zone/gifts/gift_ui_ability.h"

#include <utility>

#include "bridge/http_request.h"
#include "bridge/native_manager.h"
#include "bridge/server_paths.h"
#include "engine/scene/waits.h"
#include "entity/entity.h"
#include "features/zone/components.h"
#include "features/zone/loading/zone_faster.h"
#include "features/zone/records.h"
#include "features/zone/states/check_state_ability.h"
#include "features/zone/visit/avatar_ability.h"
#include "services/cards/space_cards.h"
#include "services/modules/module_mgr.h"
#include "services/root/host_abilities.h"
#include "services/root/my_app.h"
#include "space/document/element_components.h"
#include "space/document/placement_components.h"
#include "space/document/space_contexts.h"
#include "space/document/space_evt.h"
#include "space/elements/furniture_builder.h"
#include "space/elements/gift_components.h"
#include "space/elements/zone_gift_components.h"

namespace diorama {
namespace {

constexpr char kDiyNotReadyToast[] = "请先完成手作礼物";
constexpr char kDiyUploadFailedToast[] = "礼物图片上传失败，请重试";

std::optional<std::string> NonEmpty(std::string text) {
    return text.empty() ? std::nullopt : std::optional(std::move(text));
}

// A container or module that is absent, or a container that is hidden, counts as no chat.
bool PrivateChatIsShown() {
    const auto& container = ModuleMgr::Instance()->Stack.CurrentContainer();
    return container && container->IsVisible() && container->CurrentModule() &&
           container->CurrentModule()->SceneName() == PersonalZoneGiftUIAbility::kPrivateChatScene;
}

/// Once the gift's page has closed, the zone's page goes too; unless the private chat has come
/// over it meanwhile, or the zone is gone. Asked once a frame; it holds nothing of the zone.
Task<> PopWhenGiftPageCloses(Weak<CObject> zone) {
    // The first look comes a frame after the call, so `isOpenGiftDetail` must be set by then or
    // the zone's page is popped at once. The strong reference lives for one pass of the loop only,
    // so waiting does not keep the zone alive. A zone without the check ability counts as having
    // its gift page closed.
    for (;;) {
        co_await engine::NextFrame();
        if (PrivateChatIsShown()) co_return;
        const auto live = zone.Lock();
        if (!live || live->Destroyed()) co_return;
        const auto check = live->GetAbility<PersonalZoneCheckStateAbility>();
        if (!check || !check->isOpenGiftDetail) break;
    }
    ModuleMgr::PopModule();
}

}  // namespace

// Nothing returned means the gift must not be posted. Only a DIY card can end that way; other
// cards need just their ids and the words.
std::optional<Json> PersonalZoneGiftUIAbility::GiftRequestBody(
    const AssetUIItemInfo& card, const std::string& msg,
    const std::optional<PropDiyResultModel>& diyResult) const {
    const SendSkuData sku{.SkuId = NonEmpty(card.GetFirstGiftSkuId(card.cardType)),
                          .SnapShotId = NonEmpty(card.GetFirstSkuSnapshotId(card.cardType))};
    SendGiftData gift;
    gift.GiveWords = msg;
    if (card.cardType == UICardOrItemType::DiyGiftSku) {
        const auto diy = cso->GetComp<PersonalZoneDIYGiftDataComponent>();
        const Ref<CObject> preview = diy ? diy->GiftPreviewObj : nullptr;
        if (!diyResult || !preview) return std::nullopt;
        // A picture that did not reach the server would be paid for and never shown.
        if (diyResult->MergedThumbPath.empty() ||
            (diyResult->OfficialConfId == 0 && diyResult->OriginalThumbPath.empty())) {
            return std::nullopt;
        }
        // The placement component decides both the export used and `IsOut`, so the two have to
        // change together.
        if (preview->HasComp<SpacePlacementComponent>()) {
            gift.GiftExtra = FurnitureBuilder::Export(preview, false);
            gift.IsOut = 0;
        } else {
            gift.GiftExtra = FurnitureBuilder::ExportExtra(preview);
            gift.IsOut = 1;
        }
        gift.UseOfficeConfId = diyResult->OfficialConfId;
        // Replaces the `msg` set above: a DIY gift carries the words from its own result.
        gift.GiveWords = diyResult->GiveWords;
        gift.MergeThumbPath = diyResult->MergedThumbPath;
        gift.OrigThumbPath = diyResult->OriginalThumbPath;
    }
    // The receiver is taken from the zone's space id; without that context the field is sent as an
    // empty string.
    const auto spaceId = cso->GetContext<SpaceIdContext>();
    Json body = Json::object();
    body["to_userid"] = spaceId ? spaceId->SpaceId : std::string();
    body["sku_data"] = ToJson(sku);
    body["gift_data"] = ToJson(gift);
    return body;
}

void PersonalZoneGiftUIAbility::PostGiftToServer(Ref<AssetUIItemInfo> card, std::string msg,
                                                 std::optional<PropDiyResultModel> diyResult,
                                                 Posted callBack) {
    // A null card gives no body either, but it fails without a toast. For a refused DIY card the
    // toast depends on whether a result was handed in at all.
    std::optional<Json> body = card ? GiftRequestBody(*card, msg, diyResult) : std::nullopt;
    if (!body) {
        if (card) {
            MyApp::ToastAbility()->ShowNAToast(diyResult ? kDiyUploadFailedToast
                                                         : kDiyNotReadyToast);
        }
        if (callBack) callBack(false);
        return;
    }
    PostRoutine(std::move(card), std::move(*body), std::move(callBack));
}

Task<> PersonalZoneGiftUIAbility::PostRoutine(Ref<AssetUIItemInfo> card, Json body,
                                              Posted callBack) {
    const auto reply = co_await AttachTaskToComp(
        WhenDone(HttpRequest::HttpPostRequest(ServerPath::kGiveGift, std::move(body))));
    // The one outcome in which `callBack` is not run: the zone is going, or there is no reply. A
    // refusal by the server reports false, a success true.
    if (IsCanceled() || !reply || cso->Destroying()) co_return;
    if (!reply->IsValid()) {
        MyApp::ToastAbility()->ShowNAToast(reply->Error().msg);
        if (callBack) callBack(false);
        co_return;
    }
    // Set only after a valid reply, because `OnClickReturn` takes a non-null card as proof that a
    // gift was sent.
    postGiftInfo = card;
    const Json& result = reply->Result();
    // The id may be the whole result or sit under "gift_id", as text or as an integer: {"gift_id":
    // 81} and a bare "81" both give "81". Anything else gives an empty id.
    const Json& giftId = result.is_object() ? Member(result, "gift_id") : result;
    sendGiftId = giftId.is_string()           ? giftId.get<std::string>()
                 : giftId.is_number_integer() ? std::to_string(giftId.get<std::int64_t>())
                                              : std::string();
    const auto diy = cso->GetComp<PersonalZoneDIYGiftDataComponent>();
    // Ties the previewed object to the gift just created. An empty id is not attached, and a
    // preview that already has an id keeps it.
    if (const Ref<CObject> preview = diy ? diy->GiftPreviewObj : nullptr;
        preview && !sendGiftId.empty() && !preview->HasComp<GiftIdComponent>()) {
        preview->AddComp<GiftIdComponent>(sendGiftId);
    }
    FastPersonalZone(cso).PersonalZoneBehaviorRecordData()->SetValue(
        PersonalZoneBehaviorRecord::SendGift);
    // Runs last, so the callback already finds the card, the id and the behaviour record in place.
    if (callBack) callBack(true);
}

void PersonalZoneGiftUIAbility::OnClickReturn() {
    const auto params = FastPersonalZone(cso).PersonalZoneModuleData()->Params();
    const auto check = FastPersonalZone(cso).PersonalZoneCheckStateAbility();
    // In the Gift state leaving means popping the zone's page, at once if nothing was sent, or
    // after the gift's page has closed. In other states the zone stays and is flagged to go back
    // to its preview.
    if (params && params->IsState(PersonalZoneState::Gift)) {
        FastPersonalZone(cso).PersonalZoneAvatarAbility()->SetOnlineState(false);
        if (postGiftInfo) {
            if (check) check->TryToOpenGiftDetailPage(sendGiftId, true, true);
            PopWhenGiftPageCloses(Weak<CObject>(cso));
        } else {
            ModuleMgr::PopModule();
        }
    } else {
        FastPersonalZone(cso).PersonalZoneStateFlagData()->enterPreviewState = true;
        if (postGiftInfo && check) check->TryToOpenGiftDetailPage(sendGiftId, true, false);
    }
    // Forgets the sent card, so a later return does not open the same gift's page again.
    postGiftInfo = nullptr;
}

void PersonalZoneGiftUIAbility::ShowFrozenToast() const {
    NativeManager::SendNativeService(
        HostApi::ToastService::kShowNormalDialog,
        Json{{"title", kFrozenTitle}, {"content", kFrozenContent}, {"negative", kFrozenNegative}});
}

void PersonalZoneGiftUIAbility::HideInputKeyboard(std::string content) {
    cso->SendEvt(CSOSpaceEvt::HideGiftKeyboard, {std::move(content)});
}

void PersonalZoneGiftUIAbility::OnActive(bool active) {
    // Dropping the old subscriptions first keeps a second activation from handling each change
    // twice.
    subscriptions_.clear();
    if (!active) return;
    for (const Ref<CSODirtyComponent<>>& record :
         {Ref<CSODirtyComponent<>>(FastPersonalZone(cso).PersonalZoneGiftEffectData()),
          Ref<CSODirtyComponent<>>(FastPersonalZone(cso).PersonalZoneGiftUIData())}) {
        if (record) {
            subscriptions_.push_back(
                record->OnDirty.Connect({this, &PersonalZoneGiftUIAbility::OnGiftSendEnd}));
        }
    }
}

void PersonalZoneGiftUIAbility::OnRemove() {
    subscriptions_.clear();
}

// Serves both records, and the cast tells which one changed. Their other changes are ignored: only
// `SendEnd` or a set `IsSended` leads to the return.
void PersonalZoneGiftUIAbility::OnGiftSendEnd(const Ref<CSODirtyComponent<>>& dirtyComponent) {
    if (const auto effect = dirtyComponent.As<PersonalZoneGiftEffectDataComponent>()) {
        if (effect->EffectGiftDirtyType == EffectGiftDirtyType::SendEnd) OnClickReturn();
    } else if (const auto sent = dirtyComponent.As<PersonalZoneGiftUIDataComponent>()) {
        if (sent->IsSended) OnClickReturn();
    }
}

}  // namespace diorama
