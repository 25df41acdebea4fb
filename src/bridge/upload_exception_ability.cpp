#include "bridge/upload_exception_ability.h"

#include "bridge/native_manager.h"
#include "entity/cso.h"

namespace diorama {

void UploadExceptionAbility::OnAdd() {
    Log::Written().Add({this, &UploadExceptionAbility::LogCallback});
    CSO::OnException().Add({this, &UploadExceptionAbility::UploadException});
}

void UploadExceptionAbility::LogCallback(const LogEntry& entry) {
    if (entry.kind == LogKind::Exception) UploadException(entry.text, entry.stackTrace);
}

void UploadExceptionAbility::UploadException(const std::string& reason,
                                             const std::string& stackTrace) {
    try {
        NativeManager::SendNativeService(HostApi::ExceptionReportService::kUnityReport,
                                         {{"reason", reason}, {"stackTrace", stackTrace}});
    } catch (...) {
        // Our caller is the last guard of a failure, and must not be handed another. A frame that
        // the host refused is recalled after the next heartbeat.
    }
}

}  // namespace diorama
