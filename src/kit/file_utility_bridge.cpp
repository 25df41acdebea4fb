#include "kit/file_utility_bridge.h"

#include "engine/scene/waits.h"
#include "kit/file_utility.h"

namespace diorama {
namespace {

std::optional<std::string> WithoutByteOrderMark(std::optional<std::string> text) {
    constexpr std::string_view kMark = "\uFEFF";
    if (text && text->starts_with(kMark)) text->erase(0, kMark.size());
    return text;
}

}  // namespace

std::optional<std::string> FileUtilityBridge::ReadAllBytes(const Path& filePath) {
    return exists(filePath) ? std::optional(ReadFile(filePath)) : std::nullopt;
}

std::optional<std::string> FileUtilityBridge::ReadAllText(const Path& filePath) {
    return WithoutByteOrderMark(ReadAllBytes(filePath));
}

Task<std::optional<std::string>> FileUtilityBridge::ReadAllBytesAsync(Path filePath) {
    if (!exists(filePath)) co_return std::nullopt;
    co_return co_await engine::RunInBackground([filePath] { return ReadAllBytes(filePath); });
}

Task<std::optional<std::string>> FileUtilityBridge::ReadAllTextAsync(Path filePath) {
    co_return WithoutByteOrderMark(co_await ReadAllBytesAsync(std::move(filePath)));
}

Task<> FileUtilityBridge::WriteAllBytesAsync(Path filePath, std::string data) {
    return engine::RunInBackground(
        [filePath, data = std::move(data)] { WriteAllBytes(filePath, data); });
}

void FileUtilityBridge::CreateDirectory(const Path& directory) {
    FileUtility::CreateDir(directory);
}

}  // namespace diorama
