// The server's side of package versions. The packages themselves are files of the web server.

#include "host/peer/topic.h"

namespace host {
namespace {

struct Release {
    bool updatePublished = false;
};

int ShippedVersion(const Phone& phone) {
    const Path strapInfo = phone.Pack() / "builtin/assetspack/AppBootStrapInfo/StrapInfo.json";
    return Json::parse(ReadFile(strapInfo)).at("version");
}

const Topic kMaterials([](Phone& phone) {
    ServiceTable& services = phone.services;

    // The pack holds the version that is built in and the one after it.
    services.Command("publishUpdate",
                     [&](const Json&) { phone.State<Release>().updatePublished = true; });

    services.Get("api/proxy/economy-api/material/get_material_version_target", [&](const Call&) {
        const int version =
            ShippedVersion(phone) + (phone.State<Release>().updatePublished ? 1 : 0);
        const Json level = {{"version", std::to_string(version)},
                            {"CDNRoot", phone.Web().Url("server")}};
        // As a text, which is how the server sends it.
        return Json{{"target_material_list", Json{{"pkgLevel", level}}.dump()},
                    {"version", version}};
    });

    services.Post(
        "api/proxy/economy-api/material/check_assetid_exist_effectversion", [&](const Call& call) {
            const Json& assets = phone.Sample("assets");
            const auto listed = [&](const Json& id) {
                return std::ranges::any_of(
                    assets, [&](const Json& asset) { return asset.at("asset_id") == id; });
            };
            return Json{{"is_exist", std::ranges::all_of(call.params.at("asset_id"), listed)}};
        });
});

}  // namespace
}  // namespace host
