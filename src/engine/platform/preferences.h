#pragma once

#include <string>
#include <string_view>

#include "base/files.h"
#include "base/json.h"

namespace engine {

/// Small typed values that outlast the process. A key holds one value; read as another type, it
/// gives the fallback. Changes reach the disk on Save, which the engine also calls when it pauses
/// or stops.
class Preferences {
public:
    /// The ones in the persistent folder; with no such folder, they are kept in memory only.
    static Preferences& Get();

    /// A file that cannot be understood is set aside as "<file>.broken", with a warning.
    explicit Preferences(Path file);

    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, JsonFloat(value)); }
    void SetString(std::string_view key, std::string_view value) { Set(key, value); }

    bool HasKey(std::string_view key) const { return !Member(values_, key).is_null(); }
    /// Every key with its value, as they would be saved.
    const Json& Values() const { return values_; }
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes what has changed, all or nothing. A failure is logged, and the next call tries again.
    void Save();

private:
    void Set(std::string_view key, Json value);

    Path file_;
    Json values_ = Json::object();
    bool changed_ = false;
};

}  // namespace engine
