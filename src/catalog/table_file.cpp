#include "catalog/table_file.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/stubs/logging.h>
#include <google/protobuf/unknown_field_set.h>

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
