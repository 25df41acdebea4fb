#pragma once

#include "modeler/model/model.h"
#include "modeler/source/source.h"

namespace modeler {

/// Samples a clip's description for the nodes and morphs of a model.
Clip ReadClip(const std::string& name, const Source& source, const Model& model);

}  // namespace modeler
