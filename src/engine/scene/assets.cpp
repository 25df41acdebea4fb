/*
 * Turns an address into an object: the file is located, a living object of a fitting type is
 * reused, and otherwise an importer chosen by type or suffix builds one. An importer reaches other
 * assets through its Import, whose Resolve calls Load again, so loads nest and the loading_ stack
 * exposes a cycle. The importer tables are statics inside functions, so a registration made by a
 * static initialiser finds them constructed.
 */
#include "engine/scene/assets.h"

#include <algorithm>
#include <map>

#include "base/global.h"
#include "engine/platform/platform.h"
#include "engine/scene/template_reader.h"

namespace engine {
namespace {

Ref<Object> ImportText(Import& import) {
    const auto text = New<TextAsset>();
    text->bytes = import.Bytes();
    return text;
}

Ref<Object> ImportJson(Import& import) {
    const Json json = ParseJson(import.Bytes());
    // Asks whether a Node would satisfy the request, so a request for a plain Object also reads a
    // file without "type" as a template.
    if (TypeOf<Node>().IsA(import.type) && !json.contains("type")) {
        return ReadTemplate(json, import);
    }
    if (!json.is_object()) base::detail::ThrowUnexpected(json, "an object");
    return base::detail::ReadShared(json, import.type, nullptr, import);
}

using Importers = std::map<std::string, Importer>;

Importers& TheImporters() {
    static Importers importers{{".json", ImportJson},  {".prefab", ImportJson},
                               {".scene", ImportJson}, {".asset", ImportJson},
                               {".bytes", ImportText}, {".txt", ImportText}};
    return importers;
}

std::map<const TypeInfo*, Importer>& ImportersByType() {
    static std::map<const TypeInfo*, Importer> importers{{&TypeOf<TextAsset>(), ImportText}};
    return importers;
}

Importer ImporterFor(std::string_view file, const TypeInfo& type) {
    // Matches the exact type only; a type derived from a registered one still goes by the suffix.
    if (ImportersByType().contains(&type)) return ImportersByType()[&type];
    const Importers::value_type* best = nullptr;
    for (const auto& entry : TheImporters()) {
        if (!file.ends_with(entry.first)) continue;
        if (!best || entry.first.size() > best->first.size()) best = &entry;
    }
    // An unknown suffix yields a TextAsset, which Load then rejects if something else was asked
    // for.
    return best ? best->second : ImportText;
}

struct BuiltIn {
    Ref<AssetLibrary> library = New<FolderLibrary>(Platform::Get().folders.resources);
};

}  // namespace

bool RegisterImporter(std::string_view suffix, Importer importer) {
    TheImporters()[std::string(suffix)] = importer;
    return true;
}

bool RegisterImporter(const TypeInfo& type, Importer importer) {
    ImportersByType()[&type] = importer;
    return true;
}

std::optional<std::string> AssetLibrary::Locate(std::string_view address) {
    const std::string file(address.substr(0, address.find('#')));
    if (HasFile(file)) return file;
    for (const char* suffix : {".prefab", ".json"}) {  // A template comes before its model.
        if (HasFile(file + suffix)) return file + suffix;
    }
    // Tried in the map's alphabetical order: if only "a.asset" and "a.bytes" exist, "a" means
    // "a.asset".
    for (const auto& [suffix, importer] : TheImporters()) {
        if (HasFile(file + suffix)) return file + suffix;
    }
    return std::nullopt;
}

Ref<Object> AssetLibrary::Load(std::string_view address, const TypeInfo& type) {
    const auto file = Locate(address);
    if (!file) throw AssetError("{}: there is no such asset", address);
    const std::size_t mark = address.find('#');
    const std::string part(mark == std::string_view::npos ? "" : address.substr(mark + 1));
    // Built from the located file, so "sofa" and "sofa.prefab" share one entry when they lead to
    // the same file.
    const std::string key = part.empty() ? *file : *file + '#' + part;

    std::erase_if(loaded_[key], [](const Weak<Object>& asset) { return !asset; });
    for (const Weak<Object>& asset : loaded_[key]) {
        if (asset->Type().IsA(type)) return asset;
    }

    // An importer may read its own file as another type, as a sprite does with its picture.
    const std::string load = key + ':' + type.Name();
    if (std::ranges::count(loading_, load) > 0) throw AssetError("{}: it contains itself", key);
    loading_.push_back(load);
    const Connection done([this] { loading_.pop_back(); });
    try {
        Import import(*this, *file, part, type);
        const Ref<Object> asset = ImporterFor(*file, type)(import);
        if (!asset || !asset->Type().IsA(type)) throw Error("it is not a {}", type.Name());
        // Listed only after success, so a failed load is attempted afresh next time.
        loaded_[key].push_back(asset);
        return asset;
    } catch (const std::exception& error) {
        // Nested failures each add their key in front, so the message reads as the chain of assets
        // that led to the broken one.
        throw AssetError("{}: {}", key, error.what());
    }
}

bool FolderLibrary::HasFile(const std::string& file) {
    try {
        return !folder_.empty() && std::filesystem::is_regular_file(PathInside(folder_, file));
    } catch (const std::exception&) {
        // A name that PathInside refuses counts as absent, so Locate goes on to its next
        // candidate.
        return false;
    }
}

std::string FolderLibrary::ReadBytes(const std::string& file) {
    return ReadFile(PathInside(folder_, file));
}

std::optional<Path> FolderLibrary::PlainFile(const std::string& file) {
    return PathInside(folder_, file);
}

AssetLibrary& BuiltInResources() {
    return *Global<BuiltIn>::Get().library;
}

std::string Import::Absolute(std::string_view address) const {
    if (!address.starts_with("./") && !address.starts_with("../")) return std::string(address);
    // In "props/sofa.json", "./wood.png" becomes "props/wood.png" and "../wood.png" becomes
    // "wood.png".
    return (Path(file).parent_path() / address).lexically_normal().generic_string();
}

Ref<Object> Import::Resolve(const Json& json, const TypeInfo& wanted) {
    return json.is_string() ? library.Load(Absolute(TextOf(json)), wanted) : nullptr;
}

}  // namespace engine
