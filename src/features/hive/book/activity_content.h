#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/record.h"
#include "base/task.h"
#include "entity/dirty_component.h"
#include "services/data/content_notices.h"

// The group's activities as the server pages them, newest first, and the zone's list of those
// loaded so far. Each activity is one spread of the activity book.

namespace diorama {

/// One activity. Only the texts, the date and the contents are read by the book.
struct HiveActivityModel : Object {
    std::string actId;
    std::string actTitle;  ///< The page's label.
    std::string actUserId;
    std::string actDesc;  ///< The page's title.
    std::string actUserProfile;
    std::string actUserNickName;
    std::string actCreateAt;  ///< Decimal Unix milliseconds.
    std::optional<content_list_response> actContentList;

    FIELDS((actId, "act_id"), (actTitle, "act_title"), (actUserId, "act_userid"),
           (actDesc, "act_desc"), (actUserProfile, "act_user_profile"),
           (actUserNickName, "act_user_nickname"), (actCreateAt, "act_create_at"),
           (actContentList, "content_list"))

    /// The contents, in the order the server gave them; content number N is the N-th.
    const ContentList& Records() const;
    /// The record of that content number minus one, or null.
    Ref<new_content_info> Record(int index) const;
    /// The local date of its creation, in the device's zone; 1970-01-01 for an unreadable time.
    DateTime LocalCreateDate() const;
};

/// One page of activities.
struct HiveActivityResponse {
    int lastId = 0;  ///< The cursor of the next page; negative after the last one.
    std::vector<Ref<HiveActivityModel>> list;

    FIELDS((lastId, "last_id"), (list, "list"))
};

/// On the zone: the activities loaded for the open book, in request order, and the cursor of the
/// next page. The list is null until the first page arrives; each change is announced.
class HiveZoneActivityContentDataComponent final : public CSODirtyComponent<> {
public:
    using List = std::vector<Ref<HiveActivityModel>>;

    /// Null until the first page has arrived since the last reset.
    const List* Value() const { return list_ ? &*list_ : nullptr; }
    int Count() const { return list_ ? static_cast<int>(list_->size()) : 0; }
    /// The activity at that data index, or null.
    Ref<HiveActivityModel> At(int index) const;

    /// The first page: replaces the list.
    void SetValue(const HiveActivityResponse& response);
    /// A later page: appended as it came.
    void ActivityAdded(const HiveActivityResponse& response);
    void ResetValue();
    /// The server has said that no page follows.
    bool IsLast() const { return LastId < 0; }

    int LastId = 0;

private:
    std::optional<List> list_;
};

/// One page of the group's activities from the server, from the cursor on ("last_id" 0 for the
/// first); nothing when the request fails or its result is no such page.
Task<std::optional<HiveActivityResponse>> LoadHiveActivityContent(std::string groupId, int lastId);

/// A content that may be shown: not deleted, and approved.
bool IsShowRecord(const new_content_info& record);

/// What the book derives from an activity's date and contents.
namespace HiveActivityPage {

/// The digest's last four bytes read as a little-endian signed integer, made non-negative; the
/// most negative one stays as it is. The digest is the SHA-256 of the local date as "yyyyMMdd".
std::int32_t GetStableHash(const HiveActivityModel& model);
/// 1 or 2: the hash mod 2, plus 1, which is 1 + the lowest bit of the digest's byte 28.
int Variant(const HiveActivityModel& model);
/// "NN_VV": the count of contents and the variant, which names the stencils of that layout.
std::string CalActiveStencilName(const HiveActivityModel& model);
/// 0 to 4: the day of the month, mod 5.
int CalPageBgIndex(const HiveActivityModel& model);
/// "Jan" to "Dec", and the day in two digits.
std::pair<std::string, std::string> GetMouthDayText(const HiveActivityModel& model);

}  // namespace HiveActivityPage

}  // namespace diorama
