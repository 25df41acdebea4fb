// The home page's own parts around the home scene: the search page, and the sheet on which the user
// chooses whom to be matched with.

#include "host/peer/topic.h"

namespace host {
namespace {

constexpr char kGenderSheet[] = "choose_sex_sheet";

bool SheetIsOpen(const Phone& phone) {
    const auto& pages = phone.pages.Pages();
    return !pages.empty() && pages.back().name == kGenderSheet;
}

const Topic kHome([](Phone& phone) {
    phone.pages.AddRoute("search_page");

    // A sheet over the lower part of the page: the scene stays resumed under it.
    phone.pages.AddRoute(kGenderSheet, {.covers = false});
    phone.services.Listen("showChooseSexView", [&](const Json& params) {
        phone.pages.OpenNative(kGenderSheet, params, [](const Reply&) {});
    });

    // The user picks on the sheet: 1 boys, 2 girls, 3 anyone. The page hears of it as a message.
    phone.services.Command("choose_sex", [&](const Json& choice) {
        if (!SheetIsOpen(phone)) return phone.Fail("no gender sheet is open to choose on");
        const Json& gender = Member(choice, "gender_type");
        phone.pages.Close();
        phone.pages.SendMessage("chooseSexDone", {{"gender_type", gender}});
    });
});

}  // namespace
}  // namespace host
