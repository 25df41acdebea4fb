#pragma once

#include <map>
#include <vector>

#include "catalog/table_file.h"
#include "catalog/table_source.h"

namespace test {

/// Table files in memory. It starts with all 29, each without rows.
class MemoryTables : public diorama::TableSource {
public:
    MemoryTables();

    /// Makes one, and has SchemaTool read from it.
    static base::Ref<MemoryTables> Install();

    /// Appends a row, given in protobuf's text format: `Add<PropList>("pid: 7")`.
    template <class Table>
    void Add(const std::string& row) {
        Table table;
        Add(table, row);
    }

    /// Appends the rows of `table`.
    void Add(const google::protobuf::Message& table);

    std::optional<std::string> LoadBytesSync(const std::string& address) override;
    base::Task<std::optional<Handle>> LoadHandleAsync(std::string address) override;

    /// By address. A file without bytes is one whose load fails.
    std::map<std::string, std::optional<std::string>> files;

    std::vector<std::string> loads;  ///< Every address that was asked for, in order.
    base::Task<> asyncGate;          ///< Asynchronous loads wait for this.
    int openHandles = 0;

private:
    void Add(google::protobuf::Message& emptyTable, const std::string& row);
};

/// Fills `message` from protobuf's text format. Throws Error if the text does not fit.
void ReadTextFormat(const std::string& text, google::protobuf::Message& message);

template <class Message>
Message FromTextFormat(const std::string& text) {
    Message message;
    ReadTextFormat(text, message);
    return message;
}

}  // namespace test
