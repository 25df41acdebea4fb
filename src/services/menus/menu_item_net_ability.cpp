/*
 * While the ability is active, the host's requests arrive at one routine, which looks up the
 * action in a table, forwards the parameters to the server and hands the reply back. Card lists
 * are annotated on the way, and menus pass through unchanged. Failures leave the routine as
 * exceptions.
 */
#include "services/menus/menu_item_net_ability.h"

#include <algorithm>

#include "bridge/http_request.h"
#include "bridge/native_manager.h"
#include "services/cards/avatar_cards.h"
#include "services/data/host_reply.h"

namespace diorama {
namespace {

using Names = AppService::ResourceDataService;

template <class Card>
void SetAssetListResult(Json& page) {
    if (!Member(page, "list").is_array()) return;
    for (Json& element : page["list"]) {
        if (!element.is_object()) continue;
        const auto card = TryReadBody<Ref<Card>>(element);
        // A card that does not read as this type is marked false, like one that reads but is not
        // supported. Elements that are no objects stay as they are.
        element["is_support"] = card && (*card)->GetIsSupport();
    }
}

struct Relay {
    std::string_view action;
    std::string_view path;
    // Null for replies that need no marking.
    void (*annotate)(Json& page) = nullptr;
};

constexpr Relay kRelays[] = {
    {Names::kGetAssetList, ServerPath::kGetDressAsset, &SetAssetListResult<DressUpUIItemInfo>},
    {Names::kGetAssetMenu, ServerPath::kGetDressMenu},
    {Names::kGetAssetBeginMenu, ServerPath::kGetNewUserDressMenu},
    {Names::kGetImChatMenu, ServerPath::kGetImSingleChatMenu},
    {Names::kGetImChatAssetList, ServerPath::kGetImSingleChatAsset,
     &SetAssetListResult<EmoticonUIItemInfo>},
};

}  // namespace

void MenuItemNetAbility::OnActive(bool active) {
    // Assigning an empty Connection replaces the one that was serving.
    serving_ = active ? NativeManager::ConnectNativeService(Names::kName,
                                                            {this, &MenuItemNetAbility::Service})
                      : Connection();
}

Routine MenuItemNetAbility::Service(ServiceRequest message, Ref<ServiceResult> result) {
    const Relay* relay = std::ranges::find(kRelays, message.action, &Relay::action);
    // An action outside the table ends here, with the result left untouched.
    if (relay == std::end(kRelays)) co_return;

    const auto reply = HttpRequest::HttpGetRequest(relay->path, message.param);
    // Suspends until the request is done; the reply's error and validity mean something only after
    // this.
    co_yield reply;
    const RemoteError& error = reply->Error();
    if (!reply->IsValid()) throw ServiceException(error.code, error.msg, error.tips);

    Json page = reply->ResultAs<Json>();
    // The annotators index the page by key, so anything but an object is turned away first.
    if (!page.is_object()) throw JsonError("the server's reply is no object");
    if (relay->annotate) relay->annotate(page);
    result->Value = std::move(page);
}

}  // namespace diorama
