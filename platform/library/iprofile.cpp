/*
 * Loads a whole profile into memory, answers queries from there and writes the complete file back
 * on each change. The constructor reads and salvages the bytes, or creates an empty profile when
 * the file is missing. Queries go through applicationFor and valueOf, so a default application
 * name must be set first. Both store calls end in write, which changes a copy and adopts it only
 * once the file is on disk. After a damaged load, damage_ and damagedOriginal_ stay set until the
 * first successful write.
 */
#include "platform/library/iprofile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdint>

#include "platform/library/atomic_file_write.h"
#include "platform/library/iexception.h"
#include "platform/library/posix_io.h"
#include "platform/library/profile_format.h"

namespace {

constexpr off_t kLargestProfile = 0xFFFFFFFF;  // the format's 32-bit offsets
constexpr char kDamagedSuffix[] = ".damaged";

std::string quoted(const IString& name) {
    return "\"" + name.bytes() + "\"";
}

// Reads the profile file whole. Only a regular file of a size the format can
// hold is read: a FIFO would make the open wait for a writer, a device could
// be read without end. Answers 0 or the errno; a refusal text otherwise.
int readProfileFile(const char* path, std::string& bytes, std::string& refusal) {
    // O_NONBLOCK lets the open of a FIFO return at once, so that fstat can then turn it down.
    // O_NOCTTY keeps a terminal from becoming the process's controlling one.
    int fd = openRetrying(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat info {};
    int error = ::fstat(fd, &info) == 0 ? 0 : errno;
    // A directory is reported through errno like a system failure; other non-regular files get a
    // refusal text and leave error at 0.
    if (error == 0 && S_ISDIR(info.st_mode)) error = EISDIR;
    if (error == 0 && !S_ISREG(info.st_mode)) refusal = "not a regular file";
    if (error == 0 && S_ISREG(info.st_mode) && info.st_size > kLargestProfile) {
        refusal = "larger than a profile can be";
    }
    // The result is held in error before the close, which could change errno.
    if (error == 0 && refusal.empty()) error = readAll(fd, bytes);
    ::close(fd);
    return error;
}

}  // namespace

IProfile::IProfile(const IString& profileName)
    : fileName_(profileName), contents_(std::make_unique<ProfileContents>()) {
    std::string where = "PrfOpenProfile: " + fileName_.bytes();
    std::string bytes;
    std::string refusal;
    int error = readProfileFile(fileName_.c_str(), bytes, refusal);
    // Only a missing file leads to creation. Any other error must throw, or an existing file that
    // merely could not be read would be overwritten with an empty profile.
    if (error == ENOENT) {
        error = atomicFileWrite(fileName_.c_str(), serializeProfile(*contents_));
        if (error == 0) return;
    }
    if (error != 0) throw accessErrorFromErrno(where, error);
    if (!refusal.empty()) throw IAccessError(where + ": " + refusal);
    SalvagedProfile salvaged = salvageProfile(bytes);
    *contents_ = std::move(salvaged.contents);
    // The raw bytes are kept in memory because the first write replaces the file they came from.
    if (!salvaged.damage.empty()) {
        damage_ = salvaged.damage;
        damagedOriginal_ = std::move(bytes);
    }
}

// Defined here, where ProfileContents is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
IProfile::~IProfile() = default;

IProfile& IProfile::setDefaultApplicationName(const IString& applicationName) {
    applicationName_ = applicationName;
    return *this;
}

const IString& IProfile::applicationFor(const char* call) const {
    // An empty name counts as none set, so setting an empty one makes later calls throw again.
    if (applicationName_.empty()) {
        throw IInvalidRequest(std::string(call) + ": " + fileName_.bytes() +
                              ": no default application name set");
    }
    return applicationName_;
}

// The reference points into contents_, so it must be used before a later write replaces the
// contents.
const std::string& IProfile::valueOf(const IString& key, const char* call) const {
    const IString& application = applicationFor(call);
    std::string where = std::string(call) + ": " + fileName_.bytes() + ": ";
    const ProfileApplication* found = contents_->findApplication(application.bytes());
    const ProfileKey* stored = found ? found->findKey(key.bytes()) : nullptr;
    if (!stored) {
        std::string damage = damage_.empty() ? "" : " of a " + damage_.bytes();
        throw IAccessError(where + "no key " + quoted(key) + " in application " +
                           quoted(application) + damage);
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
    // Goes from the last byte to the first, since the lowest byte is stored first: FE FF FF FF
    // gives 0xFFFFFFFE, which is -2. The unsigned char cast stops a byte of 128 or more from
    // sign-extending over the others.
    for (int i = 3; i >= 0; --i) bits = bits << 8 | static_cast<unsigned char>(value[i]);
    return static_cast<int32_t>(bits);
}

IString IProfile::elementWithKey(const IString& key) const {
    return IString(valueOf(key, "PrfQueryProfileSize"));
}

IProfile& IProfile::addOrReplaceElementWithKey(const IString& key, long value) {
    auto bits = static_cast<uint32_t>(value);
    std::string bytes(4, '\0');
    // Lowest byte first: 258 is stored as 02 01 00 00.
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
    // All edits go to this copy, so a throw at any later step leaves the object as it was.
    ProfileContents next = *contents_;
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
        // Serializing comes before any file is touched, so a name or value the format rejects
        // changes nothing on disk. The error is raised again with the call and file name in front.
        bytes = serializeProfile(next);
    } catch (IInvalidParameter& invalid) {
        throw IInvalidParameter(where + ": " + invalid.text());
    }
    // Must precede the write below, which replaces the damaged file; if the copy fails, the throw
    // leaves that file in place.
    keepDamagedOriginal(where);
    if (int error = atomicFileWrite(fileName_.c_str(), bytes)) {
        throw accessErrorFromErrno(where, error);
    }
    *contents_ = std::move(next);
    // Cleared only after the write succeeded. A failed write therefore keeps the damaged state,
    // and the next attempt saves the original bytes again.
    damage_ = IString();
    damagedOriginal_.clear();
}

// Before a damaged file is first rewritten from what was salvaged, its
// bytes go beside it, so nothing that could not be salvaged is lost.
void IProfile::keepDamagedOriginal(const std::string& where) {
    if (damage_.empty()) return;
    std::string copy = fileName_.bytes() + kDamagedSuffix;
    if (int error = atomicFileWrite(copy.c_str(), damagedOriginal_)) {
        throw accessErrorFromErrno(where + ": keeping the damaged file as " + copy, error);
    }
}
