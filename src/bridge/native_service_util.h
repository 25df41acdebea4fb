#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bridge/async_service.h"
#include "kit/cancellable_callback.h"

namespace diorama {

class GetServiceTimeTask;

struct UserTag {
    std::string Name;
    std::string TagId;
    std::string Icon;

    FIELDS((Name, "name"), (TagId, "id"), (Icon, "icon"))
};

/// The signed-in user, as the host knows them.
struct LocalUserInfoMsg {
    std::string userid;
    std::string nickname;
    int user_status = 0;
    std::string region;
    std::string birthday;
    std::vector<UserTag> UserTags;

    FIELDS(userid, nickname, user_status, region, birthday, (UserTags, "tag"))
};

/// Small queries to the host.
class NativeServiceUtil {
public:
    using UserQuery = CancellableCallback<std::optional<LocalUserInfoMsg>>;

    /// Calls back with the user, or with nothing if the reply holds none that can be read; unless
    /// the query has been cancelled by then.
    static Ref<UserQuery> QueryLocalUserInfo(Action<std::optional<LocalUserInfoMsg>> callback);

    /// Calls back with the server's time, or 0, and sets the task's `Success`; unless the task has
    /// been stopped by then.
    static void GetServiceTime(Ref<GetServiceTimeTask> task, Action<std::int64_t> callback);

    /// The Unix milliseconds in a reply to "getServerTime"; 0 if it failed or has none.
    static std::int64_t ServiceTimeOf(const AsyncService& reply);
};

}  // namespace diorama
