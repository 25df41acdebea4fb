#pragma once

#include <cstdint>

#include "engine/platform/preferences.h"
#include "kit/json_utility.h"

namespace diorama {

/// Values in the device's preferences. A write reaches the disk with the next Save. A getter gives
/// its default for a key that is absent or does not read as its type.
class LocalStorage {
public:
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) {
        Store().SetString(key, value);
    }

    /// These three are stored as text.
    static void SetLong(std::string_view key, std::int64_t value) {
        SetString(key, fmt::to_string(value));
    }
    static void SetDouble(std::string_view key, double value) {
        SetString(key, fmt::to_string(value));
    }
    template <class T>
    static void SetObject(std::string_view key, const T& value) {
        SetString(key, ToJsonText(value));
    }

    static int GetInt(std::string_view key, int defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }

    /// Of stored numbers, only 1 is true.
    static bool GetBool(std::string_view key, bool defaultValue = false) {
        return GetInt(key, defaultValue ? 1 : 0) == 1;
    }
    static float GetFloat(std::string_view key, float defaultValue = 0) {
        return Store().GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue = 0);
    static double GetDouble(std::string_view key, double defaultValue = 0);
    template <class T>
    static T GetObject(std::string_view key, T defaultValue = T()) {
        return SerializeHelper::DeserializeOr<T>(GetString(key), std::move(defaultValue));
    }

    static bool Contains(std::string_view key) { return Store().HasKey(key); }
    static void Delete(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static void Save() { Store().Save(); }

private:
    static engine::Preferences& Store() { return engine::Preferences::Get(); }
};

class LocalStorageUtil {
public:
    /// Notes the snapshot service's last state file.
    static void SetHasStateFileName(std::string_view name) {
        LocalStorage::SetString("UnityHasStateFileNameKey", name);
    }
};

/// The same values as LocalStorage, in the same encodings, but each Save* is on the disk when it
/// returns. Deleting is not.
class SharePreference {
public:
    static void SaveBoolean(std::string_view key, bool value);
    static void SaveString(std::string_view key, std::string_view value);
    static void SaveFloat(std::string_view key, float value);
    static void SaveInt(std::string_view key, int value);
    static void SaveLong(std::string_view key, std::int64_t value);

    static bool GetBoolean(std::string_view key, bool defaultValue) {
        return LocalStorage::GetBool(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue) {
        return LocalStorage::GetString(key, defaultValue);
    }
    static float GetFloat(std::string_view key, float defaultValue) {
        return LocalStorage::GetFloat(key, defaultValue);
    }
    static int GetInt(std::string_view key, int defaultValue) {
        return LocalStorage::GetInt(key, defaultValue);
    }

    /// Throws Error if the stored text is not a number.
    static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue);

    static void DeleteValue(std::string_view key) { LocalStorage::Delete(key); }
    static void DeleteAll() { LocalStorage::DeleteAll(); }
};

}  // namespace diorama
