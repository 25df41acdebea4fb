// Uploading and previewing pictures.

#include "host/peer/topic.h"

namespace host {
namespace {

// Turns a local file path into a url by handing the file's content to the phone's web side.
const Topic kImages([](Phone& phone) {
    phone.services.Serve("ImageService/uploadImage", [&](const Call& call) {
        const Path file = Text(call.params, "path");
        // The extension keeps its leading dot, as in ".png", and is empty for a name without one.
        return Json{{"url", phone.Web().Upload(ReadFile(file), file.extension().string())}};
    });

    phone.pages.AddRoute("open_image_preview_page", {.title = "图片预览"});
});

}  // namespace
}  // namespace host
