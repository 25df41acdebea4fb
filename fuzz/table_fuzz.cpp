// Any bytes as the prop list: they are refused, or what was read, repairs and all, is written as a
// file that needs no repair, and each row answers or throws. What was read takes no more memory
// than the bounds reckoned of it, and what they call malformed the parser refuses too.

#include "catalog/pavra_schema.pb.h"
#include "catalog/prop_properties.h"
#include "catalog/table_file.h"

namespace diorama {

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
    const std::string_view bytes(data, size);
    try {
        ::Asset::PropList props;
        ParseMessage(bytes, props);
        if (!::Asset::PropList().ParseFromString(props.SerializeAsString())) std::abort();
        const TableSize reckoned = CheckTable(bytes, *props.GetDescriptor());
        if (!reckoned.mendsTexts && props.SpaceUsedLong() > reckoned.memory) std::abort();
        for (const ::Asset::Prop& prop : props.data_list()) {
            SizeOf(prop);
            if (StackTypeOf(prop) == StackType::None) std::abort();
        }
    } catch (const Error& error) {
        if (std::string_view(error.what()).find("is not a valid") != std::string_view::npos &&
            ::Asset::PropList().ParseFromArray(data, static_cast<int>(size))) {
            std::abort();
        }
    }
    return 0;
}

}  // namespace diorama
