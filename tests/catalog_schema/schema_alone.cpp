// Registers both schemas and round-trips a row through each. Exits 0 only if all of it held.

#include <cstdio>

#include "catalog/pavra_schema.pb.h"
#include "catalog/schema.pb.h"

namespace {

// Returns the exit code, so that main can report and leave in one statement.
int Fail(const char* what) {
    std::fprintf(stderr, "schema_alone: %s\n", what);
    return 1;
}

}  // namespace

int main() {
    ::Asset::PropList props;
    ::Asset::Prop* prop = props.add_data_list();
    prop->set_pid(7);
    // 1.5 has an exact binary form, so the comparison below needs no tolerance.
    prop->mutable_prop_common_info()->mutable_size()->set_x(1.5f);
    ::Asset::PropList propsBack;
    // Parsing is checked first because data_list(0) needs a row to be there.
    if (!propsBack.ParseFromString(props.SerializeAsString())) return Fail("no prop list");
    if (propsBack.data_list(0).prop_common_info().size().x() != 1.5f) return Fail("wrong prop");

    cfg::TbSlotType slots;
    slots.add_data_list()->set_id(1018);
    cfg::TbSlotType slotsBack;
    if (!slotsBack.ParseFromString(slots.SerializeAsString())) return Fail("no slot table");
    if (slotsBack.data_list(0).id() != 1018) return Fail("wrong slot");

    // The count covers top-level messages only; a message nested in another does not change it.
    if (::Asset::Prop::descriptor()->file()->message_type_count() != 80) return Fail("catalogue");
    if (cfg::TbSlotType::descriptor()->file()->message_type_count() != 29) return Fail("tables");
    return 0;
}
