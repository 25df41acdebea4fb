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

/// The user picks on the sheet: 1 boys, 2 girls, 3 anyone. The page hears of it as a message.
void ChooseSex(Phone& phone, const Json& gender) {
    if (!SheetIsOpen(phone)) return phone.Fail("no gender sheet is open to choose on");
    phone.pages.Close();
    phone.pages.SendMessage("chooseSexDone", {{"gender_type", gender}});
}

const Topic kHome([](Phone& phone) {
    phone.pages.AddRoute("search_page", {.title = "搜索"});

    // A sheet over the lower part of the page: the scene stays resumed under it.
    phone.pages.AddRoute(
        kGenderSheet,
        {.covers = false, .title = "想和谁匹配", .choices = [&](const Json& params) {
             std::vector<PageChoice> choices;
             for (const auto& [label, gender] : {std::pair{"男生", 1}, {"女生", 2}, {"不限", 3}}) {
                 choices.push_back(
                     {label, [&phone, gender](const std::string&) { ChooseSex(phone, gender); },
                      Member(params, "gender_type") == gender});
             }
             return choices;
         }});
    phone.services.Listen("showChooseSexView", [&](const Json& params) {
        phone.pages.OpenNative(kGenderSheet, params, [](const Reply&) {});
    });

    phone.services.Command(
        "choose_sex", [&](const Json& choice) { ChooseSex(phone, Member(choice, "gender_type")); });
});

}  // namespace
}  // namespace host
