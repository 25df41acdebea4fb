#include "kit/local_storage.h"

#include "base/numbers.h"

namespace diorama {

std::int64_t LocalStorage::GetLong(std::string_view key, std::int64_t defaultValue) {
    return ParseNumber<std::int64_t>(GetString(key)).value_or(defaultValue);
}

double LocalStorage::GetDouble(std::string_view key, double defaultValue) {
    return ParseNumber<double>(GetString(key)).value_or(defaultValue);
}

void SharePreference::SaveBoolean(std::string_view key, bool value) {
    LocalStorage::SetBool(key, value);
    LocalStorage::Save();
}

void SharePreference::SaveString(std::string_view key, std::string_view value) {
    LocalStorage::SetString(key, value);
    LocalStorage::Save();
}

void SharePreference::SaveFloat(std::string_view key, float value) {
    LocalStorage::SetFloat(key, value);
    LocalStorage::Save();
}

void SharePreference::SaveInt(std::string_view key, int value) {
    LocalStorage::SetInt(key, value);
    LocalStorage::Save();
}

void SharePreference::SaveLong(std::string_view key, std::int64_t value) {
    LocalStorage::SetLong(key, value);
    LocalStorage::Save();
}

std::int64_t SharePreference::GetLong(std::string_view key, std::int64_t defaultValue) {
    const std::string text = GetString(key, fmt::to_string(defaultValue));
    if (const auto number = ParseNumber<std::int64_t>(text)) return *number;
    throw Error("the preference \"{}\" is not a number", key);
}

}  // namespace diorama
