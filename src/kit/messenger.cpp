#include "kit/messenger.h"

#include "base/log.h"

namespace diorama::detail {

void WarnOfRemovalFromUnknownId(int id) {
    Log::Warning(
        "Attempting to remove listener with for event type {0} but current listener is null.{1}", 0,
        id);
}

std::string DescribeTable(std::string_view kind, std::initializer_list<const TypeInfo*> types) {
    std::vector<std::string_view> names;
    for (const TypeInfo* type : types) names.push_back(type->Name());
    return names.empty() ? fmt::format("{}\n", kind)
                         : fmt::format("{}<{}>\n", kind, fmt::join(names, ", "));
}

std::string DescribeId(int id) {
    return fmt::format("{}: -----------------\n", id);
}

std::string DescribeListener(const Object* receiver) {
    return fmt::format("{}\n", receiver ? receiver->Type().FullName() : "null");
}

}  // namespace diorama::detail
