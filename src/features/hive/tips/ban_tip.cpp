/*
 * Registers the ban badge's type, which adds nothing to its base.
 */
#include "features/hive/tips/ban_tip.h"

#include "base/type_info.h"

namespace diorama {

REGISTER_TYPE(HiveSpaceBanTip);

}  // namespace diorama
