#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"

// What the library takes of a model, in one place: the loader refuses a broken model by these
// checks, and so do the packer and the pack check before one reaches a room. Each fault throws
// base::Error with a message that names the item and what is wrong with it.

namespace engine {

/// Nodes nest no deeper than this: a node may have this many ancestors.
inline constexpr int kMaxGltfDepth = 128;

/// The largest number that places a node (its translation, scale, matrix and morph weights), and
/// that a material's factors may be: what a float still multiplies without overflowing.
inline constexpr double kMaxGltfNumber = 1e18;

/// How far a rotation's length may be from 1 before it is no rotation at all, as decimals that an
/// exporter cut short leave it. Past kGltfUnitSlack, which is as far as a unit quaternion written
/// as floats of six or seven digits strays, the packer normalises it and says so.
inline constexpr double kGltfRotationSlack = 1e-3;
inline constexpr double kGltfUnitSlack = 5e-6;

struct GltfRules {
    /// Whether each primitive's POSITION must give its `min` and `max`, as glTF asks. The packer
    /// checks a source without them, as it writes them itself.
    bool positionBounds = true;
};

/// Refuses a document whose structure glTF 2.0 or the library does not allow: a reference to an
/// item that is not there, nodes in a cycle or with two parents, a mesh with no primitives or a
/// primitive with no positions, values of the wrong kind, skins whose bind matrices cannot serve
/// their joints, and animations that glTF cannot play. Reads no buffer. A GltfFile does this as it
/// parses.
void CheckGltfDocument(const base::Json& document, const GltfRules& rules = {});

/// An asset that a model's material names in its extras, as a material's JSON does: a shader that
/// is not built in, or a texture of its `properties`. The library loads it with the model, so a
/// pack that holds the model must hold it too.
struct GltfReference {
    std::string address;  ///< As given; one that starts "./" or "../" is of the model's folder.
    std::string place;    ///< `material "Paint": its extras' shader`.
};

/// The assets that a document passed by CheckGltfDocument names.
std::vector<GltfReference> ReferencesOf(const base::Json& document);

/// A .glb taken apart: its document, and the bytes of its binary chunk if it has one.
struct GlbChunks {
    base::Json document;
    std::string_view binary;  ///< Within the bytes that were split.
};

/// Refuses bytes that are not a binary glTF 2.0 file whose header and chunk lengths are true and
/// whose first chunk is a JSON document. Checks nothing inside the document.
GlbChunks SplitGlb(std::string_view bytes);

/// Refuses a .glb that the library would refuse of any part when it loads it: the document's
/// checks, then every accessor, buffer view, mesh (with each skin that wears it), animation and
/// picture read as the library reads them. Gives warnings of what loads but may not be meant,
/// such as a scene that draws nothing. Makes no Object, so it may run on any thread.
std::vector<std::string> CheckGltf(std::string_view glb, const GltfRules& rules = {});

}  // namespace engine
