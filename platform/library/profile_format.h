#pragma once
// The bytes of an OS/2 profile ("binary INI") file, read and written without
// touching any file. A profile holds applications, each holding keys, each
// key one value of 0 to 65535 arbitrary bytes. Names are byte strings
// without NUL, compared byte for byte.
//
// Layout: a 20-byte header (signature FF FF FF FF, offset of the first
// application record, file length, two reserved zero dwords), then records
// linked by 32-bit little-endian file offsets (0 ends a chain): 20-byte
// application records and 24-byte key records, each pointing at its
// NUL-terminated name (and value). Every 16-bit length is stored twice.

#include <string>
#include <string_view>
#include <vector>

struct ProfileKey {
    std::string name;
    std::string value;
    friend bool operator==(const ProfileKey&, const ProfileKey&) = default;
};

struct ProfileApplication {
    std::string name;
    std::vector<ProfileKey> keys;  // in chain order

    // The key of that name, or null.
    ProfileKey* findKey(std::string_view keyName);
    const ProfileKey* findKey(std::string_view keyName) const;
    friend bool operator==(const ProfileApplication&, const ProfileApplication&) = default;
};

struct ProfileContents {
    std::vector<ProfileApplication> applications;  // in chain order

    // The application of that name, or null.
    ProfileApplication* findApplication(std::string_view applicationName);
    const ProfileApplication* findApplication(std::string_view applicationName) const;
    friend bool operator==(const ProfileContents&, const ProfileContents&) = default;
};

// Reads a profile by following its offsets only, so any placement and unused
// bytes are accepted, as are keyless applications and a profile without
// applications (first-application offset 0). Throws IAccessError, naming
// the fault, for a damaged profile: no header or signature, a record, name
// or value outside the file (bounded by the smaller of the length field and
// the real size), a name without its NUL or with an inner NUL, or chains
// that loop or share records or data. The work and memory are bounded by
// the size of bytes. Reserved fields and the second copy of each length are
// ignored. Of duplicate application names, and of duplicate key names in
// one application, the first is kept.
ProfileContents parseProfile(std::string_view bytes);

// What can still be read of a profile, and why the rest cannot.
struct SalvagedProfile {
    ProfileContents contents;
    std::string damage;  // the first fault, as parseProfile names it; empty when sound
};

// Reads a profile as parseProfile does, but a fault loses only what it
// touches: an application or key whose name or value is damaged is left out
// and its chain followed on; a chain ends where its next record lies outside
// the file or would be read again; a damaged header loses everything. A sound
// profile gives exactly what parseProfile gives, with no damage.
SalvagedProfile salvageProfile(std::string_view bytes);

// Writes the compact layout of the original system: each application record
// followed by its name, then each of its keys as record, name and value, in
// order, with no gaps; first application at offset 20; an empty profile is
// the bare header with offset 0. Applications without keys are left out.
// Throws IInvalidParameter for a name holding NUL or longer than 65534
// bytes, a value longer than 65535 bytes, or a profile of 4 GiB or more.
std::string serializeProfile(const ProfileContents& contents);
