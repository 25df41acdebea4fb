#pragma once

#include "bridge/async_service.h"
#include "bridge/json_payload.h"
#include "bridge/server_paths.h"

namespace diorama {

/// Requests to the app's server, which the host makes with its own session. There is no time-out
/// and no retry; every kind of failure is a failed AsyncService with the host's or server's code.
///
///     auto reply = co_await HttpRequest::HttpGetRequest(ServerPath::kGetHive, {{"id", id}});
class HttpRequest {
public:
    template <class T>
    using Success = std::type_identity_t<Action<const T&>>;

    /// `parameters` are the query of a GET or the body of a POST.
    static Ref<AsyncService> HttpServiceRequest(std::string_view method, std::string_view path,
                                                JsonPayload parameters);
    static Ref<AsyncService> HttpGetRequest(std::string_view path, JsonPayload parameters = {});
    static Ref<AsyncService> HttpPostRequest(std::string_view path, JsonPayload parameters = {});

    /// The same calls as tasks, which end well even when the call fails.
    static Task<Ref<AsyncService>> HttpGetRequestAsync(std::string_view path,
                                                       JsonPayload parameters = {});
    static Task<Ref<AsyncService>> HttpPostRequestAsync(std::string_view path,
                                                        JsonPayload parameters = {});

    /// The same calls with callbacks; see AsyncService::AddCallback.
    template <class T>
    static void HttpActionRequest(std::string_view method, std::string_view path,
                                  JsonPayload parameters, Success<T> success,
                                  AsyncService::Failed failed = {}) {
        HttpServiceRequest(method, path, std::move(parameters))
            ->AddCallback<T>(std::move(success), std::move(failed));
    }

    template <class T>
    static void HttpGetRequest(std::string_view path, JsonPayload parameters, Success<T> success,
                               AsyncService::Failed failed = {}) {
        HttpActionRequest<T>("GET", path, std::move(parameters), success, failed);
    }

    template <class T>
    static void HttpPostRequest(std::string_view path, JsonPayload parameters, Success<T> success,
                                AsyncService::Failed failed = {}) {
        HttpActionRequest<T>("POST", path, std::move(parameters), success, failed);
    }
};

}  // namespace diorama
