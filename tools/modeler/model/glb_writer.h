#pragma once

#include "modeler/model/model.h"

namespace modeler {

/// The model as binary glTF 2.0: right-handed, with linear colours and v from the top.
std::string WriteGlb(const Model& model, const std::string& name);

}  // namespace modeler
