#pragma once
// A private profile file (OS/2 binary INI format): applications holding
// keys, each key one value of bytes. The object holds the whole profile in
// memory from the open on; every write rewrites the whole file at once (see
// atomicFileWrite), so each write stands on its own and a failed one leaves
// the file, and the object, as they were.
//
// Every failure raises an exception whose text begins with the name of the
// profile call it stands for ("PrfOpenProfile", "PrfQueryProfileData",
// "PrfQueryProfileSize", "PrfWriteProfileData"), then the file name and the
// reason; a failure of the system carries its errno as the error id.
// The name is used as given for every access, so a relative name follows the
// current directory of that moment. Not safe for use by several threads at once; other processes
// writing the same file meanwhile are not seen.

#include <memory>
#include <string_view>

#include "platform/library/istring.h"

struct ProfileContents;

class IProfile {
  public:
    // Opens the profile file of that name, reading it whole. A missing file
    // is created as an empty profile. A file that is not a sound profile
    // opens with every application and key that can still be read
    // (salvageProfile); a query for one that was lost fails naming the
    // damage. Its first write keeps the damaged file's bytes beside it, as
    // NAME.damaged (failing, without writing, when that copy cannot be made),
    // then replaces it with a sound profile of what was salvaged and written.
    // Throws IAccessError ("PrfOpenProfile") when the file cannot be read or
    // created, and for anything but a regular file of at most 4 GiB - 1 (a
    // FIFO, a device), which is never read.
    explicit IProfile(const IString& profileName);
    // Closes the profile; nothing is left to write.
    ~IProfile();
    IProfile(const IProfile&) = delete;
    IProfile& operator=(const IProfile&) = delete;

    // The application that every later read and write goes to. Until one is
    // set, they throw IInvalidRequest.
    IProfile& setDefaultApplicationName(const IString& applicationName);

    // Stores the 4 bytes of value, a signed 32-bit integer (higher bits of a
    // wider long are dropped), little-endian.
    IProfile& addOrReplaceElementWithKey(const IString& key, long value);
    // Stores the bytes of value, without a NUL, also when there are none.
    // Throws IInvalidParameter for a key or application name holding NUL or
    // longer than 65534 bytes, or a value longer than 65535 bytes; otherwise
    // IAccessError when the file cannot be written. A new key comes last in
    // its application, a new application last in the profile.
    IProfile& addOrReplaceElementWithKey(const IString& key, const IString& value);

    // The stored 4 bytes as a signed 32-bit integer. Throws IAccessError
    // ("PrfQueryProfileData") for a missing key, a value of another length or
    // a damaged profile.
    long integerWithKey(const IString& key) const;
    // The stored bytes, of the stored length (0 gives the empty string).
    // Throws IAccessError ("PrfQueryProfileSize") for a missing key or a
    // damaged profile.
    IString elementWithKey(const IString& key) const;

  private:
    // The stored value, or a throw naming call.
    const std::string& valueOf(const IString& key, const char* call) const;
    const IString& applicationFor(const char* call) const;
    void write(const IString& key, std::string value);
    void keepDamagedOriginal(const std::string& where);

    IString fileName_;
    IString applicationName_;
    std::unique_ptr<ProfileContents> contents_;
    IString damage_;               // why the file is not a sound profile; empty when it is
    std::string damagedOriginal_;  // its bytes while it is not yet rewritten
};
