#pragma once

#include <functional>
#include <string_view>

#include "base/json.h"
#include "bridge/server_paths.h"
#include "entity/ability.h"

namespace diorama {

class PersonalZoneGiftTimeLineDataComponent;

/// In the owner's own zone: the effect gifts that the owner has not viewed yet. It fetches them,
/// shows their count on the visit page's button, hands pages of them to the host's timeline, and,
/// while the timeline shows one, makes it current, which plays its effect over the owner's head,
/// and marks it viewed. Its state is the zone's PersonalZoneGiftTimeLineDataComponent.
class PersonalZoneGiftTimeLineAbility final : public CSOAbilityComponent {
public:
    static constexpr std::string_view GiftListUrl = ServerPath::kGetUnviewEffectList;
    /// Without a leading slash, unlike a DIY gift's opening.
    static constexpr std::string_view GiftReadedUrl = ServerPath::kSetGiftView;

    /// The zone is loaded again: the next visit page loads the timeline once more.
    void OnRefresh();
    /// The visit page is shown: the first time since the zone came or went home, it loads the
    /// first page, and for a zone opened on one gift opens the timeline on it.
    void EnterPreviewShowTimeline();
    /// Opens the host's timeline on the last page, fetched again from the start if one of its
    /// gifts was viewed. Touch input is off until the host has answered; then `callBack` runs.
    void ShowTimeLine(std::function<void()> callBack);
    /// The host's timeline shows the gift {"id"}.
    void GiftTimeLineChange(const Json& msgParams);
    /// The host's timeline wants the page after {"lastId"}.
    void GiftTimeLineGetMore(const Json& msgParams);
    /// The host's timeline has closed.
    void GiftTimeLineDisappear();
    /// Asks the host to close the timeline, while it shows a gift.
    void HidenTimeline() const;

private:
    void OnStart() override;

    Task<> EnterPreviewRoutine();
    Task<> ShowTimeLineRoutine(std::function<void()> callBack);
    Task<> GetMoreRoutine(int lastId);
    Task<> PostGiftReaded(std::string giftId);
    /// The page at the cursor; false when the call failed, the reply cannot be read or holds
    /// nothing. With the zone gone the caller stops.
    Task<bool> RequestGiftData();
    /// Sends "giftTimeLineShow" with the last page; it ends when the host has answered.
    Task<> SendShow(bool isLoadMoreData) const;
    void UpdateInput(bool enable) const;

    Ref<PersonalZoneGiftTimeLineDataComponent> data_;
};

}  // namespace diorama
