#pragma once

#include <cstdint>

#include "base/json.h"
#include "base/ordered_map.h"
#include "catalog/forward.h"

namespace tables {

using namespace base;

/// Calls `read`, and puts `step`, a key or "[index]", before the place that its error names.
template <class Read>
void Within(std::string_view step, Read&& read) {
    try {
        read();
    } catch (const JsonError& error) {
        throw error.Within(step);
    } catch (const Error& error) {
        throw JsonError(error.what()).Within(step);
    }
}

/// Reads JSON over what `row` holds. Keys are the schema's field names, and these are short forms:
///
/// - a field of a nested block may be written flat, where only one block at that depth has it;
/// - a list of one may be its item;
/// - a block may be the list of its fields' values, in order, or just the first value;
/// - an enum value may drop its type's name: "Seat" for FurnitureInteractionType_Seat;
/// - a text may be a number or an object, and is then its JSON;
/// - a 64-bit id may be "@<asset id>", for that asset's pid in `pids`.
///
/// Throws JsonError, naming the place.
void ReadRow(const Json& json, google::protobuf::Message& row, const StringMap<std::int64_t>& pids);

}  // namespace tables
