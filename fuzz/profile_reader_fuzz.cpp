// Feeds arbitrary bytes to the profile reader. A read either fails with
// IAccessError or gives contents that the writer lays out and the reader
// reads back unchanged; anything else (a crash, another exception, a leak, a
// hang or a huge allocation, caught by the fuzzer) is a fault.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/library/iexception.h"
#include "platform/library/profile_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ProfileContents contents;
    try {
        contents = parseProfile(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const IAccessError&) {
        return 0;
    }
    std::erase_if(contents.applications,
                  [](const ProfileApplication& a) { return a.keys.empty(); });
    if (parseProfile(serializeProfile(contents)) != contents) std::abort();
    return 0;
}
