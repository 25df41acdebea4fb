// Any reply of the host to "getGroupInfo" (the input's first line) and of the server to
// "get_hive" (the rest), each JSON or else text, as the apartment of 880001 opens: it shows the
// apartment or its special state, and closes again with every call answered.

#include "support/app_on_phone.h"

namespace diorama {
namespace {

constexpr char kGroupInfo[] = "GroupChatInfoService/getGroupInfo";
constexpr char kHive[] = "api/proxy/userspace/zone/get_hive";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    static fuzz::AppOnPhone app;
    const auto [group, rooms] = fuzz::FirstLine({data, size});
    app.phone.Override(kGroupInfo, {.result = fuzz::JsonOrText(group)});
    app.phone.Override(kHive, {.result = fuzz::JsonOrText(rooms)});
    app.phone.pages.OpenScene("HiveScene", {{"groupId", "880001"}, {"applySource", 2}});
    app.RunFrames(90);
    app.CloseAll();
    app.phone.Restore(kGroupInfo);
    app.phone.Restore(kHive);
    app.Settle();
    app.Forget();
    return 0;
}

}  // namespace diorama
