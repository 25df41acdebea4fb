#pragma once

#include "modeler/source/source.h"

namespace modeler {

/// The bytes of a .png for a picture that is described inside another file.
std::string DrawPicture(const Source& picture);

}  // namespace modeler
