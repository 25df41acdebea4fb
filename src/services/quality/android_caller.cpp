/*
 * Reaches objects and classes of the host by sending each request through CallHost as a method
 * name and a flat list of values. The host answers with an integer id, which HandleOf wraps in a
 * NativeHandle, and later requests send that id back. The JavaObject and JavaClass functions only
 * pick flags for two helpers: CallOn uses a handle that the caller has, and CallFresh makes one
 * for a single call.
 */
#include "services/quality/android_caller.h"

#include <vector>

#include "base/log.h"

namespace diorama::AndroidCaller {
namespace {

// `hostCall` may be unset, so it is tested first, and the error then names the method that was
// wanted.
HostValue CallHost(std::string_view method, std::span<const HostValue> arguments) {
    const auto& platform = engine::Platform::Get();
    if (!platform.hostCall) throw Error("there is no host to call {} on", method);
    return platform.hostCall(kNativeCallClass, method, arguments);
}

// Integer answers of 32 or 64 bits both serve as an id, and another type throws InvalidCastError.
// `isClass` is only recorded: the requests here do not send it.
NativeHandle HandleOf(HostValue answer, bool isClass) {
    return {detail::As<std::int64_t>(std::move(answer)), isClass};
}

}  // namespace

std::string FullName(std::string_view pkgName, std::string_view className) {
    return fmt::format("{}.{}", pkgName, className);
}

NativeHandle NewObject(std::string_view fullName) {
    // A named local, because the span passed below only points at it and it must live until the
    // host has answered.
    const HostValue name{std::string(fullName)};
    return HandleOf(CallHost("newObject", {&name, 1}), false);
}

NativeHandle FindClass(std::string_view fullName) {
    const HostValue name{std::string(fullName)};
    return HandleOf(CallHost("findClass", {&name, 1}), true);
}

void Dispose(const NativeHandle& handle) {
    const HostValue id{handle.id};
    CallHost("disposeHandle", {&id, 1});
}

NativeHandle CurrentActivity() {
    return HandleOf(CallHost("currentActivity", {}), false);
}

HostValue Call(const NativeHandle& handle, std::string_view methodName, bool isStatic,
               Arguments arguments) {
    // The id, the name and the static flag come first, then the arguments in their order. Calling
    // "setLevel" with 3 on the object with id 7 sends 7, "setLevel", false, 3.
    std::vector<HostValue> call{handle.id, std::string(methodName), isStatic};
    call.insert(call.end(), arguments.begin(), arguments.end());
    return CallHost("callMethod", call);
}

// For a handle that exists, the JavaObject and JavaClass forms act alike, since the handle already
// stands for an object or a class. Only `isStatic` tells these four apart.
void JavaObject_Call(const NativeHandle& obj, std::string_view methodName, bool isDisposed,
                     Arguments params) {
    detail::CallOn(obj, methodName, false, isDisposed, params);
}
void JavaObject_CallStatic(const NativeHandle& obj, std::string_view methodName, bool isDisposed,
                           Arguments params) {
    detail::CallOn(obj, methodName, true, isDisposed, params);
}
void JavaClass_Call(const NativeHandle& obj, std::string_view methodName, bool isDisposed,
                    Arguments params) {
    detail::CallOn(obj, methodName, false, isDisposed, params);
}
void JavaClass_CallStatic(const NativeHandle& obj, std::string_view methodName, bool isDisposed,
                          Arguments params) {
    detail::CallOn(obj, methodName, true, isDisposed, params);
}

// Here the first flag matters: true has CallFresh make an object, false has it look up the class.
void JavaObject_Call(std::string_view pkgName, std::string_view className,
                     std::string_view methodName, Arguments params) {
    detail::CallFresh(true, pkgName, className, methodName, false, params);
}
void JavaObject_CallStatic(std::string_view pkgName, std::string_view className,
                           std::string_view methodName, Arguments params) {
    detail::CallFresh(true, pkgName, className, methodName, true, params);
}
void JavaClass_Call(std::string_view pkgName, std::string_view className,
                    std::string_view methodName, Arguments params) {
    detail::CallFresh(false, pkgName, className, methodName, false, params);
}
void JavaClass_CallStatic(std::string_view pkgName, std::string_view className,
                          std::string_view methodName, Arguments params) {
    detail::CallFresh(false, pkgName, className, methodName, true, params);
}

namespace detail {

FreshHandle::~FreshHandle() {
    // A destructor may not throw, and an error of the call itself may be on its way out.
    Guarded([this] { Dispose(handle_); });
}

HostValue CallOn(const NativeHandle& obj, std::string_view methodName, bool isStatic,
                 bool isDisposed, Arguments params) {
    HostValue answer = Call(obj, methodName, isStatic, params);
    // Disposing comes last because the call needs the id. An error from it reaches the caller,
    // unlike one in FreshHandle's destructor.
    if (isDisposed) Dispose(obj);
    return answer;
}

HostValue CallFresh(bool object, std::string_view pkgName, std::string_view className,
                    std::string_view methodName, bool isStatic, Arguments params) {
    const std::string name = FullName(pkgName, className);
    // The answer is built before `handle` is destroyed, so the id is valid for the whole call.
    const FreshHandle handle(object ? NewObject(name) : FindClass(name));
    return Call(handle.Get(), methodName, isStatic, params);
}

}  // namespace detail
}  // namespace diorama::AndroidCaller
