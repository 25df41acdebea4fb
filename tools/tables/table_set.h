#pragma once

#include <google/protobuf/message.h>

#include <map>
#include <memory>
#include <string>

#include "catalog/table_file.h"

namespace tables {

/// All 29 tables, while they are being filled.
class TableSet {
public:
    TableSet();

    /// Appends an empty row to the table of that message name. Throws Error if there is none.
    google::protobuf::Message& AddRow(const std::string& table);

    template <class Table>
    diorama::RowOf<Table>& AddRow() {
        return static_cast<diorama::RowOf<Table>&>(AddRow(Table::descriptor()->name()));
    }

    template <class Table>
    const auto& Rows() const {
        return static_cast<const Table&>(*tables_.at(Table::descriptor()->name())).data_list();
    }

    /// The bytes of each, by its file's name without the extension. Equal rows give equal bytes.
    std::map<std::string, std::string> Serialize() const;

private:
    std::map<std::string, std::unique_ptr<google::protobuf::Message>> tables_;
};

}  // namespace tables
