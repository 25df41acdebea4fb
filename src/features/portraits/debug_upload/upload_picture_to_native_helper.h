#pragma once

#include <functional>

#include "base/routine.h"
#include "bridge/service_bus.h"
#include "features/portraits/records.h"

namespace diorama {

/// On a desktop with the debug switch on: hands the finished pictures to the debug server, so that
/// the one who runs the app can see them, and puts the server's addresses in place of the paths.
namespace UploadPictureToNativeHelper {

/// Posts each path that is set, in the order a-pose, empty state, has state, head, toy card,
/// group chat, collocation, to the debug server's "/uploadFiles" as the Base64 of the file, with
/// the headers "file_name" and "file_path" ("Screenshot"). A file whose upload fails keeps its
/// path. At the end `result`, if any, gets the response, and then `callback` runs, if any.
Routine UploadPictureToNative(Ref<ServiceResult> result, Ref<SnapshotResponseBean> response,
                              std::function<void()> callback);

}  // namespace UploadPictureToNativeHelper
}  // namespace diorama
