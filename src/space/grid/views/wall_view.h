#pragma once

#include "engine/scene/node.h"
#include "entity/ability.h"
#include "services/forward.h"
#include "space/grid/views/outline_view.h"

namespace diorama {

/// Keeps a wall's model in step with its asset, colour and outline components. The wall's two
/// completion flags are false while it loads, and true afterwards even if there is no model.
class WallViewComponent : public CSOViewComponent {
public:
    /// Null if there is none.
    const Ref<engine::Node>& WallGo() const { return model_; }

protected:
    /// Whether the room's colour tints that asset: only the default walls.
    virtual bool TakesRoomColor(const std::string& assetId) const;
    virtual EmWallType OutlineType() const { return EmWallType::LeftWall; }

private:
    void OnStart() override;
    void OnRemove() override { subscriptions_.clear(); }

    Task<> Load();
    void ShowModel(const Ref<ResLoadResult>& asset);
    void FitColumn(const ResLoadResult& asset) const;
    void SetComplete(bool complete) const;
    void Recolor() const;
    void AttachOutline() const;
    const std::string& AssetId() const;

    Ref<engine::Node> model_;
    std::vector<Connection> subscriptions_;
    bool isLoading_ = false;
};

}  // namespace diorama
