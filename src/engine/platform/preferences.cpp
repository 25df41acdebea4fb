/*
 * Keeps preferences as one JSON object in memory, read from a file on construction and written
 * back by Save. Setters and deletions only mark the object as changed, so Save does nothing until
 * there is something new. The shared instance also saves when it is destroyed.
 */
#include "engine/platform/preferences.h"

#include "base/global.h"
#include "base/log.h"
#include "engine/platform/platform.h"

namespace engine {
namespace {

Path DeviceFile() {
    const Path& folder = Platform::Get().folders.persistent;
    return folder.empty() ? Path() : folder / "preferences.json";
}

struct DevicePreferences : Preferences {
    DevicePreferences() : Preferences(DeviceFile()) {}
    ~DevicePreferences() { Save(); }
};

}  // namespace

Preferences& Preferences::Get() {
    return Global<DevicePreferences>::Get();
}

Preferences::Preferences(Path file) : file_(std::move(file)) {
    const auto text = TryReadFile(file_);
    if (!text) return;
    // Valid JSON that is not an object counts as damaged too, since values are looked up by key.
    if (auto stored = TryParseJson(*text); stored && stored->is_object()) {
        values_ = std::move(*stored);
        return;
    }
    Log::Warning("{} is damaged; starting with no preferences", file_.string());
    std::error_code ignored;
    std::filesystem::rename(file_, file_.string() + ".broken", ignored);
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    const Json& value = Member(values_, key);
    return value.is_number_integer() ? value.get<int>() : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    const Json& value = Member(values_, key);
    // A whole number does not pass as a float: a stored 2 gives the fallback, a stored 2.0 gives
    // 2.
    return value.is_number_float() ? value.get<float>() : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    const Json& value = Member(values_, key);
    return value.is_string() ? TextOf(value) : std::string(fallback);
}

void Preferences::DeleteKey(std::string_view key) {
    changed_ |= values_.erase(std::string(key)) > 0;
}

void Preferences::DeleteAll() {
    values_.clear();
    changed_ = true;
}

void Preferences::Save() {
    if (!changed_ || file_.empty()) return;
    // A failed write leaves the mark set, so the change is not forgotten.
    changed_ = !Guarded([&] { WriteFileAtomically(file_, DumpJson(values_, 1)); });
}

void Preferences::Set(std::string_view key, Json value) {
    values_[std::string(key)] = std::move(value);
    changed_ = true;
}

}  // namespace engine
