/*
 * Keeps the list of activities that the server pages in, and derives from each one the values its
 * spread is laid out with. LoadHiveActivityContent fetches a page; the component stores it through
 * SetValue or ActivityAdded together with the cursor for the next request, then marks itself
 * dirty. The HiveActivityPage functions store nothing: they work from the local creation date and
 * the count of records, so the same activity gives the same layout as long as the device's zone
 * and its contents stay the same.
 */
#include "features/hive/book/activity_content.h"

#include <array>
#include <bit>
#include <limits>

#include <fmt/format.h>

#include "base/digest.h"
#include "base/numbers.h"
#include "bridge/http_request.h"
#include "bridge/server_paths.h"
#include "engine/platform/clock.h"

namespace diorama {

namespace {

constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr int kPlainBackgrounds = 5;

}  // namespace

// The shared empty list lets callers hold a reference and loop without a check when the activity
// came without contents.
const ContentList& HiveActivityModel::Records() const {
    static const ContentList none;
    return actContentList ? actContentList->records : none;
}

Ref<new_content_info> HiveActivityModel::Record(int index) const {
    const auto& records = Records();
    return index >= 0 && index < std::ssize(records) ? records[static_cast<std::size_t>(index)]
                                                     : nullptr;
}

DateTime HiveActivityModel::LocalCreateDate() const {
    // Text that is no number counts as instant 0; a number outside the range of dates ends in the
    // catch below with a default DateTime.
    const std::int64_t instant = ParseNumber<std::int64_t>(actCreateAt).value_or(0);
    try {
        return DateTime::FromUnixMilliseconds(instant, engine::Time::ZoneOffset(instant));
    } catch (const OutOfRangeError&) {
        return {};
    }
}

Ref<HiveActivityModel> HiveZoneActivityContentDataComponent::At(int index) const {
    if (!list_ || index < 0 || index >= std::ssize(*list_)) return nullptr;
    return (*list_)[static_cast<std::size_t>(index)];
}

void HiveZoneActivityContentDataComponent::SetValue(const HiveActivityResponse& response) {
    LastId = response.lastId;
    list_ = response.list;
    // Null entries go before the announcement, so Count and the data indexes cover real activities
    // only.
    std::erase(*list_, nullptr);
    ForceDirty();
}

// Appends without looking for duplicates. An empty page still moves the cursor, which is how a
// negative LastId can end the paging.
void HiveZoneActivityContentDataComponent::ActivityAdded(const HiveActivityResponse& response) {
    LastId = response.lastId;
    if (!list_) list_.emplace();
    for (const auto& activity : response.list) {
        if (activity) list_->push_back(activity);
    }
    ForceDirty();
}

// Does not mark the component dirty, unlike the two methods above. Cursor 0 asks for the first
// page again.
void HiveZoneActivityContentDataComponent::ResetValue() {
    LastId = 0;
    list_.reset();
}

// The group id is taken by value, so the coroutine owns it while it is suspended.
Task<std::optional<HiveActivityResponse>> LoadHiveActivityContent(std::string groupId, int lastId) {
    const auto reply = co_await HttpRequest::HttpGetRequestAsync(
        ServerPath::kGetGroupActivityContentList, {{"group_id", groupId}, {"last_id", lastId}});
    co_return reply->TryResultAs<HiveActivityResponse>();
}

bool IsShowRecord(const new_content_info& record) {
    return record.is_deleted == 0 && record.audit_status == 0;
}

namespace HiveActivityPage {

std::int32_t GetStableHash(const HiveActivityModel& model) {
    const DateTime date = model.LocalCreateDate();
    // "yyyyMMdd"
    const std::string digest =
        base::Sha256(fmt::format("{:04}{:02}{:02}", date.year, date.month, date.day));
    std::uint32_t bits = 0;
    // Goes from byte 31 down to 28, so byte 28 ends up lowest: bytes 28 to 31 of 05 00 00 80 give
    // 0x80000005, which is negative and comes back as 2147483643.
    for (int i = 3; i >= 0; --i) {
        bits = (bits << 8) | static_cast<unsigned char>(digest[static_cast<std::size_t>(28 + i)]);
    }
    const auto value = std::bit_cast<std::int32_t>(bits);
    // Negating the most negative value would overflow; it stays as it is.
    if (value == std::numeric_limits<std::int32_t>::min()) return value;
    return value < 0 ? -value : value;
}

int Variant(const HiveActivityModel& model) {
    // The remainder of the most negative value is 0 too, as its lowest bit is.
    return GetStableHash(model) % 2 == 0 ? 1 : 2;
}

// Counts every record, also those IsShowRecord rejects: three contents with variant 2 give
// "03_02".
std::string CalActiveStencilName(const HiveActivityModel& model) {
    return fmt::format("{:02}_{:02}", model.Records().size(), Variant(model));
}

// Day 31 gives 1 and day 5 gives 0.
int CalPageBgIndex(const HiveActivityModel& model) {
    return model.LocalCreateDate().day % kPlainBackgrounds;
}

std::pair<std::string, std::string> GetMouthDayText(const HiveActivityModel& model) {
    const DateTime date = model.LocalCreateDate();
    return {kMonths.at(static_cast<std::size_t>(std::clamp(date.month, 1, 12) - 1)),
            fmt::format("{:02}", date.day)};
}

}  // namespace HiveActivityPage

}  // namespace diorama
