/*
 * Brackets each input between Enter and Leave on one long-lived app, whose stored preference and
 * host are prepared once in the constructor.
 */
#include "support/home_match.h"

#include "features/home/match/match_ability.h"
#include "kit/local_storage.h"

namespace fuzz {
namespace {

constexpr char kHome[] = "HomeScene";

}  // namespace

HomeMatch::HomeMatch() {
    // Past the entry check's one diversion to the tags page.
    diorama::SharePreference::SaveBoolean(diorama::HomeMatchAbility::HasInterestViewShownKey, true);
    app.Do("match_partner", {{"nobody", true}});
}

void HomeMatch::Enter() {
    if (!app.Show(kHome, {{"FirstScreen", true}})) std::abort();
    app.Message(kHome, "enterMatch", AppOnPhone::Json::object());
    app.RunFrames(3);
}

void HomeMatch::Leave() {
    // The input may have left another page on top; the calls are still drained and the records
    // dropped.
    if (app.Top() == kHome) app.Message(kHome, "interruptMatch", AppOnPhone::Json::object());
    app.Settle();
    app.Forget();
}

}  // namespace fuzz
