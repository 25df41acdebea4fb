#pragma once

#include "engine/packages/package_system.h"
#include "engine/scene/template_reader.h"
#include "support/gl/gl_test.h"
#include "support/pack/sample_pack.h"

namespace test {

/// A template from its JSON.
inline base::Ref<engine::Node> Template(std::string_view json) {
    engine::Import import(engine::BuiltInResources(), "Test.json", "",
                          base::TypeOf<engine::Node>());
    return engine::ReadTemplate(base::ParseJson(json), import);
}

/// An instance of it in the active scene.
inline base::Ref<engine::Node> Make(std::string_view json) {
    return Template(json)->Instantiate();
}

/// A screen, and the lights, shaders and templates of the sample pack.
class LookTest : public WithSamplePack<GlTest> {
protected:
    /// The address is below content/.
    template <class T>
    static base::Ref<T> Load(const std::string& address) {
        const auto handle = engine::PackageSystem::Get().LoadAssetAsync(
            "Assets/ExportRemote/" + address, base::TypeOf<T>());
        handle->WaitForAsyncComplete();
        EXPECT_EQ(handle->LastError(), "");
        return handle->AssetObject().template Cast<T>();
    }

    static base::Ref<engine::Node> Spawn(const std::string& address) {
        return Load<engine::Node>(address)->Instantiate();
    }

    /// A white floor and a box over it, seen from straight above at 8 pixels a unit.
    static base::Ref<engine::Node> MakeStage() {
        return Make(R"({"children": [
            {"name": "Camera", "position": [0, 10, 0], "rotation": [90, 0, 0],
             "components": {"Camera": {"orthographic": true, "orthographicSize": 4}}},
            {"name": "Floor", "rotation": [90, 0, 0], "scale": 20,
             "components": {"MeshRenderer": {"mesh": "Quad", "shadowCastingMode": "Off"}}},
            {"name": "Box", "position": [0, 2, 0], "components": {"MeshRenderer": {"mesh": "Cube"}}}
        ]})");
    }
};

}  // namespace test
