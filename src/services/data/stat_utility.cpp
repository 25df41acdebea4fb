/*
 * Builds session ids from the clock and the signed-in user; signed out, nothing follows the
 * underscore.
 */
#include "services/data/stat_utility.h"

#include "engine/platform/clock.h"
#include "services/data/data_center.h"

namespace diorama::StatUtility {

std::string CreateSessionId() {
    return fmt::format("{}_{}", engine::Time::UnixMilliseconds(), DataCenter::Instance()->MyUserId);
}

}  // namespace diorama::StatUtility
