#pragma once

#include "base/json.h"

namespace diorama {

/// The topics of diorama_inspect, which describes them.
Json InspectObjects();
Json InspectResources();
Json InspectWidgets();
Json InspectEntities();
Json InspectNodes();
Json InspectTree();
/// The motions of every named avatar: {"<entity>": ["<asset id>", ...]}, in order.
Json InspectMotions();
Json InspectBounds();
/// Every avatar that stands in a room, with the ids of the furniture its box meets:
/// {"<avatar>": ["<object id>", ...]}, empty for one on free floor.
Json InspectFooting();
/// The heads of the avatars on the screen, by the avatar's user id or entity name, as the widgets'
/// rectangles are given: [{"avatar", "x", "y", "width", "height"}].
Json InspectHeads();
/// The wrapped gifts in the zones' box slots, with their rectangles on the screen.
Json InspectGiftBoxes();
/// The DIY gift editor's prop and the DIY props of the rooms: their pictures' placement.
Json InspectDiy();

}  // namespace diorama
