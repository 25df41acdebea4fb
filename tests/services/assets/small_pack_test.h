/*
 * Builds a small pack from scratch and starts an app on it. The constructor writes the source
 * files into the temporary folder, packs them and ships the result, while a web server serves the
 * pack's server folder. Boot can then be called repeatedly, as it restarts the app before it
 * initializes the asset system.
 */
#pragma once

#include "pack/packer.h"
#include "services/assets/app_bootstrap_pipeline.h"
#include "support/pack/sample_pack.h"
#include "support/web/web_server.h"

namespace diorama {

/// An app of version 1.2.3 that ships with version 12 of a small pack, and a content server that
/// also has version 13.
class SmallPackTest : public test::HostTest {
protected:
    // The root folder has the address "Assets", so props/lamp.prefab is found as
    // Assets/props/lamp.prefab.
    static constexpr const char* kLamp = "Assets/props/lamp.prefab";

    // The rules contain the server's URL, which is available here because members are constructed
    // before this body runs.
    SmallPackTest() {
        const std::pair<const char*, std::string> sources[] = {
            {"rules.json", R"({"version": 12, "raw": [".mp3"], "cdnRoot": ")" + server.Url() + R"(",
                "folders": {"": {"address": "Assets"}, "builtin": {"files": "builtin/Resources"},
                            "far": {"address": "Assets/far", "remote": true, "tags": ["PreDownload"]}}})"},
            {"builtin/AppConf.asset", R"({"AppVersion": "1.2.3"})"},
            {"props/lamp.prefab",
             R"({"children": [{"name": "Old"}, {"name": "Show", "components": {"Director": {}}}]})"},
            {"update/props/lamp.prefab", R"({"children": [{"name": "New"}]})"},
            {"props/a.txt", "a"},
            {"props/b.txt", "b"},
            {"far/big.txt", "big"},
            {"far/song.mp3", "la la"},
        };
        for (const auto& [path, text] : sources)
            WriteFileAtomically(TempFolder() / "content" / path, text);
        EXPECT_THAT(pack::Pack({TempFolder() / "content", pack}).problems, testing::IsEmpty());
        test::ShipPack(options, pack);
    }

    /// Starts the app anew, and gives what the start failed with.
    std::string Boot(bool immediately = false) {
        Restart();
        // Set on each call, so a value from an earlier Boot does not carry over.
        AppBootstrapPipeline::IsImmediately() = immediately;
        AppBootstrapPipeline::AppVersionLoad();
        try {
            Await(New<AppBootstrapPipeline>()->InitializeAssetSystem(New<AppBootstrapContext>()));
            // An empty string means success; only an Error is turned into text.
            return {};
        } catch (const Error& error) {
            return error.what();
        }
    }

    // Must stay above the server, whose initializer reads it.
    const Path pack = TempFolder() / "pack";
    test::WebServer server{pack / "server"};
};

}  // namespace diorama
