/*
 * Serves catalog tables from a map of serialised bytes instead of files. Tests add rows as
 * messages or as text, and the synchronous and asynchronous loads both read the same map and log
 * the address they were asked for.
 */
#include "support/catalog/memory_tables.h"

#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>

#include "catalog/schema_tool.h"

namespace test {

using namespace diorama;

MemoryTables::MemoryTables() {
    for (const auto* table : AllTables()) files[TableAddress(TableName(*table))] = "";
}

Ref<MemoryTables> MemoryTables::Install() {
    const auto tables = New<MemoryTables>();
    SchemaTool::SetSource(tables);
    return tables;
}

// Two serialised lists, one after the other, are the list of the rows of both.
void MemoryTables::Add(const google::protobuf::Message& table) {
    // value() throws if the file was set to have no bytes, so rows cannot be added to a table
    // whose load is meant to fail.
    files[TableAddress(TableName(*table.GetDescriptor()))].value() += table.SerializeAsString();
}

void MemoryTables::Add(google::protobuf::Message& emptyTable, const std::string& row) {
    // The row "pid: 7" is parsed as "data_list {pid: 7}", a table of one row.
    ReadTextFormat("data_list {" + row + "}", emptyTable);
    Add(emptyTable);
}

std::optional<std::string> MemoryTables::LoadBytesSync(const std::string& address) {
    loads.push_back(address);
    // Looking first keeps operator[] from adding an entry for an unknown address.
    return files.contains(address) ? files[address] : std::nullopt;
}

Task<std::optional<TableSource::Handle>> MemoryTables::LoadHandleAsync(std::string address) {
    // The load is logged only once the gate has opened.
    co_await asyncGate;
    auto bytes = LoadBytesSync(address);
    // An unknown address gives no handle. A known file without bytes still gives one, and it
    // counts as open until its connection ends.
    if (!files.contains(address)) co_return std::nullopt;
    ++openHandles;
    co_return Handle{std::move(bytes), Connection(Action<>(this, [this] { --openHandles; }))};
}

void ReadTextFormat(const std::string& text, google::protobuf::Message& message) {
    if (!google::protobuf::TextFormat::ParseFromString(text, &message)) {
        throw Error("not a {}: {}", message.GetTypeName(), text);
    }
}

}  // namespace test
