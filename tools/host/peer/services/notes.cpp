// The notes that visitors leave in one another's rooms: contents of the feed type 3 with the room's
// "space_id" and a "bg_color", which the room's owner has not read yet until the owner opens one
// (the sample "read_notes" keeps the ids of those read); the editor page that writes one, and the
// page that shows one.

#include <set>
#include <utility>

#include "host/peer/people.h"
#include "host/peer/topic.h"

namespace host {
namespace {

constexpr int kNoteFeed = 3;
constexpr int kFlagged = 20501;
constexpr char kEditorPage[] = "edit_space_note_page";
constexpr char kDetailPage[] = "space_note_details_page";
/// A word that the server's review refuses in a note.
constexpr char kFlaggedWord[] = "敏感";
/// The paper that the editor's send button writes on.
constexpr char kPaper[] = "#FFD6E0";

struct ReadNotes {
    bool loaded = false;
    std::set<std::string> ids;
};

std::set<std::string>& ReadIds(Phone& phone) {
    ReadNotes& read = phone.State<ReadNotes>();
    if (!std::exchange(read.loaded, true)) {
        for (const Json& id : phone.Sample("read_notes")) read.ids.insert(Text(id));
    }
    return read.ids;
}

/// {"content_id_list"}: those notes are read, from now on and on every later start too.
void SetRead(Phone& phone, const Json& body) {
    bool added = false;
    for (const Json& id : Member(body, "content_id_list")) {
        if (!ReadIds(phone).insert(Text(id)).second) continue;
        phone.Sample("read_notes").push_back(Text(id));
        added = true;
    }
    if (added) phone.Keep("read_notes");
}

bool IsNoteOf(const Json& content, const std::string& spaceId) {
    return Member(content, "feed_type") == kNoteFeed && Text(content, "space_id") == spaceId;
}

/// {"target_userid", "last_id", "page_size", "unread"}: the room's notes after the content
/// "last_id", newest first, the cursor of the next page and whether one follows.
Json NotePage(Phone& phone, const Json& query) {
    const std::string spaceId = Text(query, "target_userid");
    const std::string lastId = Text(query, "last_id");
    const bool unread = Member(query, "unread") == 1;
    const Json& size = Member(query, "page_size");
    const std::size_t pageSize = size.is_number_unsigned() ? size.get<std::size_t>() : 20;
    const auto& read = ReadIds(phone);
    bool begun = lastId.empty();
    Json records = Json::array();
    bool more = false;
    for (const Json& content : phone.Sample("contents")) {
        const std::string id = Text(content, "content_id");
        const bool wanted = IsNoteOf(content, spaceId) && !(unread && read.contains(id));
        if (begun && wanted) {
            if (records.size() == pageSize) {
                more = true;
                break;
            }
            records.push_back(content);
        }
        begun = begun || id == lastId;
    }
    const std::string last = records.empty() ? lastId : Text(records.back(), "content_id");
    return {{"last_id", last}, {"has_more", more ? 1 : 0}, {"records", std::move(records)}};
}

/// A whole new_content_info: stores the note as the newest content, unread, and answers its id.
Json AddNote(Phone& phone, const Json& body) {
    const std::string text = Text(body, "text");
    if (text.empty()) throw Refusal(kFlagged, "内容不能为空");
    if (text.find(kFlaggedWord) != std::string::npos) throw Refusal(kFlagged, "内容含有敏感词");
    Json& contents = phone.Sample("contents");
    const std::string id = "n" + std::to_string(contents.size() + 1);
    contents.insert(contents.begin(), Json{{"content_id", id},
                                           {"userid", MyUserId(phone)},
                                           {"created_time", phone.WallClock()},
                                           {"text", text},
                                           {"content_type", Member(body, "content_type")},
                                           {"space_id", Member(body, "space_id")},
                                           {"feed_type", kNoteFeed},
                                           {"bg_color", Member(body, "bg_color")}});
    phone.Keep("contents");
    return {{"content_id", id}};
}

/// {"noteContent", "bgColor"}: the user writes a note in the open editor.
void WriteNote(Phone& phone, const Json& params) {
    const auto& pages = phone.pages.Pages();
    if (pages.empty() || pages.back().name != kEditorPage) {
        throw std::runtime_error("the note editor is not open");
    }
    phone.SendEvent("kAddSpaceNoteNotification",
                    {{"noteContent", Member(params, "noteContent")},
                     {"bgColor", Member(params, "bgColor")},
                     {"userId", Member(pages.back().params, "userId")}});
}

const Topic kNotes([](Phone& phone) {
    ServiceTable& services = phone.services;

    services.Post("api/proxy/content-feed/feed/query_list",
                  [&](const Call& call) { return NotePage(phone, call.params); });
    services.Post("api/proxy/content-feed/content/add",
                  [&](const Call& call) { return AddNote(phone, call.params); });
    services.Post("api/proxy/content-feed/content/set_read", [&](const Call& call) {
        SetRead(phone, call.params);
        return Json::object();
    });

    phone.pages.AddRoute(
        kEditorPage, {.onClose =
                          [&](const Json&) {
                              phone.SendEvent("kSpaceNoteEditCloseNotification");
                              return Json();
                          },
                      .title = "写留言",
                      .choices =
                          [&](const Json&) {
                              // As the phone's editor, it sends no empty
                              // note.
                              return std::vector<PageChoice>{
                                  {.label = "发送",
                                   .press =
                                       [&](const std::string& typed) {
                                           WriteNote(phone,
                                                     {{"noteContent", typed}, {"bgColor", kPaper}});
                                       },
                                   .needsText = true}};
                          },
                      .field = "写下想对房主说的话"});
    phone.pages.AddRoute(kDetailPage,
                         {.onClose =
                              [&](const Json&) {
                                  phone.SendEvent("kSpaceNoteDetailsCloseNotification");
                                  return Json();
                              },
                          .title = "留言详情"});

    services.Command("write_note", [&](const Json& params) { WriteNote(phone, params); });

    // The note was posted: the editor closes.
    services.Listen("kSpaceNoteEditCloseUnity2NaNotification", [&](const Json&) {
        const auto& pages = phone.pages.Pages();
        if (!pages.empty() && pages.back().name == kEditorPage) phone.pages.Close();
    });
});

}  // namespace
}  // namespace host
