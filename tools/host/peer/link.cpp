/*
 * Passes frames through a queue in which each has a countdown of calls. Send applies the drop and
 * duplicate rules, Enqueue the reorder rule, and TakeArrived hands over what has no delay left.
 */
#include "host/peer/link.h"

#include <utility>

namespace host {

void Link::Send(std::string frame) {
    if (Strikes(Fault::Drop, frame)) return;
    if (Strikes(Fault::Duplicate, frame)) Enqueue(frame);
    // A duplicate is queued separately, so each copy may get a delay of its own.
    Enqueue(std::move(frame));
}

std::vector<std::string> Link::TakeArrived() {
    std::vector<std::string> arrived;
    // The queue is emptied first, so frames still delayed can be put back during the loop. A delay
    // of 2 means arrival on the third call.
    for (auto& [frame, delay] : std::exchange(travelling_, {})) {
        if (delay == 0) {
            arrived.push_back(std::move(frame));
        } else {
            travelling_.push_back({std::move(frame), delay - 1});
        }
    }
    return arrived;
}

bool Link::Strikes(Fault fault, std::string_view frame) {
    const auto found = rules_.find(fault);
    if (found == rules_.end()) return false;
    auto& [share, type, times] = found->second;
    if (times == 0) return false;
    // Quotes inside the body are escaped, so this can only be found in the header.
    if (!type.empty() && frame.find(R"("type":")" + type + '"') == frame.npos) return false;
    // The top 53 bits become a number from 0 up to but not including 1, so a share of 1 strikes
    // every time and a share of 0 never does.
    if (static_cast<double>(random_() >> 11) * 0x1p-53 >= share) return false;
    if (times > 0) --times;
    return true;
}

void Link::Enqueue(std::string frame) {
    const int delay = Strikes(Fault::Reorder, frame) ? 1 + static_cast<int>(random_() % 3) : 0;
    travelling_.push_back({std::move(frame), delay});
}

}  // namespace host
