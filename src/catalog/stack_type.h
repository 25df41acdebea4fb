#pragma once

#include "base/namespaces.h"

namespace diorama {

/// What a placed object can carry and be carried by: a bit set.
enum class StackType {
    None = 0,
    CanStackBelow = 1,     ///< Others may stand on it.
    CanStackUpper = 2,     ///< It may stand on others.
    CanBeHung = 4,         ///< It may hang on the side of another.
    CanHangSomething = 8,  ///< Others may hang on its side.
    CanStickNote = 16,
    IsCube = 32,
    IsNote = 64,
    IsCover = 128,
    IsWall = 256,
    CanHasChildOnSide = CanHangSomething | CanStickNote,
    CanHasChild = CanStackBelow | CanHasChildOnSide,
    CanBeChild = CanStackUpper | CanBeHung,
    Nothing = 16384,  ///< A prop that has none of the other flags.
};

constexpr StackType operator|(StackType a, StackType b) {
    return static_cast<StackType>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr StackType operator&(StackType a, StackType b) {
    return static_cast<StackType>(static_cast<int>(a) & static_cast<int>(b));
}

constexpr StackType& operator|=(StackType& a, StackType b) {
    return a = a | b;
}

}  // namespace diorama
