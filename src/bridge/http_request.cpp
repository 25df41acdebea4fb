/*
 * Turns GET and POST requests into calls of one host service action, since the host does the
 * actual transfer. Both methods meet in HttpServiceRequest, which sends path and parameters as the
 * payload and the method in the options; the Async forms wrap the same call in WhenDone.
 */
#include "bridge/http_request.h"

#include "bridge/native_manager.h"

namespace diorama {

Ref<AsyncService> HttpRequest::HttpServiceRequest(std::string_view method, std::string_view path,
                                                  JsonPayload parameters) {
    Json payload = {{"path", path}};
    // Parameters that were left out stay as a null member here, since SendNativeService replaces
    // only a null at the top of the payload.
    payload["parameters"] = std::move(parameters.json);
    return NativeManager::SendNativeService(HostApi::NAServerReq::kRequest, std::move(payload),
                                            {{"method", method}});
}

Ref<AsyncService> HttpRequest::HttpGetRequest(std::string_view path, JsonPayload parameters) {
    return HttpServiceRequest("GET", path, std::move(parameters));
}

Ref<AsyncService> HttpRequest::HttpPostRequest(std::string_view path, JsonPayload parameters) {
    return HttpServiceRequest("POST", path, std::move(parameters));
}

Task<Ref<AsyncService>> HttpRequest::HttpGetRequestAsync(std::string_view path,
                                                         JsonPayload parameters) {
    return WhenDone(HttpGetRequest(path, std::move(parameters)));
}

Task<Ref<AsyncService>> HttpRequest::HttpPostRequestAsync(std::string_view path,
                                                          JsonPayload parameters) {
    return WhenDone(HttpPostRequest(path, std::move(parameters)));
}

}  // namespace diorama
