#pragma once

#include <vector>

#include "base/connection.h"
#include "engine/render/forward.h"
#include "engine/scene/node.h"
#include "entity/ability.h"
#include "services/forward.h"

namespace diorama {

/// What the background and the climate views share: the model of the element's asset, loaded
/// again whenever that changes. The newest asset wins; the element is complete once it shows.
class EnvironmentViewComponent : public CSOViewComponent {
public:
    /// Null until a load has succeeded.
    const Ref<engine::Node>& Loaded() const { return loaded_; }

protected:
    /// The asset that stands for that id.
    virtual std::string AssetToLoad(const std::string& assetId) const { return assetId; }
    /// Places a fresh model under the view. A failure leaves it as it is and still completes.
    virtual void Place(const Ref<engine::Node>& model) = 0;

    void OnStart() override;
    void OnRemove() override;
    void OnShowView() override { ShowLoaded(true); }
    void OnHideView() override { ShowLoaded(false); }
    void OnDestroyView() override { Clear(); }
    void OnRebuildView() override { Load(); }

    void Clear();

    std::vector<Connection> subscriptions_;

private:
    Task<> Load();
    void Reload() { Load(); }
    void ShowLoaded(bool show) const;

    Ref<engine::Node> loaded_;
    int request_ = 0;  // That of the newest load.
};

/// A backdrop under the room, tinted with the background's colour.
class BackgroundViewComponent final : public EnvironmentViewComponent {
public:
    /// Moves the backdrop to the position's x and z, keeping its height.
    void SetShadowBgPosition(const Vector3& position) const;

private:
    void OnStart() override;
    std::string AssetToLoad(const std::string& assetId) const override;
    void Place(const Ref<engine::Node>& model) override;
    void Recolor() const;
};

/// A weather effect.
class ClimateViewComponent final : public EnvironmentViewComponent {
    void Place(const Ref<engine::Node>& model) override;
};

/// The lighting rig, with its preset. The element's SceneObjectComponent holds it once it lights
/// the room. Of several loads, the newest wins, whichever ends first.
class LightViewComponent final : public CSOViewComponent {
public:
    /// The rig's "mainLight", or null.
    Ref<engine::Light> GetLight() const;
    /// Loads the rig again.
    void ChangeSpaceLight(const std::string& assetId);

private:
    void OnStart() override;
    void OnRemove() override;
    void OnActive(bool active) override;
    void OnShowView() override { ShowRig(true); }
    void OnHideView() override { ShowRig(false); }
    void OnDestroyView() override { Clear(); }
    void OnRebuildView() override { Load(); }

    Task<> Load();
    void Reload() { Load(); }
    /// Asks for the rig's asset as the view starts, a frame before the builder's notice starts the
    /// load, so that the load finds it ready and the rig lights the room's first frame.
    Task<> Prefetch();
    /// What the view asked for at its start, if it is that asset; it holds it no longer.
    Ref<ResLoadResult> TakePrefetched(const std::string& assetId);
    /// An empty asset id takes the rig away.
    void OnChangeSpaceLight(int evtId, const Args& args);
    void Clear();
    void Configure() const;
    void ShowRig(bool show) const;

    std::vector<Connection> subscriptions_;
    Ref<engine::Node> lightObj_;
    std::string prefetchedId_;
    Ref<ResLoadResult> prefetched_;  // Held until the first load takes it.
    int loadCount_ = 0;
    int request_ = 0;
};

}  // namespace diorama
