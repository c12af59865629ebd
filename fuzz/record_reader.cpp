// Any text handed to the record reader either reads or fails with FormatError; a text that reads
// writes back to a text that reads to the same record.
#include "save/DataStoreJson.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<DataStore> record;
    try {
        record = DataStoreJson::Read(text);
    } catch (const DataStoreJson::FormatError&) {
        return 0;
    }
    if (!record)
        return 0;
    const std::string written = DataStoreJson::Write(*record);
    auto again = DataStoreJson::Read(written);
    if (!again || DataStoreJson::Write(*again) != written) {
        std::fprintf(stderr, "record did not survive a write and a read:\n%s\n", written.c_str());
        std::abort();
    }
    return 0;
}
