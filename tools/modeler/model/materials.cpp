/*
 * Reads materials and their pictures into a model on first use and hands out their numbers.
 * UseMaterial looks among the materials already read, and sends a new name through ReadMaterial,
 * which in turn gets its pictures from UseImage. A number is a place in the model's list, so those
 * lists may grow at the end but must not be reordered.
 */
#include "modeler/model/materials.h"

#include "modeler/picture/picture.h"

namespace modeler {
namespace {

/// `picture` is a file's name or a picture's description.
int UseImage(Model& model, const Source& picture, const std::string& inlineName, bool repeats) {
    const bool described = picture.IsObject();
    const std::string name = described ? inlineName : picture.File().stem().string();
    std::string bytes = described ? DrawPicture(picture) : picture.FileContent();
    // A file with this suffix holds a description, not pixels, so its content gives way to the
    // compiled picture.
    if (!described && picture.File().extension() == kPictureSuffix) {
        bytes = CompilePicture(picture.File(), picture.Owner().Reader());
    }
    // Pictures are shared by content, not by name, and the first one's name stays. The wrapping
    // must agree as well, since it is stored with the image.
    const auto same = std::ranges::find(model.images, bytes, &EmbeddedImage::bytes);
    if (same != model.images.end() && same->repeats == repeats) return same - model.images.begin();
    model.images.push_back({name, std::move(bytes), repeats});
    return model.images.size() - 1;
}

/// A text is a colour; numbers in a list may be expressions.
Json PropertyValue(const Source& value) {
    if (value.IsList()) return value.Numbers();
    return value.IsText() ? Json("#" + value.Colour().ToHexRgba()) : Json(value.Number());
}

Material ReadMaterial(Model& model, const std::string& name, const Source& source) {
    // The fresh material supplies the fallbacks below, so the defaults are kept in the struct
    // alone.
    Material material{name};
    material.color = source["color"].Colour(material.color);
    material.emission = source["emission"].Colour(material.emission);
    material.roughness = Clamp01(source["roughness"].Number(material.roughness));
    // The names must stay in the order of the enum, as the choice's number is cast to it.
    material.surface = Material::Surface(
        source["surface"].Choice({"Opaque", "Cutout", "Transparent", "Additive", "Multiply"}));
    // Only a material that names no surface turns transparent by its alpha; an explicit "Opaque"
    // stays so.
    if (!source["surface"] && material.color.a < 1) {
        material.surface = Material::Surface::Transparent;
    }
    material.doubleSided = source["doubleSided"].Flag();
    material.unlit = source["unlit"].Flag();

    Json& extras = material.extras;
    // Relies on the enum's order: this means Additive and Multiply, which plain glTF cannot
    // express.
    if (material.surface > Material::Surface::Transparent) {
        extras["surface"] = source["surface"].Text();
    }
    if (const Source shader = source["shader"]) {
        // A text with an extension is a shader's file; one without is taken as a shader's name.
        extras["shader"] = shader.File().has_extension() ? shader.File().string() : shader.Text();
    }
    for (const char* key : {"keywords", "renderQueue"}) {
        if (source[key]) extras[key] = source[key].Raw();
    }
    for (const auto& [property, value] : source["properties"].Entries()) {
        extras["properties"][property] = PropertyValue(value);
    }
    const bool repeats = !source["clamp"].Flag();
    if (source["texture"]) material.image = UseImage(model, source["texture"], name, repeats);
    for (const auto& [property, picture] : source["textures"].Entries()) {
        // The extras hold the picture's number. One described in place is named after material and
        // property together, so "lava" and "Glow" make "lavaGlow".
        extras["textures"][property] = UseImage(model, picture, name + property, repeats);
    }
    return material;
}

}  // namespace

int UseMaterial(Model& model, const Source& name) {
    const std::string text = name ? name.Text() : std::string(kDefaultMaterial);
    const auto known = std::ranges::find(model.materials, text, &Material::name);
    if (known != model.materials.end()) return known - model.materials.begin();

    const Source* source = name.Owner().Table("materials").Find(text);
    // The default material alone may be missing from the table; it then has the struct's own
    // values.
    if (!source && text != kDefaultMaterial) name.Fail("there is no such material");
    model.materials.push_back(source ? ReadMaterial(model, text, *source) : Material{text});
    return model.materials.size() - 1;
}

}  // namespace modeler
