/*
 * Turns image and shader files into engine objects, through importers registered by file extension
 * while static objects are initialised.
 */
#include "engine/render/compute_shader.h"
#include "engine/render/shader.h"
#include "engine/scene/assets.h"

namespace engine {
namespace {

std::string StemOf(const Import& import) {
    return Path(import.file).stem();
}

Ref<Object> ImportTexture(Import& import) {
    const auto texture = New<Texture>(Image::Decode(import.Bytes()));
    texture->SetName(StemOf(import));
    texture->mipmaps = true;
    return texture;
}

template <class T>
Ref<Object> ImportShader(Import& import) {
    // The callback reads further files that the shader names by path; it holds the import by
    // reference, so it must not outlive this call.
    const auto shader = New<T>(import.Bytes(), [&](const std::string& path) {
        return import.library.ReadBytes(import.Absolute(path));
    });
    // A name that the shader already has wins over the file's.
    if (shader->Name().empty()) shader->SetName(StemOf(import));
    return shader;
}

// Initialised for its side effect; a registration that returns false stops those after it.
[[maybe_unused]] const bool kRegistered =
    RegisterImporter(".png", ImportTexture) && RegisterImporter(".jpg", ImportTexture) &&
    RegisterImporter(".jpeg", ImportTexture) && RegisterImporter(".shader", ImportShader<Shader>) &&
    RegisterImporter(".compute", ImportShader<ComputeShader>);

}  // namespace
}  // namespace engine
