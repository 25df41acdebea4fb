#include "host/shell/default_paths.h"

namespace host {

std::filesystem::path DefaultPack() {
    return PACK_FOLDER;
}

std::filesystem::path DefaultScenario() {
    return SOURCE_FOLDER "/scenarios/engine.json";
}

}  // namespace host
