#include "catalog/table_file.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/message.h>
#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/wire_format_lite.h>

#include <algorithm>

#include "base/text.h"
#include "catalog/pavra_schema.pb.h"
#include "catalog/schema.pb.h"

namespace diorama {
namespace {

namespace pb = google::protobuf;

/// Rewrites the texts in `bytes`, a message of `type`, as valid UTF-8. False if it is malformed.
bool RepairTexts(std::string& bytes, const pb::Descriptor& type) {
    pb::UnknownFieldSet records;
    if (!records.ParseFromString(bytes)) return false;
    for (int index = 0; index < records.field_count(); ++index) {
        pb::UnknownField& record = *records.mutable_field(index);
        const pb::FieldDescriptor* field = type.FindFieldByNumber(record.number());
        if (!field || record.type() != pb::UnknownField::TYPE_LENGTH_DELIMITED) continue;

        std::string& content = *record.mutable_length_delimited();
        if (field->type() == pb::FieldDescriptor::TYPE_STRING) {
            content = FromUtf16(ToUtf16(content));
        } else if (field->message_type() && !RepairTexts(content, *field->message_type())) {
            return false;
        }
    }
    return records.SerializeToString(&bytes);
}

using Wire = pb::internal::WireFormatLite;

/// The values read so far of a table against kMaxTableValues: each field that a row holds, at any
/// depth, the schema's or not, each element of a list, and each row.
struct ValueCount {
    const pb::Descriptor& table;
    std::size_t bytes = 0;
    std::size_t values = 0;

    void Add(std::size_t count = 1) {
        values += count;
        if (values > kMaxTableValues) {
            throw Error("the {} of {} bytes holds more than the {} values that a table may hold",
                        table.name(), bytes, kMaxTableValues);
        }
    }
};

/// How many elements a packed list of `field` holds in `bytes`.
std::size_t PackedElements(const pb::FieldDescriptor& field, std::string_view bytes) {
    switch (field.type()) {
        case pb::FieldDescriptor::TYPE_FIXED32:
        case pb::FieldDescriptor::TYPE_SFIXED32:
        case pb::FieldDescriptor::TYPE_FLOAT: return bytes.size() / 4;
        case pb::FieldDescriptor::TYPE_FIXED64:
        case pb::FieldDescriptor::TYPE_SFIXED64:
        case pb::FieldDescriptor::TYPE_DOUBLE: return bytes.size() / 8;
        default:
            // Varints: each ends with a byte whose top bit is clear.
            return std::ranges::count_if(bytes, [](char byte) { return (byte & 0x80) == 0; });
    }
}

/// Counts the values of what `input` holds of a message of `type`. False where the bytes are
/// malformed, which is left to the parser. Throws Error past the bound.
bool CountValues(pb::io::CodedInputStream& input, const pb::Descriptor& type, ValueCount& count,
                 int depth) {
    // The parser refuses deeper nesting.
    if (depth > 100) return false;
    for (;;) {
        const std::uint32_t tag = input.ReadTag();
        if (tag == 0) return input.BytesUntilLimit() == 0;
        count.Add();
        const pb::FieldDescriptor* field = type.FindFieldByNumber(Wire::GetTagFieldNumber(tag));
        if (!field || Wire::GetTagWireType(tag) != Wire::WIRETYPE_LENGTH_DELIMITED ||
            (!field->message_type() && !field->is_packable())) {
            if (!Wire::SkipField(&input, tag)) return false;
            continue;
        }
        std::uint32_t length = 0;
        if (!input.ReadVarint32(&length) || !std::in_range<int>(length)) return false;
        if (!field->message_type()) {
            std::string packed;
            if (!input.ReadString(&packed, static_cast<int>(length))) return false;
            count.Add(PackedElements(*field, packed));
            continue;
        }
        const auto limit = input.PushLimit(static_cast<int>(length));
        if (!CountValues(input, *field->message_type(), count, depth + 1)) return false;
        input.PopLimit(limit);
    }
}

/// Throws Error if `bytes`, a table of `type`, holds an empty row, or is beyond the bounds. A row
/// has its key at least, and a small file of empty rows, or of rows that hold many empty values,
/// would take a heap a hundred times its size. A malformed file is left to the parser.
void CheckRows(std::string_view bytes, const pb::Descriptor& type) {
    const pb::FieldDescriptor* rows = type.FindFieldByName("data_list");
    if (!rows || !rows->message_type()) return;
    if (bytes.size() > kMaxTableBytes) {
        throw Error("the {} has {} bytes, more than the {} that a table may have", type.name(),
                    bytes.size(), kMaxTableBytes);
    }
    pb::io::CodedInputStream input(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                   static_cast<int>(bytes.size()));
    ValueCount count{.table = type, .bytes = bytes.size()};
    for (int row = 0;;) {
        const std::uint32_t tag = input.ReadTag();
        if (tag == 0) return;
        count.Add();
        if (Wire::GetTagFieldNumber(tag) != rows->number() ||
            Wire::GetTagWireType(tag) != Wire::WIRETYPE_LENGTH_DELIMITED) {
            if (!Wire::SkipField(&input, tag)) return;
            continue;
        }
        std::uint32_t length = 0;
        if (!input.ReadVarint32(&length) || !std::in_range<int>(length)) return;
        if (length == 0) throw Error("row {} of the {} is empty", row, type.name());
        if (++row > kMaxTableRows) {
            throw Error("the {} of {} bytes has more than the {} rows that a table may have",
                        type.name(), bytes.size(), kMaxTableRows);
        }
        const auto limit = input.PushLimit(static_cast<int>(length));
        if (!CountValues(input, *rows->message_type(), count, 1)) return;
        input.PopLimit(limit);
    }
}

}  // namespace

std::vector<const pb::Descriptor*> AllTables() {
    std::vector<const pb::Descriptor*> tables;
    for (const pb::FileDescriptor* schema :
         {::Asset::AssetList::descriptor()->file(), cfg::TbSlotType::descriptor()->file()}) {
        for (int index = 0; index < schema->message_type_count(); ++index) {
            const pb::Descriptor* message = schema->message_type(index);
            if (message->FindFieldByName("data_list")) tables.push_back(message);
        }
    }
    return tables;
}

std::string TableName(const pb::Descriptor& table) {
    return ToLower(table.name());
}

std::string TableAddress(std::string_view tableName) {
    return fmt::format("Assets/Conf/Datas/{}.bytes", tableName);
}

void ParseMessage(std::string_view bytes, pb::Message& message) {
    const pb::LogSilencer quiet;
    try {
        CheckRows(bytes, *message.GetDescriptor());
    } catch (const Error&) {
        message.Clear();
        throw;
    }
    if (std::in_range<int>(bytes.size())) {
        if (message.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) return;

        // The parser refuses a whole file for one bad name, which must not stop the cold start.
        std::string repaired(bytes);
        if (RepairTexts(repaired, *message.GetDescriptor()) && message.ParseFromString(repaired)) {
            return;
        }
    }
    message.Clear();
    throw Error("the data is not a valid {}", message.GetTypeName());
}

}  // namespace diorama
