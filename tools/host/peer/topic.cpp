/*
 * Gathers fill functions in a list built at first use, so static Topics elsewhere can register in
 * any order.
 */
#include "host/peer/topic.h"

namespace host {
namespace {

std::vector<void (*)(Phone&)>& Topics() {
    static std::vector<void (*)(Phone&)> topics;
    return topics;
}

}  // namespace

Topic::Topic(void (*fill)(Phone&)) {
    Topics().push_back(fill);
}

void Topic::FillAll(Phone& phone) {
    for (const auto fill : Topics()) fill(phone);
}

}  // namespace host
