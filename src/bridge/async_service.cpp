#include "bridge/async_service.h"

namespace diorama {

void AsyncService::AddCallback(Action<const Json&> success, Failed failed) {
    AddCompleted({this, [this, success = std::move(success), failed = std::move(failed)] {
                      Report(success, failed);
                  }});
}

void AsyncService::SetSuccess(Json result) {
    if (IsDone()) return;
    state_ = AsyncServiceState::Success;
    result_ = std::move(result);
    CallAll();
}

void AsyncService::SetError(RemoteError error) {
    if (IsDone()) return;
    state_ = AsyncServiceState::Failed;
    error_ = std::move(error);
    result_ = error_.result.is_string() ? TryParseJson(TextOf(error_.result)).value_or(Json())
                                        : error_.result;
    CallAll();
}

void AsyncService::Report(const Action<const Json&>& success, const Failed& failed) const {
    try {
        if (IsValid()) {
            if (success) success(result_);
        } else if (failed) {
            failed(error_);
        }
    } catch (...) {
        if (!failed) return;
        const ErrorReport report = DescribeError();
        failed({ErrorCode::Unknown,
                fmt::format("Message:{0}\n  StackTrace{1}\n Source:{2}\n TargetSite :{3} ",
                            report.message, report.stackTrace, report.kind, "AddCallback")});
    }
}

}  // namespace diorama
