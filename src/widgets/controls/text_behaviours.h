#pragma once

#include "engine/canvas/text.h"

namespace diorama {

/// A marquee: while the text of its node is wider than its box, it moves left and starts again.
class TextLoopScroll final : public engine::CanvasBehaviour {
public:
    float speed = 30;  ///< Units a second.

    FIELDS(speed)

private:
    void Update() override;

    Weak<engine::Text> text_;
    float travel_ = 0;
};

/// Lets a box that fits its text grow up to a width, at which it then stays.
class AutoFixMaxWidth final : public engine::CanvasBehaviour {
public:
    int textSizeMaxWidth = 500;

    FIELDS(textSizeMaxWidth, rectTransform_)

private:
    void LateUpdate() override;

    Weak<engine::RectTransform> rectTransform_;  // By default its own.
};

}  // namespace diorama
