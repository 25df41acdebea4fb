/*
 * Packs small content folders and reads the results back as the engine does, through manifest and
 * bundle. Three compilers, registered before the tests run, cover the kinds of job: one reads a
 * second file, one gathers its sources into a single job, and one only warns. The runs within a
 * test share their content and output folders, so a later run meets the cache and the outputs of
 * the earlier ones. Several tests then call CheckPack on the output, which loads what was packed
 * and reports what the packer let through.
 */
#include "pack/packer.h"

#include "base/digest.h"
#include "engine/packages/asset_bundle.h"
#include "engine/packages/package_manifest.h"
#include "engine/render/image.h"
#include "pack_check/pack_check.h"
#include "support/base_test.h"
#include "support/gltf/damaged_models.h"

namespace pack {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// "x.shout" is "_greeting" followed by its own text.
const bool kShout =
    RegisterCompiler({.suffix = ".shout", .compile = [](Job& job) {
                          // Reading through the job ties the output to _greeting: when that file
                          // changes, this job is done again. The path is resolved beside the
                          // source, so a folder with a .shout needs a _greeting of its own.
                          const std::string greeting =
                              job.Read(ResolvePath(job.Source(), "_greeting"));
                          job.Emit(job.Source() + ".txt", greeting + job.Read(job.Source()));
                      }});

// Each "x.row" names an output that must exist.
const bool kRows = RegisterCompiler({.suffix = ".row", .gathers = true, .compile = [](Job& job) {
                                         std::string table;
                                         // Because it gathers, the compiler runs once for all the
                                         // .row files together. Adding one redoes this single job,
                                         // and the table gets an entry for each source.
                                         for (const std::string& source : job.Sources()) {
                                             const std::string address =
                                                 job.AddressOf(job.Read(source));
                                             // The second argument is the place that a problem
                                             // names, as in "a/r.row: path: there is no asset
                                             // Assets/Any/a/no.glb".
                                             job.Require(address, source + ": path");
                                             table += address + ';';
                                         }
                                         // The name has no folder, so the table lands at
                                         // Assets/Any/rows.txt wherever the rows lie.
                                         job.Emit("rows.txt", table);
                                     }});

// "x.hint" packs nothing, and says so.
const bool kHint = RegisterCompiler(
    {.suffix = ".hint", .compile = [](Job& job) { job.Warn(job.Read(job.Source())); }});

// Prepares content with its rules and the app's settings, and gives the tests ways to pack it and
// to read an asset back by address. The folder "" takes what no other entry claims:
// props/sofa.prefab becomes Assets/Any/props/sofa.prefab, but ui/icon.png becomes
// Assets/Long/Ui/icon.png.
class PackerTest : public test::BaseTest {
protected:
    PackerTest() {
        Write(
            "rules.json",
            R"({"version": 7, "cdnRoot": "http://cdn", "documents": [".prefab"], "raw": [".mp3"], "folders": {
            "": {"address": "Assets/Any"},
            "ui": {"address": "Assets/Long/Ui", "package": "ProjectPackage"},
            "far": {"address": "Assets/Far", "remote": true, "tags": ["PreDownload"]},
            "builtin": {"files": "builtin/Resources"}}})");
        // The app's version is taken from here and turns up as the folder server/PC/1.2.3.
        Write("builtin/AppConf.asset", R"({"AppVersion": "1.2.3"})");
    }

    void Write(std::string_view path, std::string_view text) {
        WriteFileAtomically(content / path, text);
    }

    PackReport Run() { return Pack({.content = content, .out = out, .key = 0}); }

    // Version 7 is the one in the rules; 8 exists only if the content has an update folder.
    engine::PackageManifest Manifest(std::string_view version = "7") {
        return engine::PackageManifest::Parse(
            ReadFile(served / engine::PackageManifest::FileName("ResourcePackage", version)));
    }

    // Finds the address in the server's manifest, then opens the bundle that the asset points to
    // by index. An unknown address gives the word "absent" instead of a failure, so that a test
    // can expect it.
    std::string Packed(std::string_view address, std::string_view version = "7") {
        const auto manifest = Manifest(version);
        const engine::PackageAsset* asset = manifest.Find(address);
        if (!asset) return "absent";
        const engine::PackageBundle& bundle = manifest.bundles[asset->bundle];
        auto stream = std::make_unique<engine::FileStream>(served / bundle.fileName);
        return engine::AssetBundle(std::move(stream), bundle.contentCrc).Read(address);
    }

    // The order counts: members are initialised as they are declared, and `served` and `shipped`
    // are built from `out`. They are all ready before the constructor's body writes its first
    // file.
    const Path content = TempFolder() / "content";
    const Path out = TempFolder() / "out";
    const Path served = out / "server/PC/ResourcePackage";
    const Path shipped = out / "builtin/assetspack/ResourcePackage";
};

TEST_F(PackerTest, FoldersBecomeAddressesAndPathsBecomeDependencies) {
    Write("ui/icon.png", "icon");
    Write("far/big.bin", "big");
    Write("props/ding.mp3", "ding");
    // One reference starts at the root, one is relative and lacks its extension, and one starts
    // with "@" and must come out as it went in.
    Write("props/sofa.prefab", R"({"a": ["~/ui/icon.png#Half", "../far/big"], "b": "@../Seat"})");
    ASSERT_THAT(Run().problems, IsEmpty());

    EXPECT_EQ(Packed("Assets/Any/props/sofa.prefab"),
              R"({"a":["Assets/Long/Ui/icon.png#Half","Assets/Far/big"],"b":"@../Seat"})");
    const auto manifest = Manifest();
    // Dependencies are listed without the "#Half" that names a piece of the asset, and sorted, not
    // in the order of the document.
    EXPECT_THAT(manifest.Find("Assets/Any/props/sofa.prefab")->dependencies,
                ElementsAre("Assets/Far/big", "Assets/Long/Ui/icon.png"));
    // The ui folder belongs to ProjectPackage, whose manifest lies under the app's version and not
    // in a folder of the package's name.
    EXPECT_TRUE(exists(out / "server/PC/1.2.3/ProjectPackage_0.manifest"));

    // The bundle of a remote folder carries that folder's tags and is left out of the files that
    // ship.
    const auto& remote = manifest.bundles[manifest.Find("Assets/Far/big.bin")->bundle];
    EXPECT_THAT(remote.tags, ElementsAre("PreDownload"));
    EXPECT_FALSE(exists(shipped / remote.fileName));

    const Path raw = out / "builtin/assetspack/RawFilePackage";
    const auto sounds = engine::PackageManifest::Parse(ReadFile(raw / "RawFilePackage_7.manifest"));
    // A raw file is not wrapped: what is packed has the very bytes of the source.
    EXPECT_EQ(ReadFile(raw / sounds.bundles.at(0).fileName), "ding");
}

TEST_F(PackerTest, TheUpdateFolderMakesTheNextVersion) {
    Write("a/x.txt", "old");
    Write("b/y.txt", "same");
    // Below update/ the file repeats the path of the one that it replaces, and so keeps its
    // address.
    Write("update/a/x.txt", "new");
    ASSERT_THAT(Run().problems, IsEmpty());

    EXPECT_EQ(Packed("Assets/Any/a/x.txt"), "old");
    EXPECT_EQ(Packed("Assets/Any/a/x.txt", "8"), "new");
    // Bundle 0 holds folder a, which changed, so it is found on the server only. Bundle 1 holds
    // the unchanged b and is the same file that already ships with version 7.
    EXPECT_FALSE(exists(shipped / Manifest("8").bundles.at(0).fileName));
    EXPECT_TRUE(exists(shipped / Manifest("8").bundles.at(1).fileName));
}

TEST_F(PackerTest, RedoesOnlyWhatChanged) {
    Write("a/_greeting", "hi ");
    Write("a/one.shout", "one");
    Write("b/two.txt", "two");
    Write("b/two.row", "b/two.txt");
    // The four jobs are the .shout, the .txt, the table of rows and AppConf.asset from the
    // constructor. _greeting is no job of its own, or the change to it below would count as 2.
    EXPECT_EQ(Run().compiled, 4);
    EXPECT_EQ(Run().compiled, 0);

    // Must be taken before the change: a bundle with other content gets another file name, and the
    // old file has to be gone from the server afterwards.
    const std::string oldBundle = Manifest().bundles.at(0).fileName;
    Write("a/_greeting", "hello ");
    EXPECT_EQ(Run().compiled, 1);
    EXPECT_EQ(Packed("Assets/Any/a/one.shout.txt"), "hello one");
    EXPECT_FALSE(exists(served / oldBundle));

    Write("a/one.row", "a/one.shout.txt");
    EXPECT_EQ(Run().compiled, 1);
    EXPECT_EQ(Packed("Assets/Any/rows.txt"), "Assets/Any/a/one.shout.txt;Assets/Any/b/two.txt;");

    // The sources are unchanged and the rest of the cache is still there, so the pack has to
    // notice by itself that its outputs and cached objects are missing and make them anew.
    remove_all(out / "server");
    remove_all(out / "cache/objects");
    ASSERT_THAT(Run().problems, IsEmpty());
    EXPECT_EQ(Packed("Assets/Any/b/two.txt"), "two");
}

TEST_F(PackerTest, AWarningIsToldAgainWhenItsJobComesFromTheCache) {
    Write("a/x.hint", "nothing to pack");
    // The two declarators are evaluated in order, so `second` is the run that finds the cache
    // filled.
    const PackReport first = Run(), second = Run();
    EXPECT_THAT(first.problems, IsEmpty());
    EXPECT_THAT(first.warnings, ElementsAre("a/x.hint: nothing to pack"));
    EXPECT_EQ(second.compiled, 0);
    EXPECT_EQ(second.warnings, first.warnings);
}

TEST_F(PackerTest, AMistakeNamesItsFileAndPlaceAndKeepsTheLastPack) {
    Write("a/_greeting", "");
    Write("a/x.shout.txt", "good");
    ASSERT_THAT(Run().problems, IsEmpty());

    // Each case adds one file to content that packs without a problem, and must give exactly one.
    // The empty a/x.shout clashes because its output has the name of the a/x.shout.txt already
    // there. In the last case nine vectors of 12 bytes need 108, but the view has 36, which is
    // also what 48 base64 letters decode to.
    const struct {
        std::string path, text, problem;
    } cases[] = {
        {"a/p.prefab", "{\n \"name\": }", "a/p.prefab: parse error at line 2, column 10"},
        {"a/p.prefab", R"({"kids": [{"mesh": "./no.glb"}]})",
         "a/p.prefab: kids[0].mesh: there is no asset Assets/Any/a/no.glb"},
        {"a/p.prefab", R"({"mesh": "./m.gltf"})",
         "mesh: there is no asset Assets/Any/a/m.gltf: a .gltf is packed as a .glb, so name that"},
        {"a/p.prefab", R"({"mesh": "../../no.glb"})",
         "a/p.prefab: mesh: \"../../no.glb\" leads out"},
        {"a/r.row", "a/no.glb", "a/r.row: path: there is no asset Assets/Any/a/no.glb"},
        {"b/y.shout", "", "b/y.shout: there is no file b/_greeting"},
        {"a/x.shout", "", "Assets/Any/a/x.shout.txt is also made by a/x.shout"},
        {"update/ui/z.txt", "", "update/ui/z.txt: Assets/Long/Ui/z.txt changes only with the app"},
        {"a/m.gltf",
         R"({"asset": {"version": "2.0"}, "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}],
            "accessors": [{"bufferView": 0, "componentType": 5126, "count": 9, "type": "VEC3"}],
            "bufferViews": [{"buffer": 0, "byteLength": 36}],
            "buffers": [{"byteLength": 36, "uri": "data:application/octet-stream;base64,)" +
             std::string(48, 'A') + R"("}]})",
         "a/m.gltf: accessor 0: it runs past the end of its buffer view"},
    };
    for (const auto& [path, text, problem] : cases) {
        Write(path, text);
        EXPECT_THAT(Run().problems, ElementsAre(HasSubstr(problem)));
        // A job that failed must not count as done, or the second run would take it from the cache
        // and stay silent.
        EXPECT_THAT(Run().problems, ElementsAre(HasSubstr(problem))) << "and when run again";
        EXPECT_EQ(Packed("Assets/Any/a/x.shout.txt"), "good");
        // Without this the next case would report two problems and fail to match.
        remove(content / path);
    }
}

TEST_F(PackerTest, AGltfTakesInTheFilesThatItNames) {
    // The image's name is percent-encoded: "%20" has to be read as a space for "skin one.png" to
    // be found.
    Write("a/m.gltf", R"({"asset": {"version": "2.0"}, "images": [{"uri": "skin%20one.png"}],
        "buffers": [{"uri": "data.bin", "byteLength": 4}]})");
    Write("a/data.bin", "four");
    const std::string skin = engine::Image(1, 1, {200, 40, 40, 255}).EncodePng();
    Write("a/skin one.png", skin);
    Write("a/other.png", "\x89PNG");
    ASSERT_THAT(Run().problems, IsEmpty());
    // The picture goes into the .glb byte for byte. Files that a model takes in are then not
    // packed on their own, while other.png, which no model names, still is.
    EXPECT_THAT(Packed("Assets/Any/a/m.glb"), HasSubstr(skin));
    EXPECT_EQ(Packed("Assets/Any/a/skin one.png"), "absent");
    EXPECT_EQ(Packed("Assets/Any/a/data.bin"), "absent");
    EXPECT_EQ(Packed("Assets/Any/a/other.png"), "\x89PNG");
}

TEST_F(PackerTest, BrokenModelsAreRefusedByThePackAndItsCheckInTheSameWords) {
    const auto damages = test::GltfDamages();
    const auto fileOf = [](std::size_t index) { return fmt::format("m{:02}.glb", index); };
    // Each packed sound, so that the check then finds the damaged one in its place.
    for (std::size_t index = 0; index < damages.size(); ++index) {
        Write("builtin/" + fileOf(index), test::SmallModel().Bytes());
    }
    ASSERT_THAT(Run().problems, IsEmpty());
    std::vector<std::string> packed;
    for (std::size_t index = 0; index < damages.size(); ++index) {
        const std::string bytes = damages[index].Bytes();
        Write("a/" + fileOf(index), bytes);
        // Overwrites the packed copy behind the packer's back, since the packer would refuse or
        // mend these bytes. The same damage goes into a source under a/ for the run further down.
        WriteFileAtomically(out / "builtin/Resources" / fileOf(index), bytes);
    }
    const std::vector<std::string> checked = CheckPack(out);
    for (std::size_t index = 0; index < damages.size(); ++index)
        remove(content / "builtin" / fileOf(index));
    const std::vector<std::string> problems = Run().problems;

    for (std::size_t index = 0; index < damages.size(); ++index) {
        SCOPED_TRACE(damages[index].name);
        // Takes the first problem that begins with the file's name and cuts that name off, so that
        // the words of the check and of the packer can be compared although their paths differ. A
        // file without a problem gives "none".
        const auto refusal = [&](const std::vector<std::string>& found, const std::string& file) {
            const auto named = std::ranges::find_if(found, [&](const std::string& problem) {
                return problem.starts_with(file + ": ");
            });
            return named == found.end() ? "none" : named->substr(file.size() + 2);
        };
        const std::string own = refusal(checked, "builtin/" + fileOf(index));
        EXPECT_THAT(own, HasSubstr(damages[index].problem));
        // The packer writes the bounds that a source lacks.
        EXPECT_EQ(refusal(problems, "a/" + fileOf(index)), damages[index].mended ? "none" : own);
    }
}

TEST_F(PackerTest, AModelThatDrawsNothingIsPackedWithAWarningAndPassesTheCheck) {
    // The one model is changed in two steps and written after each: first its scene has an empty
    // list of nodes, then there are no scenes at all.
    test::GltfModel model = test::SmallModel();
    model.document["scenes"][0]["nodes"] = Json::array();
    Write("a/empty.glb", model.Bytes());
    model.document.erase("scenes");
    Write("a/sceneless.glb", model.Bytes());
    const PackReport report = Pack({.content = content, .out = out});
    EXPECT_THAT(report.problems, IsEmpty());
    EXPECT_THAT(report.warnings,
                ElementsAre("a/empty.glb: its scene has no nodes, so it draws nothing",
                            "a/sceneless.glb: it has no scene, so as a whole it draws nothing"));
    std::vector<std::string> warnings;
    EXPECT_THAT(CheckPack(out, &warnings), IsEmpty());
    EXPECT_EQ(warnings, report.warnings);
}

TEST_F(PackerTest, WhatAModelsMaterialsNameInTheirExtrasMustBeInThePack) {
    test::GltfModel model = test::SmallModel();
    // Two of these are references: "./toon.shader" is resolved beside the model, and the ramp is
    // given by its full address. The colour and the word "white" name no asset and must give no
    // problem.
    model.document["materials"][0]["extras"] = {{"shader", "./toon.shader"},
                                                {"properties",
                                                 {{"_BaseColor", "#FFAA00"},
                                                  {"_RampMap", "Assets/Any/ramps/warm.png"},
                                                  {"_MaskMap", "white"}}}};
    Write("a/m.glb", model.Bytes());
    EXPECT_THAT(Run().problems,
                ElementsAre("a/m.glb: material \"Paint\": its extras' shader: there is no asset "
                            "Assets/Any/a/toon.shader",
                            "a/m.glb: material \"Paint\": its extras' _RampMap: there is no asset "
                            "Assets/Any/ramps/warm.png"));

    Write("a/toon.shader", "{}");
    Write("ramps/warm.png", engine::Image(1, 1, {255, 200, 0, 255}).EncodePng());
    EXPECT_THAT(Run().problems, IsEmpty());
    // A built-in shader is no asset of the pack.
    model.document["materials"][0]["extras"] = {{"shader", "Unlit"}};
    Write("a/m.glb", model.Bytes());
    EXPECT_THAT(Run().problems, IsEmpty());
}

TEST_F(PackerTest, ACatalogueRowNeedsItsFiles) {
    Write("props/lamp.rows",
          R"({"assets": [{"id": "1", "type": "RoomLight", "files": "./lamp.png"}]})");
    // The problem quotes the file as the row writes it. Once the picture exists, the table holds
    // its full address instead.
    EXPECT_THAT(Run().problems, ElementsAre(HasSubstr("props/lamp.rows: ./lamp.png")));

    Write("props/lamp.png", "picture");
    EXPECT_THAT(Run().problems, IsEmpty());
    EXPECT_THAT(Packed("Assets/Any/tables/assetresourcelist.bytes"),
                HasSubstr("Assets/Any/props/lamp.png"));
    EXPECT_EQ(Packed("Assets/Any/tables/proplist.bytes"), "");
}

TEST_F(PackerTest, TheCheckFindsWhatOnlyLoadingCan) {
    // The template lies in a remote folder and is named without its extension; the check must
    // still find it and stay silent about this prefab.
    Write("a/good.prefab", R"({"children": [{"template": "~/far/part"}]})");
    Write("far/part.prefab", "{}");
    Write("far/bad.prefab", R"({"children": [{"name": "Door", "components": {"Hinge": {}}}]})");
    Write("ui/broken.png", "no picture");
    Write("ui/data.json", "[1, 2]");
    // The pack has no objection to any of these files. The unknown component and the unreadable
    // picture come to light in the check, which also names the node at fault, here Door.
    ASSERT_THAT(Pack({.content = content, .out = out}).problems, IsEmpty());
    EXPECT_THAT(CheckPack(out), ElementsAre("far/bad.prefab: Door: there is no component \"Hinge\"",
                                            testing::StartsWith("ui/broken.png: ")));
}

TEST_F(PackerTest, WarnsOfAPropThatMissesTheFloorOrItsFootprintOrHasNoThumb) {
    // The library finds the catalogue's tables at their own addresses.
    Write("rules.json", R"({"version": 7, "cdnRoot": "http://cdn", "folders": {
        "": {"address": "Assets/Any"}, "tables": {"address": "Assets/Conf/Datas"},
        "builtin": {"files": "builtin/Resources"}}})");
    // A triangle across the box from -0.5 to 0.5, as a model from another tool comes, and one
    // that stands on the floor and reaches further right, as its own tool shows it.
    const auto triangle = [](std::array<float, 9> corners) {
        // Three corners of three floats make 36 bytes, taken as they lie in memory. glTF stores
        // numbers with the low byte first, so this counts on a machine that does the same.
        const std::string buffer = EncodeBase64({reinterpret_cast<const char*>(&corners), 36});
        // The first corner is written as `min` and the second as `max`, so a caller must pass the
        // lowest corner of the box, then the highest, then one that lies within.
        return fmt::format(R"({{"asset": {{"version": "2.0"}}, "scenes": [{{"nodes": [0]}}],
        "nodes": [{{"mesh": 0}}], "meshes": [{{"primitives": [{{"attributes": {{"POSITION": 0}}}}]}}],
        "accessors": [{{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                       "min": [{}, {}, {}], "max": [{}, {}, {}]}}],
        "bufferViews": [{{"buffer": 0, "byteLength": 36}}],
        "buffers": [{{"byteLength": 36, "uri": "data:application/octet-stream;base64,{}"}}]}})",
                           corners[0], corners[1], corners[2], corners[3], corners[4], corners[5],
                           buffer);
    };
    Write("props/box.gltf", triangle({-0.5, -0.5, -0.5, 0.5, 0.5, 0.5, 0.5, -0.5, 0.5}));
    Write("props/wide.gltf", triangle({-0.5, 0, -0.5, 0.9, 1, 0.5, 0.9, 0, 0.5}));
    // A room stands a floor prop's origin on the floor: the box must be lifted to stand.
    Write("props/lifted.prefab",
          R"({"children": [{"template": "./box.glb", "position": [0, 0.5, 0]}]})");
    // `size` goes in without quotes, as it is a JSON array and not a string.
    const auto row = [](const char* id, const char* file, const char* size) {
        return fmt::format(R"({{"id": "{}", "type": "Prop", "prop_type": "Furniture", "files": "{}",
            "face_direction": "YDirection", "can_rotation": true, "size": {}}})",
                           id, file, size);
    };
    // The third slot takes two rows at once, so the rows stand in the order 1, 2, 3, 5, 4. That is
    // why the card of 4 is reported at assets[4], counted from 0.
    Write(
        "props/box.rows",
        fmt::format(
            R"({{"assets": [{}, {}, {}, {{"id": "4", "type": "Prop", "prop_type": "Furniture",
              "files": "./lifted.prefab", "size": [4, 4, 4], "card": {{"name": "Box", "menus": ["furniture"]}}}}]}})",
            row("1", "./box.glb", "[4, 4, 4]"), row("2", "./lifted.prefab", "[2, 4, 2]"),
            row("3", "./lifted.prefab", "[4, 4, 4]") + ", " + row("5", "./wide.glb", "[4, 4, 4]")));
    // An error of another file leaves the warnings to be told too.
    Write("props/broken.prefab", R"({"components": {"Hinge": {}}})");
    const PackReport packed = Pack({.content = content, .out = out});
    ASSERT_THAT(packed.problems, IsEmpty());
    EXPECT_THAT(packed.warnings, ElementsAre(HasSubstr("assets[4]: the card of 4 has no thumb")));

    std::vector<std::string> warnings;
    EXPECT_THAT(CheckPack(out, &warnings),
                ElementsAre("props/broken.prefab: there is no component \"Hinge\""));
    // Props 3 and 4 give no warning here: lifted by 0.5, the box reaches from y = 0 to 1, and its
    // width of 1 fits a footprint of 4 grid units, though not the 2 of prop 2. Prop 5 stands on
    // the floor, but its 0.90 on the right goes past the edge of its 4.
    EXPECT_THAT(warnings,
                ElementsAre("props/box.gltf: prop 1: its model reaches from y = -0.50 to 0.50, so "
                            "it sinks into the floor by 0.50: its origin must be at its foot",
                            "props/lifted.prefab: prop 2: its model spans x = -0.50 to 0.50 and "
                            "z = -0.50 to 0.50, which leaves its footprint of 2 by 2 grid units",
                            "props/wide.gltf: prop 5: its model spans x = -0.50 to 0.90 and "
                            "z = -0.50 to 0.50, which leaves its footprint of 4 by 4 grid units"));
}

}  // namespace
}  // namespace pack
