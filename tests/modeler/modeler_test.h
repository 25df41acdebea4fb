#pragma once

#include "engine/scene/assets.h"
#include "modeler/modeler.h"
#include "support/engine_test.h"

namespace test {

/// Compiles descriptions that it is given as text, and loads the results as the app would.
class ModelerTest : public EngineTest {
protected:
    /// Compiles `description` as "art/it.model" into the resource "it.glb".
    void Compile(const std::string& description) {
        files["art/it.model"] = description;
        base::WriteFileAtomically(options.platform.folders.resources / "it.glb",
                                  modeler::CompileModel("art/it.model", read));
    }

    std::map<std::string, std::string> files;
    const modeler::FileReader read = [this](const base::Path& path) {
        if (!files.contains(path)) throw base::Error("there is no file {}", path.string());
        return files[path];
    };
};

}  // namespace test
