/*
 * Maps layer names to numbers and back through one fixed table, where a name's index is its layer
 * number. Masks are built on top of that lookup: in code unknown names are dropped, whereas in
 * JSON they are errors.
 */
#include "engine/scene/layers.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

// Content may store a layer's number, so a name keeps its place.
constexpr std::array<std::string_view, kLayerCount> kNames = {"Default",
                                                              "TransparentFX",
                                                              "Ignore Raycast",
                                                              "",
                                                              "Water",
                                                              "UI",
                                                              "Player",
                                                              "Furniture",
                                                              "Space",
                                                              "UI3D",
                                                              "Selected",
                                                              "Hidden_Player",
                                                              "Hidden_Furniture",
                                                              "FloatingPhoto",
                                                              "WhatsUp",
                                                              "hidden_player",
                                                              "AvatarScene",
                                                              "SnapshotRoomScene",
                                                              "NPC",
                                                              "User",
                                                              "Object",
                                                              "PointToObject",
                                                              "Terrain",
                                                              "CameraMovement",
                                                              "TimelinePartHiddenLayer"};

}  // namespace

int NameToLayer(std::string_view name) {
    const auto found = std::ranges::find(kNames, name);
    // The table names fewer than kLayerCount layers and the rest of the array is filled with empty
    // names, so an empty name would match one of those; it is refused first.
    return name.empty() || found == kNames.end() ? -1 : static_cast<int>(found - kNames.begin());
}

std::string_view LayerToName(int layer) {
    // The range check guards the index; a number from 25 to 31 passes it and yields the empty name
    // of an unfilled place.
    return layer >= 0 && layer < kLayerCount ? kNames[layer] : std::string_view();
}

LayerMask LayerMask::Of(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    // An unknown name gives -1, for which OfLayer has no bits. "Water" and "UI" are layers 4 and
    // 5, so together they give 16 + 32 = 48.
    for (const std::string_view name : names) mask = mask | OfLayer(NameToLayer(name));
    return mask;
}

}  // namespace engine

void base::Codec<engine::LayerMask>::Read(const Json& json, engine::LayerMask& mask, ReadContext&) {
    if (!json.is_array()) {
        // Read as 64 bits and then cut to 32, so both -1 and 4294967295 set every bit.
        mask.bits = static_cast<std::uint32_t>(FromJson<std::int64_t>(json));
        return;
    }
    // Names replace whatever the mask held before, such as a field's default, rather than adding
    // to it.
    mask = {};
    for (const Json& name : json) {
        const int layer = engine::NameToLayer(TextOf(name));
        if (layer < 0) detail::ThrowUnexpected(name, "a layer's name");
        mask = mask | engine::LayerMask::OfLayer(layer);
    }
}
