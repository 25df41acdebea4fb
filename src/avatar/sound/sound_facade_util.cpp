/*
 * Uploads a local file to the debug host in one POST, with the body as Base64 text and the name
 * and target folder in headers.
 */
#include "avatar/sound/sound_facade_util.h"

#include "base/digest.h"
#include "bridge/editor_debug_controller.h"
#include "engine/platform/web_request.h"

namespace diorama::SoundFacadeUtil {
namespace {

struct HttpData {
    std::string result;
    FIELDS(result)
};

}  // namespace

// The paths are taken by value because the coroutine may outlive the caller's strings while it is
// suspended.
Task<std::string> SendBinary2Na(std::string localPath, std::string targetPath) {
    const engine::WebResponse response = co_await engine::SendWebRequest({
        .url = EditorDebugController::Instance()->DebugIp() + "/uploadFiles",
        .method = "POST",
        .headers = {{"Content-Type", "text/plain"},
                    {"file_name", Path(localPath).filename().string()},
                    {"file_path", targetPath}},
        .body = EncodeBase64(ReadFile(localPath)),
    });
    co_return response.Ok() ? FromJsonText<HttpData>(response.body).result : "";
}

}  // namespace diorama::SoundFacadeUtil
