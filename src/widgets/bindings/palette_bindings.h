/*
 * Typed fields for the palette's template; the type derives straight from ViewBinding, so it has
 * no GetBindViewModel and its Dispose finds no model to unbind.
 */
#pragma once

#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "widgets/bindings/view_binding.h"

// The widgets of the colour palette.

namespace diorama {

struct PaletteColorItemRef final : ViewBinding {
    WIDGET(engine::SpriteImage, Paint);
    WIDGET(engine::SpriteImage, Saturation);
    WIDGET(engine::SpriteImage, SaturationColor);
    WIDGET(engine::SpriteImage, Hue);
    // To place this widget elsewhere, a template uses the key "Point_Stauration", not the field
    // name.
    WIDGET(engine::RectTransform, PointStauration, "Point_Stauration");
    WIDGET(engine::RectTransform, PointHue, "Point_Hue");
    WIDGET(engine::RectTransform, HistoryColorRoot);
    WIDGET(engine::Button, BtnAddCollectColor);
    WIDGET(engine::RectTransform, CollectColorRoot);
    WIDGET(engine::Button, DeleteTip);
    WIDGET(engine::Button, BtnDel);
};

}  // namespace diorama
