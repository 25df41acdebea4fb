#pragma once

#include "engine/scene/behaviour.h"

namespace diorama {

class AssetHandlePoolAbility;

/// For a test scene: shows the asset handle pool's figures in an overlay of green lines, and can
/// load every object template of every package in turn, to exercise the pool. It survives scene
/// loads. Without the pool's ability it logs so and shows nothing.
class AHPTest final : public engine::Behaviour {
public:
    /// Starts the load loop; stopLoadAsset lets the asset in hand finish, then ends it.
    void startLoadAsset();
    void stopLoadAsset() { loading_ = false; }

    /// What the overlay shows; empty without the ability.
    std::vector<std::string> Lines();

    bool Loading() const { return loading_; }

    int LoadCount = 0;

    /// How each line is drawn.
    struct LabelStyle {
        int fontSize = 60;
        std::string color = "#00FF00";
        std::string alignment = "Center";
    } customLabelStyle;

private:
    void Wake() override;
    void Update() override;
    void OnDisable() override;
    base::Routine LoadLoop();
    void Draw(const std::vector<std::string>& lines);

    Weak<AssetHandlePoolAbility> assetHandlePoolAbility_;
    bool lookedUp_ = false;
    bool loading_ = false;
    Ref<engine::Node> lastObject_;
    Ref<engine::Node> overlay_;
};

}  // namespace diorama
