#include "catalog/table_file.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/message.h>
#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/wire_format_lite.h>

#include <climits>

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

/// Throws Error if `bytes`, a table of `type`, holds an empty row, or is beyond the bounds. A row
/// has its key at least, and a small file of empty rows would take a heap a hundred times its size.
/// A malformed file is left to the parser.
void CheckRows(std::string_view bytes, const pb::Descriptor& type) {
    const pb::FieldDescriptor* rows = type.FindFieldByName("data_list");
    if (!rows) return;
    if (bytes.size() > kMaxTableBytes) {
        throw Error("the {} has {} bytes, more than the {} that a table may have", type.name(),
                    bytes.size(), kMaxTableBytes);
    }
    pb::io::CodedInputStream input(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                   static_cast<int>(bytes.size()));
    for (int row = 0;;) {
        const std::uint32_t tag = input.ReadTag();
        if (tag == 0) return;
        if (pb::internal::WireFormatLite::GetTagFieldNumber(tag) != rows->number() ||
            pb::internal::WireFormatLite::GetTagWireType(tag) !=
                pb::internal::WireFormatLite::WIRETYPE_LENGTH_DELIMITED) {
            if (!pb::internal::WireFormatLite::SkipField(&input, tag)) return;
            continue;
        }
        std::uint32_t length = 0;
        if (!input.ReadVarint32(&length)) return;
        if (length == 0) throw Error("row {} of the {} is empty", row, type.name());
        if (++row > kMaxTableRows) {
            throw Error("the {} of {} bytes has more than the {} rows that a table may have",
                        type.name(), bytes.size(), kMaxTableRows);
        }
        if (!input.Skip(static_cast<int>(std::min<std::uint32_t>(length, INT_MAX)))) return;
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
