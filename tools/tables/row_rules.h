#pragma once

#include "catalog/forward.h"
#include "tables/table_set.h"

// The library relies on much that the schema cannot say. These see to it when the pack is made, so
// that a mistake is an error with a file name and not a blank in a room. They throw Error.

namespace tables {

/// Fills in what follows from the rest of an asset's row: see docs/catalog.md.
void CompleteRow(google::protobuf::Message& row);

/// Checks a row of any table against itself, its asset's resources, if it has any, and the other
/// tables, which must be complete.
void CheckRow(const google::protobuf::Message& row, const ::Asset::AssetResourceInfo& resources,
              const TableSet& tables);

}  // namespace tables
