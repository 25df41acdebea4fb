#pragma once

#include "modeler/model/model.h"
#include "modeler/source/source.h"

namespace modeler {

/// The material of parts that name none. A model may define it.
inline constexpr std::string_view kDefaultMaterial = "default";

/// The number of the model's material of that name, which is read, with its pictures, on first use.
/// With no name it is the default one.
int UseMaterial(Model& model, const Source& name);

}  // namespace modeler
