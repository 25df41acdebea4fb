#pragma once

#include "services/modules/base_module_entry.h"

namespace diorama {

class CObject;
struct ChatIMModuleParams;

/// The scene module "PrivateChatScene", shown above the host's one-to-one chat page. It owns a
/// root object from enter to exit, and builds a new chat object under it on every resume; a pause
/// destroys that chat object with everything under it. The host must start the chat
/// ("InteractiveZoneService" / "StartPrivateChat") after every resume.
class PrivateChatModule final : public BaseModuleEntry {
public:
    static constexpr char kSceneName[] = "PrivateChatScene";

    using BaseModuleEntry::BaseModuleEntry;

    /// The chat object of the last resume, which a pause has destroyed; null before the first.
    Ref<CObject> GetIMCObject() const { return chatIm_; }
    /// As the host gave them; the default ones from the first resume on when it gave none, or text
    /// that does not read.
    const Ref<ChatIMModuleParams>& Data() const { return data_; }

    bool IsVisible = false;  ///< Between the visible and the invisible hooks.

    void OnEnter() override;
    void OnResume() override;
    void OnPause() override;
    void OnExit() override;
    void OnVisible() override;
    void OnInvisible() override;
    Routine OnMessage(std::string msgType, Json msgParams, Ref<ServiceResult> result) override;

private:
    void PrepareData();

    Ref<CObject> moduleObj_;
    Ref<CObject> chatIm_;
    Ref<ChatIMModuleParams> data_;
};

}  // namespace diorama
