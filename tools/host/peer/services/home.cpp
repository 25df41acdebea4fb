// The home page's own parts around the home scene: the search page, and the sheet on which the user
// chooses whom to be matched with.

#include <algorithm>

#include "host/peer/people.h"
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

/// What the search page found for what was typed last, by user id.
struct Search {
    bool done = false;
    std::vector<std::string> found;
};

/// The users whose nickname holds the text, or whose id is it.
void RunSearch(Phone& phone, const std::string& typed) {
    Search& search = phone.State<Search>();
    search = {.done = true};
    if (typed.empty()) return;
    for (const Json& user : phone.Sample("users")) {
        const Json& info = Member(user, "userinfos");
        const std::string id = Text(info, "userid");
        if (id == typed || Text(info, "nickname").find(typed) != std::string::npos) {
            search.found.push_back(id);
        }
    }
}

const Topic kHome([](Phone& phone) {
    // The search: its field, and the users found, each a button to their profile.
    phone.pages.AddRoute(
        "search_page",
        {.onClose =
             [&](const Json&) {
                 phone.State<Search>() = {};
                 return Json();
             },
         .title = "搜索",
         .choices =
             [&](const Json&) {
                 std::vector<PageChoice> choices{
                     {"搜索", [&phone](const std::string& typed) { RunSearch(phone, typed); }}};
                 for (const std::string& id : phone.State<Search>().found) {
                     if (choices.size() == 4) break;
                     choices.push_back(
                         {NameOf(phone, id) + " (" + id + ")", [&phone, id](const std::string&) {
                              phone.pages.OpenNative("profile_page", {{"userid", id}},
                                                     [](const Reply&) {});
                          }});
                 }
                 return choices;
             },
         .field = "搜索昵称或ID",
         .result =
             [&](const Json&) {
                 const Search& search = phone.State<Search>();
                 if (!search.done) return std::string();
                 return search.found.empty()
                            ? std::string("没有找到这个用户")
                            : "找到 " + std::to_string(search.found.size()) + " 位用户";
             }});

    // A sheet over the lower part of the page: the scene stays resumed under it.
    phone.pages.AddRoute(
        kGenderSheet,
        {.covers = false,
         .title = "想和谁匹配",
         .choices =
             [&](const Json& params) {
                 std::vector<PageChoice> choices;
                 for (const auto& [label, gender] :
                      {std::pair{"男生", 1}, {"女生", 2}, {"不限", 3}}) {
                     choices.push_back(
                         {label, [&phone, gender](const std::string&) { ChooseSex(phone, gender); },
                          Member(params, "gender_type") == gender});
                 }
                 return choices;
             },
         // The choice of now is marked among the buttons, not told as a field.
         .listsParams = false});
    phone.services.Listen("showChooseSexView", [&](const Json& params) {
        phone.pages.OpenNative(kGenderSheet, params, [](const Reply&) {});
    });

    phone.services.Command(
        "choose_sex", [&](const Json& choice) { ChooseSex(phone, Member(choice, "gender_type")); });
});

}  // namespace
}  // namespace host
