#pragma once

#include "entity/forward.h"
#include "widgets/bindings/shared_bindings.h"
#include "widgets/panels/app_panel.h"

namespace diorama {

class WorldGridDebugPanelView final : public AppPanelViewRef<WorldGridDebugPanelRef> {
public:
    void SetZone(const Ref<CObject>& zone) { zone_ = zone; }

private:
    void OnStart() override;
    void PreviewGift() const;
    void AddOutBox() const;

    Weak<CObject> zone_;
};

/// Two test buttons for developers that drive a zone's gift effects: one previews a gift, the other
/// boxes the preview. Argument 0 is the zone. Nothing in the app opens it.
class WorldGridDebugPanel final : public AppPanel<WorldGridDebugPanelView> {
public:
    /// The gift that the first button previews.
    static constexpr char kPreviewAssetId[] = "196074434229068870";

    void SetZone(const Ref<CObject>& zone);

private:
    void OnOpen(const Args& args) override;
    void OnViewStart() override;

    Weak<CObject> zone_;
};

}  // namespace diorama
