#pragma once

#include "engine/render/image.h"
#include "widgets/bindings/palette_bindings.h"
#include "widgets/panels/item_view.h"

namespace diorama {

class ColorPickClick;

/// The colour picker: a hue strip, a square of pastel shades of that hue, and up to nine colours
/// that each user keeps on the device. A long press on one of those offers to delete it.
///
/// In the square's own space the value grows along x and the saturation along y; the strip runs
/// from hue 0 at its top. Both are as tall as the canvas is wide, so a template lays them on their
/// side.
class PaletteColorItem final : public UIComponentRef<PaletteColorItemRef> {
public:
    using ColorCallback = Action<engine::Color32>;

    static constexpr float kMaxSaturation = 0.65f;
    static constexpr float kMinValue = 0.15f;
    static constexpr int kMaxCollected = 9;

    /// `callback` is told every colour picked: at once the nearest to `color` that is on offer.
    void SetDataInfo(engine::Color32 color, ColorCallback callback);

    /// Moves both markers to the nearest colour on offer, and reports that.
    void RefreshColor(engine::Color32 color);

    /// Loads and shows the user's collection.
    void InitUI();

    /// The colour picked.
    engine::Color32 Color32() const;

    void OnStaurationClick(const ColorPickClick& picker);
    void OnHueClick(const ColorPickClick& picker);
    void OnBtnAddCollectColorClick();

    /// Two ramps, over shares from 0 to 1: the shades of a colour, and the hues from red through
    /// magenta and blue round to red.
    static Color GetSaturation(const Color& color, float x, float y);
    static Color GetHue(float y);

private:
    void Wake() override;
    void Start() override;
    void OnDestroy() override { callback_ = nullptr; }

    /// Binds and wires the widgets, unless that is done: an owner may fill a palette that is
    /// hidden.
    void Prepare();
    void Resize();
    void PlaceMarkers() const;
    void DrawSquare() const;
    void DrawStrip() const;
    void UpdateColor();

    void GetCollectColor();
    void SetCollectColor() const;
    void StoreCollection() const;
    void OnCollectedClick(int index);
    void OnCollectedLongPress(int index);
    void OnBtnDelClick();

    Vector3 hsv_{0, 0, 1};
    ColorCallback callback_;
    std::vector<engine::Color32> collectColors_;
    std::vector<Ref<engine::Node>> collectCells_;
    std::pair<int, int> curWaitDelColorIndex_;  // The kind of list, and the place in it.
};

}  // namespace diorama
