#pragma once

#include <functional>
#include <map>
#include <span>

#include "base/json.h"

namespace tables {

using namespace base;

/// A ".rows" file. docs/catalog.md gives the format.
struct Source {
    std::string path;
    Json json;
};

/// Gives the address of the file that `source` calls `reference`, and sees to it that there is one.
using Locate = std::function<std::string(const std::string& source, const std::string& reference)>;

struct Catalog {
    std::map<std::string, std::string> files;  ///< All 29 tables, by name: "proplist".
    Json assets = Json::array();               ///< For the development host, with their cards.
    /// What will look wrong without failing, each after its source and place.
    std::vector<std::string> warnings;
};

/// Rows keep the order of the sources. Throws Error, starting with the path of the faulty source.
Catalog CompileCatalog(std::span<const Source> sources, const Locate& locate);

}  // namespace tables
