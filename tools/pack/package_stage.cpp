/*
 * Groups the assets of a package into bundles and makes those that the cache lacks. BuildPackage
 * first settles groups, names and manifest entries in one thread, and then lets workers fill in
 * the size and checksums of the new bundles. One index ties the lists together: groups[i],
 * bundles[i] and shipped[i] describe the same bundle, and the manifest's assets refer to it by i.
 */
#include "pack/package_stage.h"

#include "base/digest.h"
#include "engine/packages/asset_bundle.h"
#include "engine/packages/scrambling.h"
#include "pack/parallel_for.h"

namespace pack {
namespace {

using Members = std::vector<const PlacedOutput*>;

/// What decides the bytes of a bundle, as a file name.
std::string NameBundle(const Members& members, bool raw, std::uint8_t key) {
    // Compiled objects are named for their content, so their names stand in for their bytes, and
    // an unchanged bundle is recognised without reading any. The key counts as well, so a new key
    // renames all bundles.
    std::string facts = std::to_string(key);
    for (const PlacedOutput* member : members) {
        facts += ' ' + member->place.address + ' ' + member->output->object;
    }
    // The host's players go by the extension.
    const Path first = members.front()->place.address;
    return ToHex(Md5(facts)) + (raw ? first.extension().string() : ".bundle");
}

void WriteBundle(engine::PackageBundle& bundle, const Members& members, std::uint8_t key,
                 const BuildCache& cache) {
    std::map<std::string, std::string> assets;
    for (const PlacedOutput* member : members) {
        assets[member->place.address] = ReadFile(cache.PathOf(member->output->object));
    }
    engine::AssetBundle::Built built;
    if (bundle.raw) {
        // A raw group is keyed by the whole address, so it holds a single asset, whose bytes are
        // stored as they are.
        built.bytes = std::move(assets.begin()->second);
    } else {
        built = engine::AssetBundle::Build(assets);
        engine::Scramble(built.bytes, key);
    }
    // Size and checksum are taken after scrambling, so they describe the file as it is stored.
    bundle.fileSize = built.bytes.size();
    bundle.fileCrc = Crc32(built.bytes);
    bundle.contentCrc = built.contentCrc;
    cache.Store(built.bytes, bundle.fileName);
}

std::vector<std::string> Dependencies(const Output& output) {
    std::set<std::string> addresses;
    for (const Reference& reference : output.references) addresses.insert(reference.address);
    return {addresses.begin(), addresses.end()};
}

}  // namespace

BuiltPackage BuildPackage(std::string_view name, std::string version,
                          const AssetTable::Version& assets, std::uint8_t key,
                          const BuildCache& cache) {
    const bool raw = name == kRawFilePackage;
    BuiltPackage package{.manifest = {.packageName = std::string(name), .version = version}};
    std::vector<Members> groups;
    std::map<std::pair<const FolderRule*, std::string>, std::uint32_t> groupIndexes;
    for (const auto& [address, asset] : assets) {
        if (asset.place.package != name) continue;
        // Outside the raw package, "a/b/c.png" falls into the group "a/b".
        const std::string group = raw ? address : address.substr(0, address.rfind('/'));
        // The rule is part of the key, because tags and shipping are set per bundle: assets of one
        // folder that follow two rules need two bundles.
        const auto [entry, fresh] =
            groupIndexes.try_emplace({asset.place.rule, group}, groups.size());
        if (fresh) groups.emplace_back();
        groups[entry->second].push_back(&asset);
        package.manifest.assets.push_back({address, entry->second, Dependencies(*asset.output)});
    }

    auto& bundles = package.manifest.bundles;
    std::vector<std::size_t> missing;
    for (const Members& members : groups) {
        const std::string fileName = NameBundle(members, raw, key);
        const engine::PackageBundle* known = cache.FindBundle(fileName);
        if (!known) missing.push_back(bundles.size());
        bundles.push_back(known ? *known : engine::PackageBundle{.fileName = fileName, .raw = raw});

        const FolderRule& rule = *members.front()->place.rule;
        // Cached bundles get their tags anew as well: tags do not count in the name, so the copy
        // may carry those of an earlier run.
        bundles.back().tags = rule.tags;
        package.shipped.push_back(!rule.remote);
    }

    // The workers start only after the last push_back, since they hold references to elements of
    // bundles.
    const auto problems = ParallelFor(missing.size(), [&](std::size_t index) {
        WriteBundle(bundles[missing[index]], groups[missing[index]], key, cache);
    });
    if (!problems.empty()) throw Error(problems.front());
    return package;
}

}  // namespace pack
