#include "platform/library/profile_format.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <unordered_set>

#include "platform/library/iexception.h"

namespace {

constexpr size_t kHeaderSize = 20;
constexpr size_t kApplicationRecordSize = 20;
constexpr size_t kKeyRecordSize = 24;
constexpr uint32_t kSignature = 0xFFFFFFFF;
constexpr size_t kMaxNameLength = 0xFFFF - 1;  // the counted NUL must fit 16 bits
constexpr size_t kMaxValueLength = 0xFFFF;
constexpr uint64_t kMaxFileSize = 0xFFFFFFFF;

std::string hex(size_t offset) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%zx", offset);
    return text;
}

// Walks the chains of one profile. Every record, name and value read is
// charged against the bytes after the header: in a sound file they never
// overlap, so a loop or shared data exhausts the budget, which bounds both
// the work and the memory taken by a damaged file.
//
// Salvaging, the reader notes the first fault instead of failing and goes
// on: an application or key whose name or value is damaged is left out and
// its chain followed on; a chain ends at a record that lies outside the file
// or once the budget is spent. A salvaging reader has as much again in
// reserve, so that a length grown inside the file, whose bytes sound records
// after it still need, costs only its own key; the overrun is still noted.
class ProfileReader {
  public:
    ProfileReader(std::string_view bytes, bool salvage) : bytes_(bytes), salvage_(salvage) {}

    ProfileContents read() {
        ProfileContents contents;
        if (!attempt([&] { readHeader(); })) return contents;
        std::unordered_set<std::string> names;
        for (uint32_t at = dword(4); at != 0;) {
            size_t record = 0;
            if (!attempt(
                    [&] { record = chargeRecord(at, kApplicationRecordSize, "application"); })) {
                break;
            }
            ProfileApplication application;
            if (attempt([&] { application = readApplication(record); }) &&
                names.insert(application.name).second) {
                contents.applications.push_back(std::move(application));
            }
            at = dword(record);
        }
        return contents;
    }

    // Why the profile is damaged: the first fault met, empty when none.
    const std::string& damage() const { return damage_; }

  private:
    // Runs step; false when it met a fault, which a salvaging reader notes
    // and a strict one throws on.
    template <typename Step>
    bool attempt(Step step) {
        if (!salvage_) {
            step();
            return true;
        }
        try {
            step();
            return true;
        } catch (const IAccessError& fault) {
            if (damage_.empty()) damage_ = fault.text();
            return false;
        }
    }

    static std::string faultText(const std::string& why) { return "damaged profile: " + why; }

    [[noreturn]] void fail(const std::string& why) const { throw IAccessError(faultText(why)); }

    uint32_t dword(size_t at) const {
        auto byte = [this, at](size_t i) { return static_cast<unsigned char>(bytes_[at + i]); };
        return byte(0) | byte(1) << 8 | byte(2) << 16 | static_cast<uint32_t>(byte(3)) << 24;
    }
    uint16_t word(size_t at) const {
        return static_cast<uint16_t>(static_cast<unsigned char>(bytes_[at]) |
                                     static_cast<unsigned char>(bytes_[at + 1]) << 8);
    }

    void readHeader() {
        if (bytes_.size() < kHeaderSize) fail("shorter than the 20-byte header");
        if (dword(0) != kSignature) fail("no profile signature");
        end_ = std::min<size_t>(dword(8), bytes_.size());
        budget_ = end_ > kHeaderSize ? end_ - kHeaderSize : 0;
        // What is salvaged must still fit a profile when it is written back.
        reserve_ = salvage_ ? std::min<size_t>(budget_, kMaxFileSize - end_) : 0;
    }

    // Checks that [at, at + size) lies after the header and before the end.
    void requireInside(size_t at, size_t size, const std::string& what) const {
        if (at < kHeaderSize || at > end_ || size > end_ - at) {
            fail(what + " at " + hex(at) + " lies outside the file");
        }
    }

    void charge(size_t size) {
        if (size > budget_) {
            static constexpr char kOverlap[] = "record chains loop or share records or data";
            if (size - budget_ > reserve_) fail(kOverlap);
            if (damage_.empty()) damage_ = faultText(kOverlap);
            reserve_ -= size - budget_;
            budget_ = 0;
            return;
        }
        budget_ -= size;
    }

    size_t chargeRecord(uint32_t at, size_t size, const char* what) {
        requireInside(at, size, std::string(what) + " record");
        charge(size);
        return at;
    }

    std::string readName(size_t lengthField, size_t offsetField, const char* what) {
        size_t length = word(lengthField);
        size_t at = dword(offsetField);
        if (length == 0) fail(std::string(what) + " name at " + hex(at) + " has length 0");
        requireInside(at, length, std::string(what) + " name");
        charge(length);
        const char* name = bytes_.data() + at;
        if (name[length - 1] != '\0' || std::memchr(name, '\0', length - 1) != nullptr) {
            fail(std::string(what) + " name at " + hex(at) + " is not one NUL-terminated text");
        }
        return std::string(name, length - 1);
    }

    std::string readValue(size_t record) {
        size_t length = word(record + 0x10);
        if (length == 0) return std::string();
        size_t at = dword(record + 0x14);
        requireInside(at, length, "value");
        charge(length);
        return std::string(bytes_.substr(at, length));
    }

    ProfileApplication readApplication(size_t record) {
        ProfileApplication application;
        application.name = readName(record + 0x0C, record + 0x10, "application");
        std::unordered_set<std::string> names;
        for (uint32_t at = dword(record + 4); at != 0;) {
            size_t key = 0;
            if (!attempt([&] { key = chargeRecord(at, kKeyRecordSize, "key"); })) break;
            std::string name;
            std::string value;
            if (attempt([&] {
                    name = readName(key + 0x08, key + 0x0C, "key");
                    value = readValue(key);
                }) &&
                names.insert(name).second) {
                application.keys.push_back({std::move(name), std::move(value)});
            }
            at = dword(key);
        }
        return application;
    }

    std::string_view bytes_;
    bool salvage_;
    std::string damage_;
    size_t end_ = 0;      // the bound of every offset
    size_t budget_ = 0;   // bytes that records, names and values may still take
    size_t reserve_ = 0;  // salvaging: what the budget may overrun by
};

void checkName(const std::string& name, const char* what) {
    if (name.size() > kMaxNameLength) {
        throw IInvalidParameter(std::string(what) + " name longer than 65534 bytes");
    }
    if (name.find('\0') != std::string::npos) {
        throw IInvalidParameter(std::string(what) + " name holds a NUL byte");
    }
}

// The bytes an application takes in the compact layout, after checking it.
uint64_t applicationSize(const ProfileApplication& application) {
    checkName(application.name, "application");
    uint64_t size = kApplicationRecordSize + application.name.size() + 1;
    for (const ProfileKey& key : application.keys) {
        checkName(key.name, "key");
        if (key.value.size() > kMaxValueLength) {
            throw IInvalidParameter("value of key \"" + key.name + "\" longer than 65535 bytes");
        }
        size += kKeyRecordSize + key.name.size() + 1 + key.value.size();
    }
    return size;
}

class ProfileWriter {
  public:
    explicit ProfileWriter(size_t size) { out_.reserve(size); }

    void dword(uint64_t value) {
        for (int i = 0; i < 4; ++i) out_.push_back(static_cast<char>(value >> (8 * i)));
    }
    // A 16-bit length, stored twice.
    void length(size_t value) {
        for (int copy = 0; copy < 2; ++copy) {
            out_.push_back(static_cast<char>(value));
            out_.push_back(static_cast<char>(value >> 8));
        }
    }
    void text(const std::string& bytes, bool withNul) {
        out_.append(bytes);
        if (withNul) out_.push_back('\0');
    }
    // The offset just after the given number of bytes still to come.
    uint64_t after(uint64_t size) const { return out_.size() + size; }
    std::string take() { return std::move(out_); }

  private:
    std::string out_;
};

void writeKey(ProfileWriter& out, const ProfileKey& key, bool last) {
    uint64_t nameAt = out.after(kKeyRecordSize);
    uint64_t valueAt = nameAt + key.name.size() + 1;
    out.dword(last ? 0 : valueAt + key.value.size());
    out.dword(0);
    out.length(key.name.size() + 1);
    out.dword(nameAt);
    out.length(key.value.size());
    out.dword(valueAt);
    out.text(key.name, true);
    out.text(key.value, false);
}

void writeApplication(ProfileWriter& out, const ProfileApplication& application, uint64_t size,
                      bool last) {
    uint64_t nameAt = out.after(kApplicationRecordSize);
    out.dword(last ? 0 : out.after(size));
    out.dword(nameAt + application.name.size() + 1);
    out.dword(0);
    out.length(application.name.size() + 1);
    out.dword(nameAt);
    out.text(application.name, true);
    for (size_t i = 0; i < application.keys.size(); ++i) {
        writeKey(out, application.keys[i], i + 1 == application.keys.size());
    }
}

template <typename Item>
auto findByName(std::vector<Item>& items, std::string_view name) -> Item* {
    auto it = std::find_if(items.begin(), items.end(),
                           [name](const Item& item) { return item.name == name; });
    return it == items.end() ? nullptr : &*it;
}

}  // namespace

ProfileKey* ProfileApplication::findKey(std::string_view keyName) {
    return findByName(keys, keyName);
}

const ProfileKey* ProfileApplication::findKey(std::string_view keyName) const {
    return const_cast<ProfileApplication*>(this)->findKey(keyName);
}

ProfileApplication* ProfileContents::findApplication(std::string_view applicationName) {
    return findByName(applications, applicationName);
}

const ProfileApplication* ProfileContents::findApplication(std::string_view applicationName) const {
    return const_cast<ProfileContents*>(this)->findApplication(applicationName);
}

ProfileContents parseProfile(std::string_view bytes) {
    return ProfileReader(bytes, false).read();
}

SalvagedProfile salvageProfile(std::string_view bytes) {
    ProfileReader reader(bytes, true);
    SalvagedProfile salvaged;
    salvaged.contents = reader.read();
    salvaged.damage = reader.damage();
    return salvaged;
}

std::string serializeProfile(const ProfileContents& contents) {
    std::vector<std::pair<const ProfileApplication*, uint64_t>> written;
    uint64_t total = kHeaderSize;
    for (const ProfileApplication& application : contents.applications) {
        if (application.keys.empty()) continue;
        uint64_t size = applicationSize(application);
        written.emplace_back(&application, size);
        total += size;
    }
    if (total > kMaxFileSize) throw IInvalidParameter("profile of 4 GiB or more");
    ProfileWriter out(static_cast<size_t>(total));
    out.dword(kSignature);
    out.dword(written.empty() ? 0 : kHeaderSize);
    out.dword(total);
    out.dword(0);
    out.dword(0);
    for (size_t i = 0; i < written.size(); ++i) {
        writeApplication(out, *written[i].first, written[i].second, i + 1 == written.size());
    }
    return out.take();
}
