#pragma once

// The types that headers of other folders name without needing their definitions.

namespace engine {

class Canvas;
class CanvasGroup;
class RectTransform;
class Sprite;
class Toggle;

}  // namespace engine
