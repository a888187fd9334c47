#pragma once
// Profile bytes built by hand from the format's description, field by field,
// for the tests of the reader, the writer and IProfile; and where the real
// OS/2 sample files are (tests/library/os2-profile-samples, with their
// SHA256SUMS).

#include <gtest/gtest.h>

#include <string>

// clang-format off
// One application "TAGRINSE" with "NoNL" = 00 00 00 00 and "Extent" = "txt",
// in the original system's order.
inline const std::string kTagrinseProfile = [] {
    using namespace std::string_literals;
    return
    // 0x00 header: signature, first application, file length, reserved, reserved
    "\xff\xff\xff\xff" "\x14\0\0\0"s "\x74\0\0\0"s "\0\0\0\0"s "\0\0\0\0"s
    // 0x14 application: next, first key, reserved, name length twice, name offset
    "\0\0\0\0"s "\x31\0\0\0"s "\0\0\0\0"s "\x09\0\x09\0"s "\x28\0\0\0"s
    // 0x28 application name
    "TAGRINSE\0"s
    // 0x31 key: next, reserved, name length twice, name offset, value length twice, value offset
    "\x52\0\0\0"s "\0\0\0\0"s "\x05\0\x05\0"s "\x49\0\0\0"s "\x04\0\x04\0"s "\x4e\0\0\0"s
    // 0x49 key name, 0x4e value
    "NoNL\0"s "\0\0\0\0"s
    // 0x52 key: the last
    "\0\0\0\0"s "\0\0\0\0"s "\x07\0\x07\0"s "\x6a\0\0\0"s "\x03\0\x03\0"s "\x71\0\0\0"s
    // 0x6a key name, 0x71 value
    "Extent\0"s "txt";
}();

// A profile without applications: the bare header, first application 0.
inline const std::string kEmptyProfile = [] {
    using namespace std::string_literals;
    return "\xff\xff\xff\xff" "\0\0\0\0"s "\x14\0\0\0"s "\0\0\0\0"s "\0\0\0\0"s;
}();
// clang-format on

inline std::string profileSamplesDir() {
    return TAGRINSE_PROFILE_SAMPLES;
}
