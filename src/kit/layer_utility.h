#pragma once

#include <span>
#include <vector>

#include "engine/scene/layers.h"
#include "engine/scene/node.h"

namespace diorama::LayerUtility {

/// Nodes, parents first, each with the layer it had.
using OriginalLayers = std::vector<std::pair<Ref<engine::Node>, int>>;

/// Sets the layer of the node and all below it, active or not. Nothing happens for null or -1.
void SetLayer(const Ref<engine::Node>& target, int layer);
void SetAllLayer(std::span<const Ref<engine::Node>> targets, int layer);

/// Sets the layer of the node or, `recursively`, of its tree; only then does it return the layers
/// that it replaced.
OriginalLayers SetObjLayer(const Ref<engine::Node>& node, int layer, bool recursively);

/// Undoes a recursive SetObjLayer.
void RestoreLayers(const OriginalLayers& original);

int DefaultLayer();
int UILayer();
int PlayerLayer();
int NpcLayer();
int UserLayer();
int ObjectLayer();
int PointToObjectLayer();
int TerrainLayer();
int CameraMoveLayer();
int TimelinePartHiddenLayer();

}  // namespace diorama::LayerUtility
