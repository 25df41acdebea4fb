/*
 * Keeps one protobuf message for each table under its message name, creates them all empty,
 * appends rows through reflection and serializes each one to bytes.
 */
#include "tables/table_set.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>

namespace tables {

namespace pb = google::protobuf;

TableSet::TableSet() {
    for (const pb::Descriptor* type : diorama::AllTables()) {
        tables_[type->name()].reset(
            pb::MessageFactory::generated_factory()->GetPrototype(type)->New());
    }
}

pb::Message& TableSet::AddRow(const std::string& table) {
    // Tested first because operator[] would insert a null pointer for an unknown name.
    if (!tables_.contains(table)) throw base::Error("there is no table {}", table);
    pb::Message& rows = *tables_[table];
    return *rows.GetReflection()->AddMessage(&rows, rows.GetDescriptor()->field(0));
}

std::map<std::string, std::string> TableSet::Serialize() const {
    std::map<std::string, std::string> files;
    for (const auto& [name, table] : tables_) {
        // `stream` is declared after `bytes`, so it is destroyed first and flushes into the string
        // at the end of each pass.
        pb::io::StringOutputStream bytes(&files[diorama::TableName(*table->GetDescriptor())]);
        pb::io::CodedOutputStream stream(&bytes);
        stream.SetSerializationDeterministic(true);  // Maps are otherwise written in any order.
        table->SerializeToCodedStream(&stream);
    }
    return files;
}

}  // namespace tables
