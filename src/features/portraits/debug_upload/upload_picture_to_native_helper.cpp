/*
 * Posts the picture files named in a response to a debug server, one after another, and replaces
 * each uploaded file's path with the result the server returns. A path that is absent, a file that
 * can't be read, a failed request or an answer that isn't valid JSON leaves that field as it was,
 * and the loop goes on. The response is then serialized with new and old paths alike.
 */
#include "features/portraits/debug_upload/upload_picture_to_native_helper.h"

#include <array>

#include "base/digest.h"
#include "base/files.h"
#include "base/log.h"
#include "bridge/editor_debug_controller.h"
#include "engine/platform/web_request.h"
#include "space/snapshot/snapshot_utility.h"

namespace diorama::UploadPictureToNativeHelper {
namespace {

using Field = std::optional<std::string> SnapshotResponseBean::*;

// Member pointers let one loop both read and overwrite the fields. A field missing from this list
// is not uploaded.
constexpr std::array<Field, 7> kOrder{
    &SnapshotResponseBean::a_pose_path,     &SnapshotResponseBean::empty_state_path,
    &SnapshotResponseBean::has_state_path,  &SnapshotResponseBean::head_path,
    &SnapshotResponseBean::toy_card_path,   &SnapshotResponseBean::group_chat_path,
    &SnapshotResponseBean::collocation_path};

}  // namespace

Routine UploadPictureToNative(Ref<ServiceResult> result, Ref<SnapshotResponseBean> response,
                              std::function<void()> callback) {
    const auto controller = EditorDebugController::Instance();
    const std::string url = (controller ? controller->DebugIp() : std::string()) + "/uploadFiles";
    for (const Field field : kOrder) {
        // A reference, so that assigning the server's result below changes the response itself.
        std::optional<std::string>& path = (*response).*field;
        if (!path) continue;
        const auto bytes = TryReadFile(*path);
        if (!bytes) continue;
        const Task<engine::WebResponse> post = engine::SendWebRequest({
            .url = url,
            .method = "POST",
            .headers = {{"Content-Type", "text/plain"},
                        {"file_name", Path(*path).filename().string()},
                        {"file_path", "Screenshot"}},
            .body = EncodeBase64(*bytes),
        });
        // Suspends until the request has ended; its result may be read only after that.
        co_yield post;
        const engine::WebResponse& reply = post.Result();
        if (!reply.Ok()) continue;
        try {
            path = FromJsonText<SnapshotUtility::HttpData>(reply.body).result;
        } catch (const JsonError& error) {
            Log::Warning("the debug server's answer for {} is unreadable: {}", *path, error.what());
        }
    }
    if (result) result->Value = ToJson(*response);
    // Runs after the result is filled in, and also when no upload succeeded.
    if (callback) callback();
}

}  // namespace diorama::UploadPictureToNativeHelper
