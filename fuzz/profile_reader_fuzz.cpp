// Feeds arbitrary bytes to the profile reader. A read either fails with
// IAccessError or gives contents that the writer lays out and the reader
// reads back unchanged; what a salvaging read keeps round-trips the same way;
// anything else (a crash, another exception, a leak, a hang or a huge
// allocation, caught by the fuzzer) is a fault.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/library/iexception.h"
#include "platform/library/profile_format.h"

namespace {

void requireRoundTrip(ProfileContents contents) {
    std::erase_if(contents.applications,
                  [](const ProfileApplication& a) { return a.keys.empty(); });
    if (parseProfile(serializeProfile(contents)) != contents) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    SalvagedProfile salvaged = salvageProfile(bytes);
    requireRoundTrip(salvaged.contents);
    try {
        ProfileContents contents = parseProfile(bytes);
        if (!salvaged.damage.empty() || contents != salvaged.contents) std::abort();
    } catch (const IAccessError&) {
        if (salvaged.damage.empty()) std::abort();
    }
    return 0;
}
