/*
 * Sprites are loaded either from a JSON description, whose fields are read into the object, or by
 * wrapping the texture loaded from the file itself.
 */
#include "engine/canvas/sprite.h"

#include "engine/scene/assets.h"

namespace engine {
namespace {

Ref<Object> ImportSprite(Import& import) {
    if (!import.file.ends_with(".json"))
        return New<Sprite>(import.library.Load<Texture>(import.file));
    const auto sprite = New<Sprite>();
    ReadJson(ParseJson(import.Bytes()), *sprite, import);
    return sprite;
}

[[maybe_unused]] const bool kImporterRegistered = RegisterImporter(TypeOf<Sprite>(), ImportSprite);

}  // namespace

Rect Sprite::Area() const {
    // A given area wins even without a texture; with neither, the result is a default rectangle.
    if (area_ || !texture_) return area_.value_or(Rect());
    return Rect::FromMinMax({}, texture_->Size());
}

}  // namespace engine
