/*
 * Keeps the picked colour as hue, saturation and value in hsv_, from which the markers, the square
 * and the reported colour are derived. A touch on either image becomes a share of its rectangle,
 * changes hsv_ and ends in UpdateColor, which tells the callback. The collection is read from
 * storage into collectColors_, shown in the cells, and written back after an add or a delete.
 * Prepare has to run before viewRef is used, so Wake, RefreshColor and InitUI each begin with it.
 */
#include "widgets/palette/palette_color_item.h"

#include "engine/canvas/canvas.h"
#include "kit/local_storage.h"
#include "kit/messenger.h"
#include "kit/msg_type.h"
#include "kit/rect_transform_extension.h"
#include "services/data/data_center.h"
#include "widgets/controls/buttons.h"
#include "widgets/palette/color_pick_click.h"

namespace diorama {
namespace {

using engine::Image;

constexpr int kSquarePixels = 200;
constexpr int kStripPixels = 50;
constexpr float kSideMargins = 52;

/// The collection of a user who has saved none.
constexpr engine::Color32 kBrandColors[] = {{0xf1, 0x9c, 0xc6, 0xff}, {0xfc, 0xc3, 0x74, 0xff},
                                            {0xf6, 0xe7, 0x80, 0xff}, {0x8b, 0xd6, 0x77, 0xff},
                                            {0x6e, 0xa3, 0xe7, 0xff}, {0x7e, 0x71, 0xd8, 0xff}};

struct StoredColor {
    int r = 0, g = 0, b = 0, a = 0;
    FIELDS(r, g, b, a)
};

std::string StorageKey() {
    return "PaletteColorItemKey" + DataCenter::Instance()->MyUserId;
}

Vector2 SizeOf(const Ref<engine::SpriteImage>& image) {
    return image->GetRectTransform()->Size();
}

/// Where a touch lies on the image, from 0 at its lower left to 1 at its upper right.
Vector2 ShareOf(const Ref<engine::SpriteImage>& image, const ColorPickClick& picker) {
    // Local points count from the middle, hence the added half: x = 50 on an image 200 wide gives
    // 50 / 200 + 0.5 = 0.75. The floor of 1 avoids dividing by zero while the image has no size,
    // and the clamp holds a drag that leaves the rectangle to its edge.
    const Vector2 share = Vector2(picker.ClickPoint) / glm::max(SizeOf(image), 1.0f) + 0.5f;
    return glm::clamp(share, 0.0f, 1.0f);
}

void Show(const Ref<engine::SpriteImage>& image, Image pixels) {
    if (image->GetSprite()) return image->GetSprite()->GetTexture()->SetImage(std::move(pixels));
    const auto texture = New<engine::Texture>(std::move(pixels));
    texture->wrapMode = engine::WrapMode::Clamp;
    image->SetSprite(New<engine::Sprite>(texture));
}

}  // namespace

REGISTER_TYPE(PaletteColorItem);

void PaletteColorItem::SetDataInfo(engine::Color32 color, ColorCallback callback) {
    // Set first, because RefreshColor already reports a colour and that must reach the new
    // callback.
    callback_ = std::move(callback);
    RefreshColor(color);
    InitUI();
}

void PaletteColorItem::RefreshColor(engine::Color32 color) {
    Prepare();
    const Vector3 hsv = color.ToColor().ToHsv();
    // Pure red, with saturation 1, is held to 0.65, and black, with value 0, is raised to 0.15;
    // the hue stays as it is.
    hsv_ = {hsv.x, std::min(hsv.y, kMaxSaturation), std::max(hsv.z, kMinValue)};
    DrawSquare();
    UpdateColor();
}

void PaletteColorItem::InitUI() {
    Prepare();
    GetCollectColor();
    SetCollectColor();
}

engine::Color32 PaletteColorItem::Color32() const {
    return engine::Color32::From(Color::FromHsv(hsv_));
}

void PaletteColorItem::OnStaurationClick(const ColorPickClick& picker) {
    const Vector2 share = ShareOf(viewRef->Saturation, picker);
    hsv_.y = kMaxSaturation * share.y;
    // Halfway along x the value is 0.15 + 0.5 * 0.85 = 0.575. The square depends on the hue alone,
    // so it is not drawn again here.
    hsv_.z = Lerp(kMinValue, 1.0f, share.x);
    UpdateColor();
}

void PaletteColorItem::OnHueClick(const ColorPickClick& picker) {
    // The strip runs downward: share 0.75 is hue 0.25, and the bottom edge gives 1, which is red
    // again like 0 at the top.
    hsv_.x = 1 - ShareOf(viewRef->Hue, picker).y;
    DrawSquare();
    UpdateColor();
}

void PaletteColorItem::OnBtnAddCollectColorClick() {
    const engine::Color32 color = Color32();
    Messenger::Broadcast<engine::Color32>(MsgType::UICollectColor, color);
    if (std::ssize(collectColors_) < kMaxCollected) {
        collectColors_.push_back(color);
    } else {
        // With all nine places taken, the new colour goes to the front and the cut to nine drops
        // the last; until then colours are added at the end.
        collectColors_.insert(collectColors_.begin(), color);
        collectColors_.resize(kMaxCollected);
    }
    SetCollectColor();
    StoreCollection();
}

Color PaletteColorItem::GetSaturation(const Color& color, float x, float y) {
    const Vector3 rgb = color.ToVector();
    // Mixes in white: for red at x = 0 the other two channels rise to 0.65, and at x = 1 they stay
    // 0. Then y scales the brightness from 0.15 to 1.
    const Vector3 paled = rgb + (1 - x) * kMaxSaturation * (1.0f - rgb);
    return Color::FromVector(Vector4(paled * LerpUnclamped(kMinValue, 1.0f, y), 1));
}

Color PaletteColorItem::GetHue(float y) {
    return Color::FromHsv({1 - Clamp01(y), 1, 1});
}

void PaletteColorItem::Wake() {
    Prepare();
}

void PaletteColorItem::Start() {
    // The sizes come first because PlaceMarkers multiplies by them. The strip does not depend on
    // the picked colour, so it is drawn just here.
    Resize();
    DrawSquare();
    DrawStrip();
    PlaceMarkers();
}

void PaletteColorItem::Prepare() {
    // viewRef doubles as the done flag, being set by the base Wake below. Without this check a
    // second call would add the handlers and cells again.
    if (viewRef) return;
    UIItemViewRef::Wake();
    viewRef->Saturation->GetNode()->GetOrAddComponent<ColorPickClick>()->Click +=
        {this, &PaletteColorItem::OnStaurationClick};
    viewRef->Hue->GetNode()->GetOrAddComponent<ColorPickClick>()->Click +=
        {this, &PaletteColorItem::OnHueClick};
    for (int index = 0; index < kMaxCollected; ++index) {
        const auto cell = viewRef->CollectColorRoot->GetNode()->Find(std::to_string(index + 1));
        const auto button = cell->GetComponent<CustomButton>();
        button->onClick = {this, [this, index] { OnCollectedClick(index); }};
        button->onLongPress = {this, [this, index] { OnCollectedLongPress(index); }};
        collectCells_.push_back(cell);
    }
    viewRef->BtnAddCollectColor->onClick += {this, &PaletteColorItem::OnBtnAddCollectColorClick};
    viewRef->BtnDel->onClick += {this, &PaletteColorItem::OnBtnDelClick};
    viewRef->DeleteTip->onClick +=
        {this, [this] { viewRef->DeleteTip->GetNode()->SetActive(false); }};
}

void PaletteColorItem::Resize() {
    const auto canvas = engine::Canvas::RootOf(GetNode());
    if (!canvas) return;
    const float length = canvas->GetRectTransform()->Size().x - kSideMargins;
    RectTransformExtension::SetSizeHeight(viewRef->Saturation->GetRectTransform(), length);
    RectTransformExtension::SetSizeHeight(viewRef->Hue->GetRectTransform(), length);
}

void PaletteColorItem::PlaceMarkers() const {
    const Vector2 share(InverseLerp(kMinValue, 1.0f, hsv_.z), hsv_.y / kMaxSaturation);
    viewRef->PointStauration->SetAnchoredPosition((share - 0.5f) * SizeOf(viewRef->Saturation));
    viewRef->PointHue->SetAnchoredPosition({0, (0.5f - hsv_.x) * SizeOf(viewRef->Hue).y});
}

// This runs for every move along the strip. A row is one colour at rising values, so it takes one
// conversion and then only whole-number scaling.
void PaletteColorItem::DrawSquare() const {
    constexpr int kOne = 1 << 16;
    constexpr int kFirst = static_cast<int>(kMinValue * kOne);
    // Rounded down to 278, so the last column reaches 9830 + 278 * 199 = 65152 and stays below
    // kOne; a channel of 255 then gives 254 and fits its byte.
    constexpr int kStep = (kOne - kFirst) / kSquarePixels;
    Image pixels(kSquarePixels, kSquarePixels);
    engine::Color32* pixel = pixels.Pixels().data();
    for (int row = 0; row < kSquarePixels; ++row) {
        const float saturation = kMaxSaturation * row / kSquarePixels;
        const auto full = engine::Color32::From(Color::FromHsv({hsv_.x, saturation, 1}));
        for (int column = 0; column < kSquarePixels; ++column) {
            const auto shade = [value = kFirst + kStep * column](int channel) {
                return static_cast<std::uint8_t>((channel * value + kOne / 2) / kOne);
            };
            *pixel++ = {shade(full.r), shade(full.g), shade(full.b), full.a};
        }
    }
    Show(viewRef->Saturation, std::move(pixels));
}

void PaletteColorItem::DrawStrip() const {
    Image pixels(kStripPixels, kStripPixels);
    for (int row = 0; row < kStripPixels; ++row) {
        const auto hue = engine::Color32::From(GetHue(static_cast<float>(row) / kStripPixels));
        std::ranges::fill(pixels.Pixels().subspan(row * kStripPixels, kStripPixels), hue);
    }
    Show(viewRef->Hue, std::move(pixels));
}

void PaletteColorItem::UpdateColor() {
    PlaceMarkers();
    if (callback_) callback_(Color32());
    viewRef->SaturationColor->SetColor(Color::FromHsv(hsv_));
}

void PaletteColorItem::GetCollectColor() {
    const auto stored =
        LocalStorage::GetObject<std::optional<std::vector<StoredColor>>>(StorageKey());
    // Only a missing entry brings the brand colours; a saved empty list stays empty, so a user who
    // deleted all colours finds none.
    if (!stored) return collectColors_.assign(std::begin(kBrandColors), std::end(kBrandColors));
    collectColors_.clear();
    for (const auto& [r, g, b, a] : *stored) {
        collectColors_.push_back(engine::Color32::From(Color::FromBytes(r, g, b, a)));
    }
}

void PaletteColorItem::SetCollectColor() const {
    for (std::size_t index = 0; index < collectCells_.size(); ++index) {
        const bool filled = index < collectColors_.size();
        const Ref<engine::Node> swatch = collectCells_[index]->Child(1);
        // In a cell, child 0 is shown while the place is empty and child 1 while it holds a
        // colour, so their order in the template matters.
        collectCells_[index]->Child(0)->SetActive(!filled);
        swatch->SetActive(filled);
        if (!filled) continue;
        swatch->GetComponent<engine::SpriteImage>()->SetColor(collectColors_[index].ToColor());
    }
}

void PaletteColorItem::StoreCollection() const {
    std::vector<StoredColor> stored;
    for (const auto& [r, g, b, a] : collectColors_) stored.push_back({r, g, b, a});
    LocalStorage::SetObject(StorageKey(), stored);
    LocalStorage::Save();
}

void PaletteColorItem::OnCollectedClick(int index) {
    if (index >= std::ssize(collectColors_)) return;
    const engine::Color32 color = collectColors_[index];
    // The callback hears twice: first the stored colour exactly, then from RefreshColor the
    // nearest one on offer.
    if (callback_) callback_(color);
    RefreshColor(color);
}

void PaletteColorItem::OnCollectedLongPress(int index) {
    if (index >= std::ssize(collectColors_)) return;
    curWaitDelColorIndex_ = {MsgType::UICollectColorDelete, index};
    viewRef->DeleteTip->GetNode()->SetActive(true);
}

void PaletteColorItem::OnBtnDelClick() {
    viewRef->DeleteTip->GetNode()->SetActive(false);
    Messenger::Broadcast<std::pair<int, int>>(MsgType::UIColorDelete, curWaitDelColorIndex_);
    const int index = curWaitDelColorIndex_.second;
    // The place is checked again, as the list may have changed since the long press. Erasing moves
    // later colours down by one, so all cells are refreshed.
    if (index < std::ssize(collectColors_)) collectColors_.erase(collectColors_.begin() + index);
    SetCollectColor();
    StoreCollection();
}

}  // namespace diorama
