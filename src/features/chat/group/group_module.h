#pragma once

#include <string>

#include "base/record.h"
#include "services/modules/base_module_entry.h"

namespace diorama {

class CObject;

/// The group chat module's parameters.
struct ChatGroupIMModuleParams : Object {
    std::string previousPage;  ///< The host page the user came from.

    FIELDS(previousPage)
};

/// The skeleton of a group chat scene beside the private one. No scene name leads to it: the
/// module list registers none, so the host cannot open it. Each resume builds a root chat object
/// "ChatIM", which has no state and stays inactive; a pause destroys it.
class ChatGroupIMModule final : public BaseModuleEntry {
public:
    using BaseModuleEntry::BaseModuleEntry;

    /// Null before the parameters were read, and when they were absent or did not read.
    const Ref<ChatGroupIMModuleParams>& Data() const { return data_; }
    /// The chat object of the current resume, or null.
    const Ref<CObject>& ChatObject() const { return chatHiveIm_; }

    void OnEnter() override;
    void OnResume() override;
    void OnPause() override;
    void OnExit() override {}
    /// Hands the message to the chat object's receiver, if it has one; writes no result.
    Routine OnMessage(std::string msgType, Json msgParams, Ref<ServiceResult> result) override;

private:
    Ref<ChatGroupIMModuleParams> data_;
    Ref<CObject> chatHiveIm_;
};

}  // namespace diorama
