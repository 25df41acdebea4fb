#pragma once

#include "catalog/schema.pb.h"
#include "catalog/schema_tool.h"

namespace diorama {

/// A config table that is parsed on demand, apart from the cold start's maps. Its rows live as long
/// as it does. `KeyOf` is the accessor of the row's key.
template <class Table, auto KeyOf, class Key = std::invoke_result_t<decltype(KeyOf), RowOf<Table>>>
class DataConf final : public KeyMap<Table, Key> {
public:
    /// Throws Error if the file is missing or malformed.
    DataConf() : KeyMap<Table, Key>(SchemaTool::GetDataForType(*Table::descriptor()), KeyOf) {}

    /// The row, or null.
    const RowOf<Table>* TryGetDataById(Key id) const { return this->ByKey().Get(id); }

    /// From now on no id has a row.
    void Dispose() { this->ForgetKeys(); }
};

template <class Table>
using ConfById = DataConf<Table, &RowOf<Table>::id>;
using SlotTypeConf = ConfById<cfg::TbSlotType>;
using HandTypeDataConf = ConfById<cfg::TbHandTypeData>;
using FootTypeDataConf = ConfById<cfg::TbFootTypeData>;
using UrgeDataConf = ConfById<cfg::TbUrgeData>;
using PassiveAniDataConf = ConfById<cfg::TbPassiveAniData>;
using PassiveAniTriggerDataConf = ConfById<cfg::TbPassiveAniTriggerData>;

template <class Table>
using DollStickerConf = DataConf<Table, &RowOf<Table>::configid>;
using DollStickerPoseDataConf = DollStickerConf<cfg::TbDollStickerPoseData>;
using DollStickerMoodDataConf = DollStickerConf<cfg::TbDollStickerMoodData>;
using DollStickerDailyDataConf = DollStickerConf<cfg::TbDollStickerDailyData>;
using DollStickerInterestDataConf = DollStickerConf<cfg::TbDollStickerInterestData>;
using DollStickerRestDataConf = DollStickerConf<cfg::TbDollStickerRestData>;
using DollStickerWorkstudyDataConf = DollStickerConf<cfg::TbDollStickerWorkstudyData>;

using ResourceCompatibilityItemConf =
    DataConf<cfg::TbResourceCompatibilityList, &cfg::ResourceCompatibilityItem::pid>;

/// The cache of the wrappers above, one of each type.
class Conf {
public:
    /// Makes the wrapper on first use. If that throws nothing is kept, and the next call tries
    /// anew.
    template <class Wrapper>
    static Ref<Wrapper> Get() {
        return GetOrCreate(TypeOf<Wrapper>()).template UncheckedCast<Wrapper>();
    }

    /// Empties the cache. Wrappers that callers hold go on working.
    static void Dispose();

private:
    static Ref<Object> GetOrCreate(const TypeInfo& type);
};

}  // namespace diorama
