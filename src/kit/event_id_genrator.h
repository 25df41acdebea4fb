#pragma once

#include "base/global.h"

namespace diorama {

/// Hands out event ids from 1, for events that are made at run time. It starts again with the
/// library, so an id must not be kept in a static.
class EventIdGenrator {
public:
    static int NextId() { return ++Global<EventIdGenrator>::Get().lastId_; }

private:
    int lastId_ = 0;
};

}  // namespace diorama
