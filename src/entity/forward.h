#pragma once

#include "base/ref.h"

namespace diorama {

class CObject;
class CSOAbilityComponent;
class CSOBaseComponent;
class CSOCollection;
class CSOState;
class CSOUI;
class CSOViewComponent;
class UniqKeyComponent;

// Each of these holds from none to three values; `<>` is the base of its family.
template <class... Values>
class CSODataComponent;
template <class... Values>
class CSOContextComponent;
template <class... Values>
class CSODirtyComponent;

/// The handle through which components and features reach an entity. It stays usable, and true,
/// after the entity is destroyed: ask `Destroyed()`.
using CSOProxy = Ref<CObject>;

}  // namespace diorama
