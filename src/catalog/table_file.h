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
/// catalogue, with a model, an animation and a size, is 13. It bounds the time a parse takes.
inline constexpr std::size_t kMaxTableValues = 2'000'000;
/// The most memory that a table's messages may take once parsed, reckoned from its bytes before
/// they are: each message at its size in memory, each text at its length and its object's, each
/// element of a list at its place and each unknown field at its record's. A value takes from
/// nothing (a number in place) to some hundred bytes (a message of a list), so this, not the
/// values, bounds what a file of near-empty messages takes. A prop of the benchmarks' catalogue is
/// reckoned at about 760 bytes, so that a catalogue at the bound on rows takes some 38 MB.
inline constexpr std::size_t kMaxTableMemory = std::size_t{64} << 20;

/// What a table's file holds, as the bounds above reckon it before it is parsed.
struct TableSize {
    std::size_t values = 0;
    std::size_t memory = 0;   ///< Bytes.
    bool mendsTexts = false;  ///< A text is not UTF-8, and is mended when it is parsed.
};

/// Throws Error if `bytes`, a table of `type`, is malformed, is beyond the bounds above, or holds
/// an empty row: that cannot have the key that every row has. Of a message that is not a table,
/// nothing is checked or reckoned.
TableSize CheckTable(std::string_view bytes, const google::protobuf::Descriptor& type);

/// Replaces the content of `message`. Malformed UTF-8 in a text reads as U+FFFD; any other fault
/// throws Error, as does a table that CheckTable refuses, before or after its texts are mended.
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
