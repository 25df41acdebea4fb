#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/connection.h"
#include "base/json.h"
#include "entity/ability.h"
#include "services/forward.h"
#include "space/elements/gift_records.h"

namespace diorama {

/// On a personal zone: what stands behind the gift shop. It posts a chosen gift to the server,
/// remembers the last one it posted, leaves the gift-giving state once the sent gift has finished
/// its show, and relays the host's keyboard text and the frozen-wallet dialog. While it is active
/// it follows the zone's effect and DIY send records, which say when a show has ended.
class PersonalZoneGiftUIAbility final : public CSOAbilityComponent {
public:
    using Posted = std::function<void(bool)>;

    static constexpr char kFrozenTitle[] = "风险提示";
    static constexpr char kFrozenContent[] = "检测到异常行为，钱包被冻结，暂时无法使用";
    static constexpr char kFrozenNegative[] = "我知道了";
    /// The scene of the private chat: while it is the current, visible page, the gift page that a
    /// send opened is left to it.
    static constexpr char kPrivateChatScene[] = "PrivateChatScene";

    /// The server's id of the gift last posted in this visit; empty when it named none.
    std::string sendGiftId;
    /// The card last posted with success; null when nothing was posted since the last return.
    Ref<AssetUIItemInfo> postGiftInfo;

    /// The request body of a gift: what `PostGiftToServer` posts. For a DIY card `diyResult` and
    /// the zone's preview must be there; without either, or with a result whose pictures were not
    /// uploaded, there is no body.
    std::optional<Json> GiftRequestBody(const AssetUIItemInfo& card, const std::string& msg,
                                        const std::optional<PropDiyResultModel>& diyResult) const;

    /// Posts the gift to the zone's owner; `callBack` hears whether it went through. A failure
    /// toasts the server's message. A DIY gift that cannot be described (no editor result, no
    /// preview, or pictures that failed to upload) is refused with a toast, and nothing is posted.
    void PostGiftToServer(Ref<AssetUIItemInfo> card, std::string msg,
                          std::optional<PropDiyResultModel> diyResult, Posted callBack);

    /// Leaves gift giving: the module, for a zone opened straight into it, else the preview state.
    /// After a send the gift's detail page opens.
    void OnClickReturn();

    void ShowFrozenToast() const;

    /// The host's keyboard has closed with that text; the shop takes it from the zone's event.
    void HideInputKeyboard(std::string content);

private:
    void OnActive(bool active) override;
    void OnRemove() override;

    Task<> PostRoutine(Ref<AssetUIItemInfo> card, Json body, Posted callBack);
    void OnGiftSendEnd(const Ref<CSODirtyComponent<>>& dirtyComponent);

    std::vector<Connection> subscriptions_;
};

}  // namespace diorama
