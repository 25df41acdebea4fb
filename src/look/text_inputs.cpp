/*
 * Puts a text and a material on the Text3D of the same node, and for scrolling texts works out how
 * far they run. The horizontal scroll sets up a copy of the material for each text, while the
 * clipped and the vertical ones use the shared material itself.
 */
#include "look/text_inputs.h"

namespace diorama {

using namespace engine;

namespace {

const PropertyId kOffsetY = "_VertexOffsetY";

constexpr std::size_t kShortestScrolling = 8;

/// In UTF-16 units, without tags. What follows the first tag is taken to be set at 70%.
std::size_t EffectiveLength(std::string_view text) {
    std::size_t length = 0;
    for (std::size_t tenths = 10;; tenths = 7) {
        const std::size_t open = text.find('<');
        const std::size_t close = text.find('>', open);
        // Without a '<' the search for '>' finds nothing either, so this one test ends the loop in
        // both cases. For "abcd<i>0123456789" the result is 4 + 10 * 7 / 10 = 11.
        if (close == std::string_view::npos) return length + Utf16Length(text) * tenths / 10;
        length += Utf16Length(text.substr(0, open)) * tenths / 10;
        text.remove_prefix(close + 1);
    }
}

void Show(const Ref<Text3D>& label, std::string_view text, const Ref<Material>& material) {
    if (!label || !material) return;
    label->SetText(text);
    label->SetFontMaterial(material);
}

}  // namespace

REGISTER_TYPE(TMPRectClipInput);
REGISTER_TYPE(TMPScrollScreenCtrl);

void TMPRectClipInput::TMPTextInput(std::string_view text) {
    Show(GetComponent<Text3D>(), text, tmpMat);
}

// Only the renderer holds the copy, so the next input frees it.
void TMPScrollScreenCtrl::TMPScrollInput(std::string_view text) {
    const auto label = GetComponent<Text3D>();
    if (!label || !tmpMat) return;
    // The settings below depend on this text, so writing them to `tmpMat` would change the other
    // texts that use it.
    const Ref<Material> strMat = tmpMat->Clone();
    const std::size_t length = EffectiveLength(text);
    const bool still = length < kShortestScrolling;
    strMat->SetFloat("_DebugSwitch", still ? 1 : 0);
    if (still) strMat->SetFloat("_DebugOffsetX", 0);
    label->SetAlignment(still ? Alignment::Center : Alignment::Left);

    // Ten characters at 0.2 give a width of 2, so the offset runs from 2 to -2.
    const float width = oneWordOffset * static_cast<float>(length);
    strMat->SetFloat("_VertexStartOffsetX", width);
    strMat->SetFloat("_VertexEndOffsetX", -width);
    Show(label, text, strMat);
}

void TMPScrollScreenCtrl::TMPVerticalScrollInput(std::string_view text) {
    Show(GetComponent<Text3D>(), text, tmpMat);
}

void TMPScrollScreenCtrl::Update() {
    if (tmpMat) tmpMat->SetFloat(kOffsetY, verticalOffset);
}

}  // namespace diorama
