#include "kit/share_preference_bridge.h"

#include "base/log.h"
#include "engine/platform/platform.h"

namespace diorama {
namespace {

constexpr std::string_view kHostClass = "com.unity.plugin.UnityStorageManager";

void Call(std::string_view method, std::initializer_list<engine::HostValue> arguments) {
    engine::Platform::Get().CallHost(kHostClass, method, arguments);
}

template <class T>
T Ask(std::string_view method, const std::string& key, const T& defaultValue) {
    return engine::Platform::Get().CallHost<T>(kHostClass, method, {key, defaultValue});
}

}  // namespace

void SharePreferenceBridge::SaveBoolean(const std::string& key, bool value) {
    Call("SaveBoolean", {key, value});
}

void SharePreferenceBridge::SaveString(const std::string& key, const std::string& value) {
    Call("SaveString", {key, value});
}

void SharePreferenceBridge::SaveFloat(const std::string& key, float value) {
    Call("SaveFloat", {key, value});
}

void SharePreferenceBridge::SaveInt(const std::string& key, int value) {
    Call("SaveInt", {key, value});
}

void SharePreferenceBridge::SaveLong(const std::string& key, std::int64_t value) {
    Call("SaveLong", {key, value});
}

bool SharePreferenceBridge::GetBoolean(const std::string& key, bool defaultValue) {
    Log::Info("andorid class ={}key ={}", kHostClass, key);
    const bool value = Ask("GetBoolean", key, defaultValue);
    Log::Info("res = {}", value ? "True" : "False");
    return value;
}

std::string SharePreferenceBridge::GetString(const std::string& key,
                                             const std::string& defaultValue) {
    return Ask("GetString", key, defaultValue);
}

float SharePreferenceBridge::GetFloat(const std::string& key, float defaultValue) {
    return Ask("GetFloat", key, defaultValue);
}

int SharePreferenceBridge::GetInt(const std::string& key, int defaultValue) {
    return Ask("GetInt", key, defaultValue);
}

std::int64_t SharePreferenceBridge::GetLong(const std::string& key, std::int64_t defaultValue) {
    return Ask("GetLong", key, defaultValue);
}

void SharePreferenceBridge::DeleteValue(const std::string& key) {
    Call("DeleteValue", {key});
}

void SharePreferenceBridge::DeleteAll() {
    Call("DeleteAll", {});
}

}  // namespace diorama
