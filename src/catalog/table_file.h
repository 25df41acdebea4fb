#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "catalog/forward.h"

// A table is a message whose one field, `data_list`, holds its rows. Its file is that message.

namespace diorama {

template <class Table>
using RowOf = std::remove_cvref_t<decltype(std::declval<const Table&>().data_list(0))>;

/// The content of a table's file; null if there is no such file, which differs from an empty one.
using TableBytes = std::shared_ptr<const std::string>;

/// The 16 catalogue lists and the 13 config tables.
std::vector<const google::protobuf::Descriptor*> AllTables();

/// "tbslottype" for `TbSlotType`.
std::string TableName(const google::protobuf::Descriptor& table);

/// "Assets/Conf/Datas/tbslottype.bytes" for "tbslottype".
std::string TableAddress(std::string_view tableName);

/// The most rows that a table may hold, and the most bytes that its file may have: past either,
/// the table is refused before it is parsed, so that a small file of near-empty rows cannot take a
/// heap a few hundred times its size. A catalogue of 20,000 props is about 4 MB.
inline constexpr int kMaxTableRows = 50'000;
inline constexpr std::size_t kMaxTableBytes = std::size_t{32} << 20;
/// The most values that a table may hold: its rows, and every field of a row at any depth, each
/// element of a list counted. That is 40 a row at the bound on rows; a prop of the benchmarks'
/// catalogue, with a model, an animation and a size, is 13.
inline constexpr std::size_t kMaxTableValues = 2'000'000;

/// Replaces the content of `message`. Malformed UTF-8 in a text reads as U+FFFD; any other fault
/// throws Error. Of a table, an empty row is a fault: it cannot have the key that every row has;
/// and so is a table beyond the bounds above.
void ParseMessage(std::string_view bytes, google::protobuf::Message& message);

/// Throws Error if the file is missing or malformed.
template <class Table>
Table ParseTable(const TableBytes& bytes) {
    if (!bytes) throw Error("{} is missing", TableAddress(TableName(*Table::descriptor())));
    Table table;
    ParseMessage(*bytes, table);
    return table;
}

}  // namespace diorama
