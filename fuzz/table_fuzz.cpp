// Any bytes as the prop list: they are refused, or what was read, repairs and all, is written as a
// file that needs no repair, and each row answers or throws.

#include "catalog/pavra_schema.pb.h"
#include "catalog/prop_properties.h"
#include "catalog/table_file.h"

namespace diorama {

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    try {
        ::Asset::PropList props;
        ParseMessage({data, size}, props);
        if (!::Asset::PropList().ParseFromString(props.SerializeAsString())) std::abort();
        for (const ::Asset::Prop& prop : props.data_list()) {
            SizeOf(prop);
            if (StackTypeOf(prop) == StackType::None) std::abort();
        }
    } catch (const Error&) {
    }
    return 0;
}

}  // namespace diorama
