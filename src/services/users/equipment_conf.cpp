/*
 * Builds a dictionary from JSON text, and clones an asset together with its configuration.
 */
#include "services/users/equipment_conf.h"

namespace diorama {
namespace {

struct NamePair {
    std::string kNames;
    std::string vNames;

    FIELDS(kNames, vNames)
};

}  // namespace

Ref<DictinaryConf> DictinaryConf::FromString(std::string_view text) {
    auto conf = New<DictinaryConf>();
    for (const NamePair& pair : FromJsonText<std::vector<NamePair>>(text)) {
        // Overwrites an earlier entry: the pairs ("a", "1") and ("a", "2") leave "a" with "2".
        conf->dic.insert_or_assign(pair.kNames, pair.vNames);
    }
    return conf;
}

Ref<DataCloneable> EquipmentDataParse::Clone() const {
    auto copy = New<EquipmentDataParse>(*this);
    // The copy above shares `conf` with the original; without this, a change to one would show in
    // the other.
    copy->conf = CloneIt(conf);
    return copy;
}

}  // namespace diorama
