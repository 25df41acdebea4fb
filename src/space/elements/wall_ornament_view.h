#pragma once

#include <vector>

#include "base/connection.h"
#include "engine/scene/node.h"
#include "entity/ability.h"

namespace diorama {

class ContainerActionComponent;
struct ZoneOnVisibleMsgComponent;

/// Loads a wall ornament's model under the entity, and keeps it: a later change of asset only
/// loads while no model is shown. Creation completes with the load, even one that gives nothing.
class WallOrnamentViewComponent : public CSOViewComponent {
public:
    /// Called each time a model has been loaded and placed.
    Action<> ViewLoadComplete;

    const Ref<engine::Node>& WallOrnamentGo() const { return wallOrnamentGo_; }
    bool IsLoaded() const { return isLoaded_; }
    void SetIsLoaded(bool loaded) { isLoaded_ = loaded; }

protected:
    void OnStart() override;
    void OnRemove() override;

private:
    Task<> LoadView();
    void AssetIdNotify(const Ref<CSODirtyComponent<>>& /*comp*/) { LoadView(); }

    bool isLoading_ = false;
    Ref<engine::Node> wallOrnamentGo_;
    std::optional<CancellationSource> wallCts_;
    bool isLoaded_ = false;
    Connection assetIdNotice_;
};

/// The base of the views of an ornament kind: it hears the music wall's requests and the zone
/// being shown again.
class OrnamentViewComponent : public CSOViewComponent {
protected:
    void OnStart() override;
    void OnDestroyView() override;
    void OnRemove() override;

    virtual void OnContainerActionComponent(const Ref<ContainerActionComponent>& /*comp*/) {}
    virtual void ZoneOnVisible(const Ref<ZoneOnVisibleMsgComponent>& /*comp*/) {}

    Ref<WallOrnamentViewComponent> ModelView() const {
        return GetView<WallOrnamentViewComponent>();
    }

private:
    std::vector<Connection> subscriptions_;
};

}  // namespace diorama
