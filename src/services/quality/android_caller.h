#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/platform.h"

namespace diorama {

/// A host-side object or class, reached by static calls into the host. Whoever gets one owns it
/// and disposes of it.
struct NativeHandle {
    std::int64_t id = 0;
    bool isClass = false;
};

/// A convenience layer over the host's native-call interface, for the device-rating toolkit: it
/// calls a method by name on a native object or class, disposes the handle afterwards if asked,
/// and can make the handle itself from a package and a class name. It keeps no state and catches
/// nothing: a missing class or method, or a failing call, raises the native-call error to the
/// caller.
namespace AndroidCaller {

using engine::HostValue;
using Arguments = std::span<const HostValue>;

/// The host class of the native-call interface's static calls.
inline constexpr std::string_view kNativeCallClass = "NativeCall";

/// pkgName + "." + className.
std::string FullName(std::string_view pkgName, std::string_view className);

/// A fresh object of the class, made with its parameterless constructor.
NativeHandle NewObject(std::string_view fullName);
/// The class itself.
NativeHandle FindClass(std::string_view fullName);
void Dispose(const NativeHandle& handle);

/// The host's current activity object.
NativeHandle CurrentActivity();

/// A call of an instance (or with `isStatic`, a static) method on the handle's object or class.
HostValue Call(const NativeHandle& handle, std::string_view methodName, bool isStatic,
               Arguments arguments);

void JavaObject_Call(const NativeHandle& obj, std::string_view methodName, bool isDisposed,
                     Arguments params = {});
void JavaObject_CallStatic(const NativeHandle& obj, std::string_view methodName, bool isDisposed,
                           Arguments params = {});
void JavaClass_Call(const NativeHandle& obj, std::string_view methodName, bool isDisposed,
                    Arguments params = {});
void JavaClass_CallStatic(const NativeHandle& obj, std::string_view methodName, bool isDisposed,
                          Arguments params = {});

void JavaObject_Call(std::string_view pkgName, std::string_view className,
                     std::string_view methodName, Arguments params = {});
void JavaObject_CallStatic(std::string_view pkgName, std::string_view className,
                           std::string_view methodName, Arguments params = {});
void JavaClass_Call(std::string_view pkgName, std::string_view className,
                    std::string_view methodName, Arguments params = {});
void JavaClass_CallStatic(std::string_view pkgName, std::string_view className,
                          std::string_view methodName, Arguments params = {});

namespace detail {

/// The answer as a `T`, by the rules of Platform::CallHost. Throws InvalidCastError.
template <class T>
T As(HostValue answer) {
    if (T* value = std::get_if<T>(&answer)) return std::move(*value);
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        if (auto* value = std::get_if<std::int32_t>(&answer)) return static_cast<T>(*value);
        if (auto* value = std::get_if<std::int64_t>(&answer)) return static_cast<T>(*value);
    }
    throw InvalidCastError("the native call answered with a value of another type");
}

/// Makes a handle and disposes of it when it goes, also when the call in between throws.
class FreshHandle {
public:
    explicit FreshHandle(NativeHandle handle) : handle_(handle) {}
    ~FreshHandle();
    FreshHandle(const FreshHandle&) = delete;
    FreshHandle& operator=(const FreshHandle&) = delete;
    const NativeHandle& Get() const { return handle_; }

private:
    NativeHandle handle_;
};

HostValue CallOn(const NativeHandle& obj, std::string_view methodName, bool isStatic,
                 bool isDisposed, Arguments params);
HostValue CallFresh(bool object, std::string_view pkgName, std::string_view className,
                    std::string_view methodName, bool isStatic, Arguments params);

}  // namespace detail

template <class T>
T JavaObject_CallBack(const NativeHandle& obj, std::string_view methodName, bool isDisposed,
                      Arguments params = {}) {
    return detail::As<T>(detail::CallOn(obj, methodName, false, isDisposed, params));
}
template <class T>
T JavaObject_CallStaticBack(const NativeHandle& obj, std::string_view methodName, bool isDisposed,
                            Arguments params = {}) {
    return detail::As<T>(detail::CallOn(obj, methodName, true, isDisposed, params));
}
template <class T>
T JavaClass_CallBack(const NativeHandle& obj, std::string_view methodName, bool isDisposed,
                     Arguments params = {}) {
    return detail::As<T>(detail::CallOn(obj, methodName, false, isDisposed, params));
}
template <class T>
T JavaClass_CallStaticBack(const NativeHandle& obj, std::string_view methodName, bool isDisposed,
                           Arguments params = {}) {
    return detail::As<T>(detail::CallOn(obj, methodName, true, isDisposed, params));
}

template <class T>
T JavaObject_CallBack(std::string_view pkgName, std::string_view className,
                      std::string_view methodName, Arguments params = {}) {
    return detail::As<T>(detail::CallFresh(true, pkgName, className, methodName, false, params));
}
template <class T>
T JavaObject_CallStaticBack(std::string_view pkgName, std::string_view className,
                            std::string_view methodName, Arguments params = {}) {
    return detail::As<T>(detail::CallFresh(true, pkgName, className, methodName, true, params));
}
template <class T>
T JavaClass_CallBack(std::string_view pkgName, std::string_view className,
                     std::string_view methodName, Arguments params = {}) {
    return detail::As<T>(detail::CallFresh(false, pkgName, className, methodName, false, params));
}
template <class T>
T JavaClass_CallStaticBack(std::string_view pkgName, std::string_view className,
                           std::string_view methodName, Arguments params = {}) {
    return detail::As<T>(detail::CallFresh(false, pkgName, className, methodName, true, params));
}

}  // namespace AndroidCaller
}  // namespace diorama
