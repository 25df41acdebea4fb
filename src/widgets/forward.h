#pragma once

// The types that headers of other folders name without needing their definitions.

namespace diorama {

struct CSOUITips2dRef;
struct CSOUITips3dRef;

}  // namespace diorama
