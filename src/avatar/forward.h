#pragma once

// The types that headers of other folders name without needing their definitions.

namespace diorama {

class Actor;
class IAnimationPlayer;
struct OrmAnimPlayOptions;

}  // namespace diorama
