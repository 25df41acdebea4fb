#pragma once

#include "base/record.h"

namespace diorama::CloneUtility {

/// A copy that shares nothing with `obj`, and holds only what its JSON form carries. Null stays
/// null.
template <class T>
T DeepCopyWithJsonConvert(const T& obj) {
    return FromJson<T>(ToJson(obj));
}

}  // namespace diorama::CloneUtility
