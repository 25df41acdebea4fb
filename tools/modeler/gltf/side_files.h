#pragma once

#include "modeler/gltf/glb_parts.h"
#include "modeler/modeler.h"

namespace modeler {

/// A glTF file in its JSON form, with the buffers and pictures that it names beside it or holds as
/// data URIs, made into one binary glTF. A URI may name only a file below the document's folder.
GlbParts ReadGltfWithSideFiles(const base::Path& file, const FileReader& read);

}  // namespace modeler
