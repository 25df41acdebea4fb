#pragma once

#include <optional>
#include <string>

#include "base/connection.h"
#include "catalog/forward.h"
#include "entity/ability.h"

namespace diorama {

class FireMono;
class ResLoadResult;
struct FireInfoModel;
struct StartPrivateChatInfo;

/// The pair's friendship fire in the background: fetches the friend's record when the chat starts,
/// which fills the app's friendship record, lights the fire at each new background's "huolu", and
/// maps the record's fire status to the fire's state.
class ChatIMBackgroundFireViewComponent final : public CSOViewComponent {
public:
    static constexpr char FireAssetId[] = "344925691697115137";

    /// Lights the fire under `root`, after clearing the last one.
    Task<> InitFireTarget(Ref<engine::Node> root);
    /// Applies the friendship record's state to the fire; nothing before it is lit.
    void UpdateState();

    const Ref<FireMono>& Fire() const { return fireMono_; }

private:
    void OnStart() override;
    void OnRemove() override;

    void OnChatIMDataDirty();
    void OnFriendRecord(const Ref<FireInfoModel>& model);

    Ref<FireMono> fireMono_;
    bool isInited_ = false;  ///< A state was applied once; a rebuilt fire starts in its state.
    Ref<StartPrivateChatInfo> startPrivateChatInfo_;
    Ref<engine::Node> currFireGobj_;
    const ::Asset::Prop* currFireConf_ = nullptr;
    Ref<ResLoadResult> currFireRes_;
    std::optional<CancellationSource> cancellationTokenSource_;
    Connection startInfo_;
};

}  // namespace diorama
