#pragma once

#include <fmt/format.h>

#include <array>
#include <exception>
#include <stdexcept>
#include <string>

#include "base/namespaces.h"

namespace base {

/// The base of our exceptions: a message and the call stack at which it was made.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message);

    template <class First, class... Rest>
    Error(fmt::format_string<First, Rest...> format, First&& first, Rest&&... rest)
        : Error(fmt::vformat(format, fmt::make_format_args(first, rest...))) {}

    /// One frame a line, as module and offset.
    std::string StackTrace() const;

private:
    std::array<void*, 24> frames_{};
    int depth_ = 0;
};

/// An empty reference was dereferenced.
class NullReferenceError : public Error {
public:
    using Error::Error;
};

/// A value is not of the type that was asked for.
class InvalidCastError : public Error {
public:
    using Error::Error;
};

/// An index or a key that the container does not have.
class OutOfRangeError : public Error {
public:
    using Error::Error;
};

/// A caller passed a value that the operation does not take.
class ArgumentError : public Error {
public:
    using Error::Error;
};

/// The operation does not fit the object's present state.
class InvalidOperationError : public Error {
public:
    using Error::Error;
};

/// An operation was asked for a case that it does not serve.
class NotImplementedError : public Error {
public:
    using Error::Error;
};

/// What any exception, ours or not, has to say for a report.
struct ErrorReport {
    std::string kind;  ///< The exception's class, without its namespace.
    std::string message;
    std::string stackTrace;  ///< Of the throw if it is an Error, else of the caller.
};

ErrorReport DescribeError(const std::exception_ptr& error = std::current_exception());

[[noreturn]] void ThrowIndexOutOfRange(long long index, std::size_t size);

/// `items[index]` for an index that comes from outside: throws OutOfRangeError if there is none.
template <class Items>
decltype(auto) At(Items& items, long long index) {
    const auto position = static_cast<std::size_t>(index);
    if (index < 0 || position >= std::size(items)) ThrowIndexOutOfRange(index, std::size(items));
    return items[position];
}

}  // namespace base
