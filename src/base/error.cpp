/*
 * Records the call stack when an Error is made and turns it into text only when asked.
 * DescribeError rethrows an exception to sort it by type, and builds the report from the same
 * pieces.
 */
#include "base/error.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <span>

#include "base/demangle.h"

namespace base {

Error::Error(const std::string& message) : std::runtime_error(message) {
    depth_ = backtrace(frames_.data(), static_cast<int>(frames_.size()));
}

std::string Error::StackTrace() const {
    std::string text;
    for (const void* frame : std::span(frames_).first(depth_)) {
        Dl_info module{};
        if (!dladdr(frame, &module) || !module.dli_fname) continue;
        const std::string_view path = module.dli_fname;
        // For a path without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path
        // is kept.
        text += fmt::format("  at {}+{:#x}\n", path.substr(path.rfind('/') + 1),
                            static_cast<const char*>(frame) - static_cast<char*>(module.dli_fbase));
    }
    return text;
}

ErrorReport DescribeError(const std::exception_ptr& error) {
    const auto kindOf = [](const std::exception& thrown) {
        return std::string(Unqualified(Demangle(typeid(thrown))));
    };
    try {
        if (error) std::rethrow_exception(error);
        return {};
    } catch (const Error& ours) {
        return {kindOf(ours), ours.what(), ours.StackTrace()};
    } catch (const std::exception& other) {
        // Other exceptions carry no stack, so a fresh Error records the one that leads here. A
        // null pointer never gets this far: it yields an empty report.
        return {kindOf(other), other.what(), Error("").StackTrace()};
    } catch (...) {
        return {"Unknown", "an exception of unknown type", Error("").StackTrace()};
    }
}

void ThrowIndexOutOfRange(long long index, std::size_t size) {
    throw OutOfRangeError("index {} is out of range for {} items", index, size);
}

}  // namespace base
