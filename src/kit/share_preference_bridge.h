#pragma once

#include <cstdint>
#include <string>

#include "base/namespaces.h"

namespace diorama {

/// Values that the host app keeps and shares with us. Each operation is one static call into the
/// host, and throws if that fails.
class SharePreferenceBridge {
public:
    static void SaveBoolean(const std::string& key, bool value);
    static void SaveString(const std::string& key, const std::string& value);
    static void SaveFloat(const std::string& key, float value);
    static void SaveInt(const std::string& key, int value);
    static void SaveLong(const std::string& key, std::int64_t value);

    static bool GetBoolean(const std::string& key, bool defaultValue);
    static std::string GetString(const std::string& key, const std::string& defaultValue);
    static float GetFloat(const std::string& key, float defaultValue);
    static int GetInt(const std::string& key, int defaultValue);
    static std::int64_t GetLong(const std::string& key, std::int64_t defaultValue);

    static void DeleteValue(const std::string& key);
    static void DeleteAll();
};

}  // namespace diorama
