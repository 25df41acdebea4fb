#pragma once

#include <span>
#include <string>
#include <string_view>

#include "base/json.h"

namespace test {

/// A binary glTF being made: its document and the bytes of its one buffer.
struct GltfModel {
    base::Json document;
    std::string binary;

    /// The .glb, its lengths as they should be.
    std::string Bytes() const;
};

/// A small model that uses every part of the format that the library reads: a textured, skinned
/// triangle whose child node turns, in a scene.
GltfModel SmallModel();

/// A fault of a model, made on the small one.
struct GltfDamage {
    std::string_view name;
    void (*model)(GltfModel&) = nullptr;   ///< Changes the document or the buffer, or
    void (*file)(std::string&) = nullptr;  ///< the bytes of the file.
    std::string_view problem;              ///< What the refusal says, in part.
    /// Whether the packer writes what is missing, and so takes it.
    bool mended = false;

    std::string Bytes() const;
};

/// Every fault that the library refuses, one of each kind.
std::span<const GltfDamage> GltfDamages();

}  // namespace test
