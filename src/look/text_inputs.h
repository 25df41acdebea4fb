#pragma once

#include "engine/canvas/text_3d.h"
#include "engine/scene/behaviour.h"

// Each sits beside a Text3D and shows it through a material of the shader "Look/Marquee". Without
// the text or the material it does nothing.

namespace diorama {

/// A text that is cut off at a rectangle.
class TMPRectClipInput final : public engine::Component {
public:
    void TMPTextInput(std::string_view text);

    Ref<engine::Material> tmpMat;

    FIELDS(tmpMat)
};

/// A text that scrolls.
class TMPScrollScreenCtrl final : public engine::Behaviour {
public:
    /// Centred if it is shorter than 8 characters, and otherwise running from right to left.
    void TMPScrollInput(std::string_view text);

    /// Moved by `verticalOffset`, together with every text that shares `tmpMat`.
    void TMPVerticalScrollInput(std::string_view text);

    Ref<engine::Material> tmpMat;
    float oneWordOffset = 0.2f;  ///< The width of a character.
    float verticalOffset = 0;

    FIELDS(tmpMat, oneWordOffset, verticalOffset)

private:
    void Update() override;
};

}  // namespace diorama
