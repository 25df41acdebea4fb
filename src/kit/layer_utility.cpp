#include "kit/layer_utility.h"

namespace diorama::LayerUtility {

using engine::NameToLayer;
using engine::Node;

void SetLayer(const Ref<Node>& target, int layer) {
    if (target) target->ForEachNode([&](Node& node) { node.SetLayer(layer); });
}

void SetAllLayer(std::span<const Ref<Node>> targets, int layer) {
    for (const Ref<Node>& target : targets) SetLayer(target, layer);
}

OriginalLayers SetObjLayer(const Ref<Node>& node, int layer, bool recursively) {
    OriginalLayers original;
    if (!node) return original;
    if (recursively) {
        node->ForEachNode([&](Node& each) { original.emplace_back(&each, each.Layer()); });
        SetLayer(node, layer);
    } else {
        node->SetLayer(layer);
    }
    return original;
}

void RestoreLayers(const OriginalLayers& original) {
    for (const auto& [node, layer] : original) node->SetLayer(layer);
}

int DefaultLayer() {
    return NameToLayer("Default");
}

int UILayer() {
    return NameToLayer("UI");
}

int PlayerLayer() {
    return NameToLayer("Player");
}

int NpcLayer() {
    return NameToLayer("NPC");
}

int UserLayer() {
    return NameToLayer("User");
}

int ObjectLayer() {
    return NameToLayer("Object");
}

int PointToObjectLayer() {
    return NameToLayer("PointToObject");
}

int TerrainLayer() {
    return NameToLayer("Terrain");
}

int CameraMoveLayer() {
    return NameToLayer("CameraMovement");
}

int TimelinePartHiddenLayer() {
    return NameToLayer("TimelinePartHiddenLayer");
}

}  // namespace diorama::LayerUtility
