#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/files.h"
#include "base/record.h"

namespace engine {

/// An asset that is missing or broken. The message starts with its address.
class AssetError : public Error {
public:
    using Error::Error;
};

/// Turns addresses into objects, through the importers. A subclass says where the bytes come from.
///
/// An address is a file's name, whose extension may be left out, and optionally "#" and the name
/// of a part of that file: "props/sofa.glb#Cushion". An asset lives while it is referenced, and
/// until then every load of its address gives the same object.
class AssetLibrary : public Object {
public:
    /// Throws AssetError if there is no such asset, it is broken, or it is not a `type`.
    Ref<Object> Load(std::string_view address, const TypeInfo& type);

    template <class T>
    Ref<T> Load(std::string_view address) {
        return Load(address, TypeOf<T>()).template Cast<T>();
    }

    /// Empty if there is no such file; a broken one still throws.
    template <class T>
    Ref<T> TryLoad(std::string_view address) {
        return Locate(address) ? Load<T>(address) : nullptr;
    }

    /// The name of the file behind an address, if there is one.
    std::optional<std::string> Locate(std::string_view address);

    virtual bool HasFile(const std::string& file) = 0;

    /// Throws Error if it cannot be read.
    virtual std::string ReadBytes(const std::string& file) = 0;

    /// Where the file lies on disk as it is, for an importer that reads it in place; empty if it
    /// does not lie so, as in a bundle, and is to be read with ReadBytes.
    virtual std::optional<Path> PlainFile(const std::string&) { return std::nullopt; }

private:
    StringMap<std::vector<Weak<Object>>> loaded_;  // One file may be read as several types.
    std::vector<std::string> loading_;
};

/// The files below one folder.
class FolderLibrary : public AssetLibrary {
public:
    explicit FolderLibrary(Path folder) : folder_(std::move(folder)) {}

    bool HasFile(const std::string& file) override;
    std::string ReadBytes(const std::string& file) override;
    std::optional<Path> PlainFile(const std::string& file) override;

private:
    Path folder_;
};

/// The resources that ship with the app, in Folders::resources.
AssetLibrary& BuiltInResources();

/// A file's bytes as they are. Any file can be loaded as one.
struct TextAsset final : Object {
    std::string bytes;
};

/// One load, as its importer sees it. It is also the context for reading the file's JSON: a text
/// where an object is expected is the address of another asset, and an unknown key is an error.
class Import : public StrictReadContext {
public:
    Import(AssetLibrary& library, std::string file, std::string part, const TypeInfo& type)
        : library(library), file(std::move(file)), part(std::move(part)), type(type) {}

    std::string Bytes() const { return library.ReadBytes(file); }

    /// An address that starts with "./" or "../" is relative to this file.
    std::string Absolute(std::string_view address) const;

    Ref<Object> Resolve(const Json& json, const TypeInfo& wanted) override;

    AssetLibrary& library;
    const std::string file;
    const std::string part;  ///< What follows "#", if anything.
    const TypeInfo& type;    ///< What was asked for; it may be as vague as Object.
};

/// Makes the asset, or throws.
using Importer = Ref<Object> (*)(Import&);

/// Has files whose names end in `suffix` imported by `importer`; the longest suffix wins. It is
/// meant for the initialiser of a static, and returns true.
///
/// Built in is ".json": a template if a Node is asked for (see template_reader.h), and otherwise a
/// shared record of the class asked for or of the one that its "type" key names. So are ".prefab",
/// ".scene" and ".asset", which tell people that a file is a template, a scene or a record.
bool RegisterImporter(std::string_view suffix, Importer importer);

/// Has every load of exactly `type` go through `importer`, whatever the file is called.
bool RegisterImporter(const TypeInfo& type, Importer importer);

}  // namespace engine
