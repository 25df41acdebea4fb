/*
 * Looks up five fixed layer names in the engine at each call, giving one-bit masks for four and a
 * plain layer number for "Ignore Raycast".
 */
#pragma once

#include "engine/scene/layers.h"

namespace diorama {

/// The engine layers that picking and the space's rendering use.
struct LayerHelper {
    static constexpr std::string_view PlayerLayerName = "Player";
    static constexpr std::string_view FurnitureLayerName = "Furniture";
    static constexpr std::string_view SpaceLayerName = "Space";
    static constexpr std::string_view IgnoreLayerName = "Ignore Raycast";
    static constexpr std::string_view SpaceUI3DLayer = "UI3D";

    static engine::LayerMask PlayerLayer() { return MaskOf(PlayerLayerName); }
    static engine::LayerMask FurnitureLayer() { return MaskOf(FurnitureLayerName); }
    static engine::LayerMask SpaceLayer() { return MaskOf(SpaceLayerName); }
    /// The layer's number, not a mask.
    static int IgnoreLayer() { return engine::NameToLayer(IgnoreLayerName); }
    static engine::LayerMask SpaceUI3DLayerMask() { return MaskOf(SpaceUI3DLayer); }

private:
    // Layer 8 gives 1u << 8 = 256. The & 31 keeps the shift count from 0 to 31, since shifting a
    // 32-bit value by more is undefined.
    static engine::LayerMask MaskOf(std::string_view name) {
        return {1u << (static_cast<unsigned>(engine::NameToLayer(name)) & 31u)};
    }
};

}  // namespace diorama
