#include "platform/library/iprofile.h"

#include <cerrno>
#include <cstdint>

#include "platform/library/atomic_file_write.h"
#include "platform/library/iexception.h"
#include "platform/library/posix_io.h"
#include "platform/library/profile_format.h"

namespace {

std::string quoted(const IString& name) {
    return "\"" + name.bytes() + "\"";
}

}  // namespace

IProfile::IProfile(const IString& profileName)
    : fileName_(profileName), contents_(std::make_unique<ProfileContents>()) {
    std::string bytes;
    int error = readWholeFile(fileName_.c_str(), bytes);
    if (error == ENOENT) {
        error = atomicFileWrite(fileName_.c_str(), serializeProfile(*contents_));
        if (error == 0) return;
    }
    if (error != 0) throw accessErrorFromErrno("PrfOpenProfile: " + fileName_.bytes(), error);
    try {
        *contents_ = parseProfile(bytes);
    } catch (const IException& damage) {
        damage_ = damage.text();
    }
}

IProfile::~IProfile() = default;

IProfile& IProfile::setDefaultApplicationName(const IString& applicationName) {
    applicationName_ = applicationName;
    return *this;
}

const IString& IProfile::applicationFor(const char* call) const {
    if (applicationName_.empty()) {
        throw IInvalidRequest(std::string(call) + ": " + fileName_.bytes() +
                              ": no default application name set");
    }
    return applicationName_;
}

const std::string& IProfile::valueOf(const IString& key, const char* call) const {
    const IString& application = applicationFor(call);
    std::string where = std::string(call) + ": " + fileName_.bytes() + ": ";
    if (!damage_.empty()) throw IAccessError(where + damage_.bytes());
    const ProfileApplication* found = contents_->findApplication(application.bytes());
    const ProfileKey* stored = found ? found->findKey(key.bytes()) : nullptr;
    if (!stored) {
        throw IAccessError(where + "no key " + quoted(key) + " in application " +
                           quoted(application));
    }
    return stored->value;
}

long IProfile::integerWithKey(const IString& key) const {
    const std::string& value = valueOf(key, "PrfQueryProfileData");
    if (value.size() != 4) {
        throw IAccessError("PrfQueryProfileData: " + fileName_.bytes() + ": key " + quoted(key) +
                           " holds " + std::to_string(value.size()) + " bytes, not 4");
    }
    uint32_t bits = 0;
    for (int i = 3; i >= 0; --i) bits = bits << 8 | static_cast<unsigned char>(value[i]);
    return static_cast<int32_t>(bits);
}

IString IProfile::elementWithKey(const IString& key) const {
    return IString(valueOf(key, "PrfQueryProfileSize"));
}

IProfile& IProfile::addOrReplaceElementWithKey(const IString& key, long value) {
    auto bits = static_cast<uint32_t>(value);
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(bits >> (8 * i));
    write(key, std::move(bytes));
    return *this;
}

IProfile& IProfile::addOrReplaceElementWithKey(const IString& key, const IString& value) {
    write(key, value.bytes());
    return *this;
}

void IProfile::write(const IString& key, std::string value) {
    const IString& application = applicationFor("PrfWriteProfileData");
    ProfileContents next = damage_.empty() ? *contents_ : ProfileContents();
    ProfileApplication* target = next.findApplication(application.bytes());
    if (!target)
        target = &next.applications.emplace_back(ProfileApplication{application.bytes(), {}});
    if (ProfileKey* stored = target->findKey(key.bytes())) {
        stored->value = std::move(value);
    } else {
        target->keys.push_back({key.bytes(), std::move(value)});
    }
    std::string where = "PrfWriteProfileData: " + fileName_.bytes();
    std::string bytes;
    try {
        bytes = serializeProfile(next);
    } catch (IInvalidParameter& invalid) {
        throw IInvalidParameter(where + ": " + invalid.text());
    }
    if (int error = atomicFileWrite(fileName_.c_str(), bytes)) {
        throw accessErrorFromErrno(where, error);
    }
    *contents_ = std::move(next);
    damage_ = IString();
}
