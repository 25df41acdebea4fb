#pragma once

#include <optional>
#include <vector>

#include "base/math.h"
#include "engine/render/forward.h"
#include "engine/scene/node.h"
#include "entity/forward.h"

namespace diorama {

// What the panels over a scene need to keep off what it draws: its gift boxes, its rooms.
// Rectangles are in screen pixels from the lower left corner.

/// The box around what the renderers under `root` draw, or none when they draw nothing.
std::optional<Bounds> DrawnBounds(const engine::Node& root);

/// Where a world box shows through `camera`, or none when any of it lies behind the camera.
std::optional<Rect> BoundsOnScreen(const Bounds& box, const engine::Camera& camera);

/// Where the wrapped gifts that wait in the zone's box slots show through `camera`: the boxes
/// around what each draws. A box behind the camera, or one that draws nothing, is left out.
std::vector<Rect> GiftBoxesOnScreen(CObject& zone, const engine::Camera& camera);

/// Fills `boxes` with the world boxes around what the zone's wrapped gifts draw: those that wait
/// in its box slots, then those that stand wrapped in its rooms. One that draws nothing is left
/// out. It allocates nothing once `boxes` has room for them all.
void WrappedGiftBounds(CObject& zone, std::vector<Bounds>& boxes);

/// Where a widget's rectangle shows on the screen, or none when it is on no canvas or off it.
std::optional<Rect> WidgetOnScreen(const Ref<engine::Node>& widget);

/// Fills `controls` with where the scene's own controls show: the buttons of its page and panels
/// that take touches now, other than those under `own` (which may be null). It allocates nothing
/// once `controls` has room for them all.
void CollectSceneControls(const Ref<engine::Node>& own, std::vector<Rect>& controls);

/// Adds to `controls` where the controls under `root` show that take touches now.
void AppendControls(const engine::Node& root, std::vector<Rect>& controls);

}  // namespace diorama
