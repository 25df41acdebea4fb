/*
 * Asks the host for the signed-in user and the server's time, and turns an unreadable reply into
 * nothing or 0 instead of an error. A callback added to the pending call reads the reply through a
 * helper and passes it on, unless the query or task was stopped first.
 */
#include "bridge/native_service_util.h"

#include "bridge/native_manager.h"
#include "bridge/server_time.h"

namespace diorama {
namespace {

struct ServiceTime {
    std::int64_t serviceTime = 0;
    FIELDS(serviceTime)
};

// An error's result counts too.
std::optional<LocalUserInfoMsg> UserOf(const AsyncService& reply) {
    try {
        return reply.ResultAs<std::optional<LocalUserInfoMsg>>();
    } catch (const JsonError&) {
        // A result of the wrong shape ends up the same as an absent one, so callers have a single
        // empty case to handle.
        return std::nullopt;
    }
}

}  // namespace

Ref<NativeServiceUtil::UserQuery> NativeServiceUtil::QueryLocalUserInfo(
    Action<std::optional<LocalUserInfoMsg>> callback) {
    const auto query = New<UserQuery>(std::move(callback));
    const auto call =
        NativeManager::SendNativeService(HostApi::NativeAccountService::kGetLocalUserInfo);
    // Held weakly, since a call that owned its own callback and was owned by it would never be
    // freed.
    call->AddCompleted([query, call = Weak(call)] { query->Invoke(UserOf(*call.Lock())); });
    return query;
}

void NativeServiceUtil::GetServiceTime(Ref<GetServiceTimeTask> task,
                                       Action<std::int64_t> callback) {
    const auto call =
        NativeManager::SendNativeService(HostApi::GlobalSettingService::kGetServerTime);
    call->AddCompleted([task, callback, call = Weak(call)] {
        if (task->IsStopRequested) return;
        callback(ServiceTimeOf(*call.Lock()));
        // Set after the callback, so it stays unset if the callback throws.
        task->Success = true;
    });
}

std::int64_t NativeServiceUtil::ServiceTimeOf(const AsyncService& reply) {
    return reply.TryResultAs<ServiceTime>().value_or(ServiceTime()).serviceTime;
}

}  // namespace diorama
