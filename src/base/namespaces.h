#pragma once

// The base types are the common vocabulary: the engine layer and the app use them unqualified.
namespace base {}
namespace engine {
using namespace base;
}
namespace diorama {
using namespace base;
}
