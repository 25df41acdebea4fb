/*
 * Paths gather in memory in the order they are added, repeats included, and reach the disk only
 * when onSave is called. The instance that woke last is held weakly, so recording does not keep it
 * alive.
 */
#include "services/memory/recored_assets.h"

#include "base/global.h"
#include "base/text.h"
#include "engine/platform/platform.h"

namespace diorama {
namespace {

constexpr std::string_view kTemplateExtension = ".prefab";

struct LastRecorder {
    Weak<RecoredAssets> instance;
};

}  // namespace

REGISTER_TYPE(RecoredAssets);

Ref<RecoredAssets> RecoredAssets::Inst() {
    return Global<LastRecorder>::Get().instance.Lock();
}

void RecoredAssets::Wake() {
    Global<LastRecorder>::Get().instance = this;
}

void RecoredAssets::Add(std::string assetPath) {
    if (assetPath.ends_with(kTemplateExtension)) assets.push_back(std::move(assetPath));
}

Path RecoredAssets::PreloadFile() {
    // The app's data are its built-in resources.
    return (engine::Platform::Get().folders.resources / ".." / ".." / "ahpPreload.txt")
        .lexically_normal();
}

void RecoredAssets::onSave() const {
    std::vector<std::string_view> distinct;
    for (const std::string& path : assets) {
        // The linear search keeps the order of first recording: a, b, a is written as "a", "b".
        // The views point into assets, which must not change before the text is built.
        if (std::ranges::find(distinct, path) == distinct.end()) distinct.push_back(path);
    }
    std::string text;
    for (const std::string_view path : distinct) {
        if (!text.empty()) text += ",\n";
        text += fmt::format("\"{}\"", path);
    }
    WriteFileAtomically(PreloadFile(), text);
}

}  // namespace diorama
