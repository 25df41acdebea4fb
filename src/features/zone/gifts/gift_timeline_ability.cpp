/*
 * Pages gift records from the server into the zone's timeline data component and passes them to
 * the host's timeline as UI messages, then reacts to what the host reports back by id or by
 * cursor. `LastId` is the shared cursor: a request sends it and a good reply moves it on, so it
 * has to be set before `RequestGiftData` is called. `SendShow` sends what that request stored, so
 * it comes after. The coroutines test for cancellation or a dying zone after a wait, before
 * touching the data again.
 */
#include "features/zone/gifts/gift_timeline_ability.h"

#include "bridge/http_request.h"
#include "features/zone/loading/zone_faster.h"
#include "features/zone/records.h"
#include "features/zone/states/state_steps.h"
#include "features/zone/touch/gesture_ability.h"
#include "features/zone/visit/visit_page.h"
#include "services/data/data_center.h"
#include "services/modules/module_mgr.h"
#include "space/document/space_const.h"
#include "space/elements/zone_gift_components.h"

namespace diorama {
namespace {

// The message may be an object or a string holding JSON. Parsing is told not to throw, so bad text
// ends as a non-object and gives an empty id. A numeric id becomes its text: {"id": 7} and {"id":
// "7"} both give "7".
std::string IdOf(const Json& msgParams) {
    const Json params = msgParams.is_string()
                            ? Json::parse(msgParams.get<std::string>(), nullptr, false)
                            : msgParams;
    if (!params.is_object()) return {};
    const auto id = params.find("id");
    if (id == params.end()) return {};
    return id->is_string() ? id->get<std::string>() : id->dump();
}

// Stricter than `IdOf`: {"lastId": 40} gives 40, but {"lastId": "40"} gives nothing, and the
// caller then drops the request.
std::optional<int> LastIdOf(const Json& msgParams) {
    const Json params = msgParams.is_string()
                            ? Json::parse(msgParams.get<std::string>(), nullptr, false)
                            : msgParams;
    if (!params.is_object()) return std::nullopt;
    const auto last = params.find("lastId");
    if (last == params.end() || !last->is_number_integer()) return std::nullopt;
    return last->get<int>();
}

}  // namespace

void PersonalZoneGiftTimeLineAbility::OnStart() {
    data_ = cso->GetOrAddComp<PersonalZoneGiftTimeLineDataComponent>();
}

void PersonalZoneGiftTimeLineAbility::OnRefresh() {
    if (data_) data_->IsFirstShowTimeLine = true;
}

// Gestures and clicks on the visit page are switched together, and whichever ability is absent is
// skipped. Calls are not counted, so a single `true` undoes any number of `false`.
void PersonalZoneGiftTimeLineAbility::UpdateInput(bool enable) const {
    if (const auto gesture = FastPersonalZone(cso).PeronalZoneGestureAbility()) {
        gesture->OnSetInputEnable(enable);
    }
    if (const auto page = FastPersonalZone(cso).PersonalZonePreviewUIAbility()) {
        page->IsCanClick = enable;
    }
}

void PersonalZoneGiftTimeLineAbility::EnterPreviewShowTimeline() {
    EnterPreviewRoutine();
}

Task<> PersonalZoneGiftTimeLineAbility::EnterPreviewRoutine() {
    if (!data_ || !data_->IsFirstShowTimeLine) co_return;
    // Spent before the zone's state is looked at, so a call that returns early below also uses up
    // the load until the flag is set again, as `OnRefresh` does.
    data_->IsFirstShowTimeLine = false;
    const auto params = ParamsOf(cso);
    if (!params) co_return;
    if (params->IsState(PersonalZoneState::EffectGiftTimeLine) && params->giftId &&
        !params->giftId->empty()) {
        data_->IsShowTimeLineImmdiate = true;
        data_->ShowTimeLineImmdiateGiftId = *params->giftId;
        UpdateInput(false);
    } else if (params->IsState(PersonalZoneState::Default)) {
        data_->IsShowTimeLineImmdiate = false;
        data_->ShowTimeLineImmdiateGiftId.clear();
    } else {
        co_return;
    }
    // The first page is wanted, so the cursor and the gathered gifts start from nothing.
    data_->LastId = 0;
    data_->AllEffectListDatas.clear();
    const bool loaded = co_await AttachTaskToComp(RequestGiftData());
    if (IsCanceled() || cso->Destroying()) co_return;
    // Comes before the test of `loaded`, so that a failed or empty load does not leave input
    // switched off.
    UpdateInput(true);
    if (!loaded) co_return;
    if (data_->IsShowTimeLineImmdiate) {
        ShowTimeLine(nullptr);
    } else {
        data_->SetVisibleUnRead();
    }
}

void PersonalZoneGiftTimeLineAbility::ShowTimeLine(std::function<void()> callBack) {
    ShowTimeLineRoutine(std::move(callBack));
}

Task<> PersonalZoneGiftTimeLineAbility::ShowTimeLineRoutine(std::function<void()> callBack) {
    if (!data_) co_return;
    const bool viewedAny = data_->HasEffectGiftReaded();
    UpdateInput(false);
    // With a viewed gift among them the stored page is out of date, so the cursor goes back to 0
    // and the first page is fetched anew. Otherwise the stored page is shown without a request.
    if (viewedAny) {
        data_->LastId = 0;
        const bool loaded = co_await AttachTaskToComp(RequestGiftData());
        if (IsCanceled() || cso->Destroying()) co_return;
        // Also taken when nothing is left to view. Input comes back, but `callBack` is not run.
        if (!loaded) {
            UpdateInput(true);
            co_return;
        }
    } else if (data_->AllEffectListDatas.empty()) {
        // A closed timeline forgot its gifts; the page it shows again must find them, or they
        // would neither play nor be marked viewed.
        data_->AllEffectListDatas = data_->EffectListDatas;
    }
    // Waits for the host, so `callBack` and the return of input follow its answer. With no current
    // module the wait ends at once and both still happen.
    co_await AttachTaskToComp(SendShow(false));
    if (IsCanceled() || cso->Destroying()) co_return;
    if (callBack) callBack();
    UpdateInput(true);
}

Task<> PersonalZoneGiftTimeLineAbility::SendShow(bool isLoadMoreData) const {
    Json list = Json::array();
    for (const auto& gift : data_->EffectListDatas) list.push_back(ToJson<GiftEffectData>(*gift));
    const Json params{
        {"isLoadMoreData", isLoadMoreData}, {"last_id", data_->LastId}, {"list", std::move(list)}};
    const auto module = ModuleMgr::Instance()->CurrentModule();
    if (!module) co_return;
    co_await module->SendUIMessage(SpaceConst::GiftTimeLineShow, params);
}

void PersonalZoneGiftTimeLineAbility::GiftTimeLineChange(const Json& msgParams) {
    if (!data_) return;
    const std::string id = IdOf(msgParams);
    // A repeated report of the current gift is ignored, so it is neither made current nor posted
    // again. An empty current id never counts as a repeat.
    if (!data_->CurrentEffectID.empty() && data_->CurrentEffectID == id) return;
    data_->SetCurrentEffectID(id);
    const auto gift = data_->GetEffectDataById(id);
    if (gift && !gift->IsReaded) PostGiftReaded(id);
}

// Takes the id by value because the coroutine outlives the caller's local string.
Task<> PersonalZoneGiftTimeLineAbility::PostGiftReaded(std::string giftId) {
    const auto reply = co_await AttachTaskToComp(
        WhenDone(HttpRequest::HttpPostRequest(GiftReadedUrl, Json{{"gift_id", giftId}})));
    if (IsCanceled() || !reply || cso->Destroying() || !reply->IsValid()) co_return;
    // The record may have gone with a closed timeline; the count drops all the same.
    if (const auto gift = data_->GetEffectDataById(giftId)) gift->IsReaded = true;
    data_->ReduceUnreadNum();
}

void PersonalZoneGiftTimeLineAbility::GiftTimeLineGetMore(const Json& msgParams) {
    const auto lastId = LastIdOf(msgParams);
    if (!data_ || !lastId) return;
    GetMoreRoutine(*lastId);
}

Task<> PersonalZoneGiftTimeLineAbility::GetMoreRoutine(int lastId) {
    // The host's cursor replaces the stored one. If the load then fails it stays in place, and the
    // host is sent nothing.
    data_->LastId = lastId;
    const bool loaded = co_await AttachTaskToComp(RequestGiftData());
    if (IsCanceled() || cso->Destroying() || !loaded) co_return;
    co_await AttachTaskToComp(SendShow(true));
}

void PersonalZoneGiftTimeLineAbility::GiftTimeLineDisappear() {
    if (data_) data_->SetHiden();
}

void PersonalZoneGiftTimeLineAbility::HidenTimeline() const {
    if (!data_ || data_->DirtyType != EffectGiftTimelineDirtyType::ShowEffect) return;
    if (const auto module = ModuleMgr::Instance()->CurrentModule()) {
        module->SendUIMessage(SpaceConst::GiftTimeLineHid);
    }
}

// Callers must have checked `data_`. With the cursor at 0 and a reply whose `LastID` is 40, the
// next page is asked for after 40. The top gift goes with every request while its flag is set,
// later pages included.
Task<bool> PersonalZoneGiftTimeLineAbility::RequestGiftData() {
    Json query{{"target_userid", DataCenter::Instance()->MyUserId}, {"last_id", data_->LastId}};
    if (data_->IsShowTimeLineImmdiate) query["top_gift_id"] = data_->ShowTimeLineImmdiateGiftId;
    const auto reply = co_await HttpRequest::HttpGetRequest(GiftListUrl, std::move(query));
    if (cso->Destroying()) co_return false;
    auto page = reply->TryResultAs<GiftEffectDatas>();
    // Leaves before anything is stored, so a failed or empty reply keeps the cursor, the lists and
    // the count as they were.
    if (!page || page->UnviewTotal == 0) co_return false;
    data_->LastId = page->LastID;
    data_->AddPage(std::move(page->EffectListDatas));
    data_->SetUnreadNum(page->UnviewTotal);
    co_return true;
}

}  // namespace diorama
