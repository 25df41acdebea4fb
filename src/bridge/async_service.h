#pragma once

#include <optional>
#include <string>

#include "base/record.h"
#include "kit/callback_wait.h"

namespace diorama {

/// The codes of the service layer itself. The host and the server have more.
struct ErrorCode {
    enum : int { Success, Unknown, NoSuchService, PaseError };
};

/// Why a call failed.
struct RemoteError {
    int code = ErrorCode::Success;
    std::string msg;
    std::string tips;  ///< From the server, a text meant for the user.
    Json result;

    FIELDS(code, msg, tips, result)
};

/// Thrown by an app service to answer with an error of its choice.
class ServiceException : public Error {
public:
    ServiceException(int code, const std::string& msg, std::string tips, Json result = nullptr)
        : Error(msg), Err{code, msg, std::move(tips), std::move(result)} {}

    RemoteError Err;
};

enum class AsyncServiceState { Waiting, Success, Failed };

/// A service call under way. It ends when the reply comes, however long that takes, and runs its
/// callbacks even if the caller has dropped it. Awaiting it never throws.
///
///     const auto reply = co_await HttpRequest::HttpGetRequest(path, {{"user_id", userId}});
///     if (const auto zone = reply->TryResultAs<ZoneInfoModel>()) ...
class AsyncService final : public CallbackWait {
public:
    using Failed = Action<const RemoteError&>;

    bool IsDone() const override { return state_ != AsyncServiceState::Waiting; }
    bool IsValid() const override { return error_.code == ErrorCode::Success; }

    /// Null while waiting. After a failure, the error's result, read as JSON if it is a text.
    const Json& Result() const { return result_; }

    /// Its code is 0 unless the call has failed.
    const RemoteError& Error() const { return error_; }

    /// The result's JSON text; of a string, its content; of null, nothing.
    std::string ToResultString() const { return TextOf(result_); }

    /// The result as a `T`, also where the host sent it as a string of JSON. Null gives a default
    /// `T`. Throws JsonError.
    template <class T>
    T ResultAs() const {
        if constexpr (std::is_same_v<T, std::string>) {
            return ToResultString();
        } else if (!HasResult()) {
            return FromJson<T>(base::detail::kIsRef<T> ? Json::object() : Json());
        } else {
            return result_.is_string() ? FromJsonText<T>(ToResultString()) : FromJson<T>(result_);
        }
    }

    /// Nothing unless the call has succeeded with a result that reads as a `T`.
    template <class T>
    std::optional<T> TryResultAs() const {
        if (!IsValid() || !HasResult()) return std::nullopt;
        try {
            return ResultAs<T>();
        } catch (const JsonError&) {
            return std::nullopt;
        }
    }

    /// Calls one of the two when the call ends; either may be empty. What they throw is handed to
    /// `failed` as an error of code 1.
    void AddCallback(Action<const Json&> success, Failed failed = {});

    /// As above, with the result as ResultAs gives it. A ServiceException keeps its own error.
    template <class T>
    void AddCallback(std::type_identity_t<Action<const T&>> success, Failed failed = {}) {
        const auto convert = [this, success = std::move(success), failed](const Json&) {
            try {
                if (success) success(ResultAs<T>());
            } catch (const ServiceException& exception) {
                if (failed) failed(exception.Err);
            }
        };
        AddCallback({this, convert}, std::move(failed));
    }

    /// The first outcome stands.
    void SetSuccess(Json result);
    void SetError(RemoteError error);

private:
    bool HasResult() const { return !result_.is_null() && result_ != ""; }
    void Report(const Action<const Json&>& success, const Failed& failed) const;

    AsyncServiceState state_ = AsyncServiceState::Waiting;
    Json result_;
    RemoteError error_;
};

}  // namespace diorama
