/*
 * Checks IProfile against the exact bytes of the files it reads and writes. Most tests put a known
 * file under kFile, act through a profile and compare the result with fixture bytes or with what
 * parseProfile makes of the file, so the object under test is not its own witness. Failures are
 * compared as whole texts through failureOf, which pins the exception class, the call named in it
 * and the reason. Tests of permissions run their step through answerAsNobody and compare its text
 * in the parent. The names used are relative, so all of this rests on the current directory, which
 * the tests share with the profile.
 */
#include "platform/library/iprofile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/library/iexception.h"
#include "platform/library/profile_format.h"
#include "tests/library/file_test_support.h"
#include "tests/library/profile_fixtures.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace std::string_literals;

// A bare name without a directory, so it means a different file once the current directory
// changes. The expected messages repeat it literally.
const char* const kFile = "TAGRNS.INI";

// The text of the exception that call raises, prefixed by its class name.
template <typename Call>
std::string failureOf(Call call) {
    try {
        call();
    } catch (const IException& e) {
        return std::string(e.name()) + " " + e.text();
    }
    // An ordinary text, so a call that raises nothing shows up as a mismatch in the caller's
    // comparison. Exceptions of types other than IException pass through to the test.
    return "no exception";
}

class IProfileTest : public ::testing::Test {
  protected:
    // Lives as long as one test, so files made under relative names do not carry over to the next.
    TempDirectory dir_;
};

TEST_F(IProfileTest, OpeningAMissingFileCreatesAnEmptyProfile) {
    { IProfile profile(kFile); }
    // The block above closed the profile without writing a key, so these bytes come from opening
    // and closing alone.
    EXPECT_EQ(fileBytes(kFile), kEmptyProfile);
}

// The two overloads store different things: the long becomes a value of four bytes, the IString
// its own three bytes with no NUL after them. The order of the calls is the order of the keys in
// the file.
TEST_F(IProfileTest, WritesTheOriginalLayout) {
    {
        IProfile profile(kFile);
        profile.setDefaultApplicationName("TAGRINSE");
        profile.addOrReplaceElementWithKey("NoNL", 0L);
        profile.addOrReplaceElementWithKey("Extent", IString("txt"));
    }
    EXPECT_EQ(fileBytes(kFile), kTagrinseProfile);
}

TEST_F(IProfileTest, ReadsAHandBuiltFile) {
    writeFileBytes(kFile, kTagrinseProfile);
    IProfile profile(kFile);
    profile.setDefaultApplicationName("TAGRINSE");
    EXPECT_EQ(profile.integerWithKey("NoNL"), 0);
    EXPECT_EQ(profile.elementWithKey("Extent"), "txt");
    // Values carry no type, so an integer read as a string gives its four raw bytes.
    EXPECT_EQ(profile.elementWithKey("NoNL").bytes(), "\0\0\0\0"s);
}

// The rows share one file and one key, so each row after the first also replaces the value before
// it.
TEST_F(IProfileTest, IntegersRoundTripAsFourLittleEndianBytes) {
    struct Row {
        long written;
        std::string bytes;
        long read;
    };
    // The value is cut to 32 bits, lowest byte first, and read back with its sign: 0x12345678 is
    // stored as 78 56 34 12, and ff ff ff ff reads as -1. 0x100000005 loses its top part and reads
    // as 5. The literals that hold a NUL need the s suffix, or they would end at it.
    const std::vector<Row> rows = {
        {0, "\0\0\0\0"s, 0},
        {1, "\1\0\0\0"s, 1},
        {5, "\5\0\0\0"s, 5},
        {0x12345678, "\x78\x56\x34\x12", 0x12345678},
        {-1, "\xff\xff\xff\xff", -1},
        {INT32_MAX, "\xff\xff\xff\x7f", INT32_MAX},
        {INT32_MIN, "\0\0\0\x80"s, INT32_MIN},
        {0x100000005L, "\5\0\0\0"s, 5},  // bits above 32 are dropped
    };
    for (const Row& row : rows) {
        {
            IProfile profile(kFile);
            profile.setDefaultApplicationName("TAGRINSE");
            profile.addOrReplaceElementWithKey("Xpoint", row.written);
            // Asked of the object that wrote the value, so the cut to 32 bits must already show
            // here and not just after reopening.
            EXPECT_EQ(profile.integerWithKey("Xpoint"), row.read) << row.written;
        }
        // A second object has to take the value from the file, which proves the stored bytes and
        // not the writer's memory.
        IProfile reopened(kFile);
        reopened.setDefaultApplicationName("TAGRINSE");
        EXPECT_EQ(reopened.integerWithKey("Xpoint"), row.read) << row.written;
        EXPECT_EQ(reopened.elementWithKey("Xpoint").bytes(), row.bytes) << row.written;
    }
}

TEST_F(IProfileTest, StringsRoundTripWithoutANul) {
    // These are the edges of a length-counted value: nothing at all, NUL inside and alone, bytes
    // above 127, and 65535 bytes, the longest accepted. One byte more is refused in
    // QueriesNameTheFailingCall.
    const std::vector<std::string> values = {
        "", "txt", "D:\\out\\", "a\0b"s, "\0"s, std::string(65535, 'v'), "\x80\xff"};
    for (const std::string& value : values) {
        {
            IProfile profile(kFile);
            profile.setDefaultApplicationName("TAGRINSE");
            profile.addOrReplaceElementWithKey("Default", IString(value));
        }
        IProfile reopened(kFile);
        reopened.setDefaultApplicationName("TAGRINSE");
        EXPECT_EQ(reopened.elementWithKey("Default").bytes(), value) << value.size();
    }
    // An empty string is a key of length 0, not a missing key.
    ProfileContents contents = parseProfile(fileBytes(kFile));
    // Seven values went under the same key, so a single key left over also shows that each write
    // replaced the last one.
    ASSERT_EQ(contents.applications.size(), 1u);
    ASSERT_EQ(contents.applications[0].keys.size(), 1u);
}

// Key A changes from four bytes to the three of "one", so the replacement must hold its place even
// though its size differs. The expected order is A, B, C, not B, A, C.
TEST_F(IProfileTest, ReplacingKeepsTheKeyInPlaceAndNewKeysComeLast) {
    IProfile profile(kFile);
    profile.setDefaultApplicationName("TAGRINSE");
    profile.addOrReplaceElementWithKey("A", 1L);
    profile.addOrReplaceElementWithKey("B", 2L);
    profile.addOrReplaceElementWithKey("A", IString("one"));
    profile.addOrReplaceElementWithKey("C", 3L);
    ProfileContents expected = {
        {{"TAGRINSE", {{"A", "one"}, {"B", "\2\0\0\0"s}, {"C", "\3\0\0\0"s}}}}};
    EXPECT_EQ(parseProfile(fileBytes(kFile)), expected);
}

TEST_F(IProfileTest, EachWriteReachesTheFileAtOnce) {
    IProfile profile(kFile);
    profile.setDefaultApplicationName("TAGRINSE");
    profile.addOrReplaceElementWithKey("NoNL", 0L);
    // The profile is still open here, so the bytes must have been written by the call itself and
    // not by the destructor.
    EXPECT_EQ(parseProfile(fileBytes(kFile)),
              (ProfileContents{{{"TAGRINSE", {{"NoNL", "\0\0\0\0"s}}}}}));
}

TEST_F(IProfileTest, OtherApplicationsAreKept) {
    std::string original = fileBytes(profileSamplesDir() + "/updcd-CB2.INI");
    writeFileBytes(kFile, original);
    {
        IProfile profile(kFile);
        profile.setDefaultApplicationName("TAGRINSE");
        profile.addOrReplaceElementWithKey("NoNL", 0L);
        profile.addOrReplaceElementWithKey("Extent", IString("txt"));
    }
    // The old application stays first and in place, only now pointing to
    // ours, which follows it.
    std::string bytes = fileBytes(kFile);
    ProfileContents expected = {{{"CD Boot/2", {{"NLS", "Us\0"s}}},
                                 {"TAGRINSE", {{"NoNL", "\0\0\0\0"s}, {"Extent", "txt"}}}}};
    EXPECT_EQ(parseProfile(bytes), expected);
    // The first 24 bytes are left out because they may change: the 20-byte header and the first
    // four bytes of the first application's record, which starts at 0x14. Everything after them
    // must match the original, up to its old length.
    EXPECT_EQ(bytes.substr(24, original.size() - 24), original.substr(24));
}

// Each key is written back with the value just read. Since a replaced key keeps its place, the
// rewritten file must come out identical, which would show any difference between the serializer's
// layout and that of a real file.
TEST_F(IProfileTest, RewritingARealFileUnchangedKeepsItByteForByte) {
    std::string original = fileBytes(profileSamplesDir() + "/ibm-devcon12-UCMSAMP.INI");
    writeFileBytes(kFile, original);
    {
        IProfile profile(kFile);
        profile.setDefaultApplicationName("UCMSamp");
        // The key names come from parsing the original bytes, as the loop needs a list that does
        // not change while it rewrites the file.
        ProfileContents contents = parseProfile(original);
        for (const ProfileKey& key : contents.applications[0].keys) {
            profile.addOrReplaceElementWithKey(IString(key.name),
                                               profile.elementWithKey(IString(key.name)));
        }
    }
    EXPECT_EQ(fileBytes(kFile), original);
}

// Integer queries fail under PrfQueryProfileData, string queries under PrfQueryProfileSize and
// writes under PrfWriteProfileData, so the message tells which kind of call was made.
TEST_F(IProfileTest, QueriesNameTheFailingCall) {
    writeFileBytes(kFile, kTagrinseProfile);
    IProfile profile(kFile);
    struct Row {
        const char* what;
        std::function<void()> call;
        std::string failure;
    };
    // The order of the rows matters because they share one profile. The first three need it
    // without a default application; the fourth sets TAGRINSE, which the next three rely on;
    // "missing application" then switches to OTHER, under which the last two run. A row added at
    // the end therefore also runs under OTHER.
    const std::vector<Row> rows = {
        {"integer before an application is set", [&] { profile.integerWithKey("NoNL"); },
         "IInvalidRequest PrfQueryProfileData: TAGRNS.INI: no default application name set"},
        {"string before an application is set", [&] { profile.elementWithKey("Extent"); },
         "IInvalidRequest PrfQueryProfileSize: TAGRNS.INI: no default application name set"},
        {"write before an application is set",
         [&] { profile.addOrReplaceElementWithKey("NoNL", 1L); },
         "IInvalidRequest PrfWriteProfileData: TAGRNS.INI: no default application name set"},
        {"missing integer key",
         [&] { profile.setDefaultApplicationName("TAGRINSE").integerWithKey("NoBR"); },
         "IAccessError PrfQueryProfileData: TAGRNS.INI: no key \"NoBR\" in application "
         "\"TAGRINSE\""},
        {"missing string key", [&] { profile.elementWithKey("FontFace"); },
         "IAccessError PrfQueryProfileSize: TAGRNS.INI: no key \"FontFace\" in application "
         "\"TAGRINSE\""},
        {"key names are case-sensitive", [&] { profile.integerWithKey("nonl"); },
         "IAccessError PrfQueryProfileData: TAGRNS.INI: no key \"nonl\" in application "
         "\"TAGRINSE\""},
        {"integer of another size", [&] { profile.integerWithKey("Extent"); },
         "IAccessError PrfQueryProfileData: TAGRNS.INI: key \"Extent\" holds 3 bytes, not 4"},
        {"missing application",
         [&] { profile.setDefaultApplicationName("OTHER").elementWithKey("Extent"); },
         "IAccessError PrfQueryProfileSize: TAGRNS.INI: no key \"Extent\" in application "
         "\"OTHER\""},
        {"value too long",
         [&] { profile.addOrReplaceElementWithKey("Big", IString(std::string(65536, 'x'))); },
         "IInvalidParameter PrfWriteProfileData: TAGRNS.INI: value of key \"Big\" longer than "
         "65535 bytes"},
        {"key name with NUL", [&] { profile.addOrReplaceElementWithKey(IString("a\0b"s), 1L); },
         "IInvalidParameter PrfWriteProfileData: TAGRNS.INI: key name holds a NUL byte"},
    };
    for (const Row& row : rows) EXPECT_EQ(failureOf(row.call), row.failure) << row.what;
    // Two rows try to write after an application is set, so this also shows that their arguments
    // are refused before the file is touched.
    EXPECT_EQ(fileBytes(kFile), kTagrinseProfile) << "a failed call changed the file";
}

TEST_F(IProfileTest, OpenFailuresNamePrfOpenProfile) {
    ASSERT_EQ(::mkdir("dir", 0755), 0);
    struct Row {
        const char* path;
        std::string failure;
    };
    // Opening creates a missing file but not a missing directory, so the second row fails. With an
    // empty path the message keeps its place for the name, which leaves two colons with a space
    // between them.
    const std::vector<Row> rows = {
        {"dir", "IAccessError PrfOpenProfile: dir: Is a directory"},
        {"missing/TAGRNS.INI",
         "IAccessError PrfOpenProfile: missing/TAGRNS.INI: No such file or directory"},
        {"", "IAccessError PrfOpenProfile: : No such file or directory"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(failureOf([&] { IProfile profile(row.path); }), row.failure) << row.path;
    }
}

// Root is not held back by permission bits, so the open has to happen as another user for mode 0
// to matter.
TEST_F(IProfileTest, UnreadableFileFailsToOpen) {
    writeFileBytes(kFile, kTagrinseProfile);
    ASSERT_EQ(::chmod(kFile, 0), 0);
    // The child answers a text and the parent compares it, since a failed EXPECT in another
    // process would not count in this one.
    auto answer = answerAsNobody([] { return failureOf([] { IProfile profile(kFile); }); });
    // An empty optional means the privileges could not be dropped, as when the tests do not run as
    // root. The test is then skipped, not failed.
    if (!answer) GTEST_SKIP() << "cannot drop privileges";
    EXPECT_EQ(*answer, "IAccessError PrfOpenProfile: TAGRNS.INI: Permission denied");
}

TEST_F(IProfileTest, ReadOnlyFileReadsButEveryWriteFails) {
    // With the directory open to everybody, user nobody may create files in it. The refusal must
    // then come from the file's own mode 0444, even for a writer that would replace the file by a
    // new one.
    ASSERT_EQ(::chmod(".", 0777), 0);
    writeFileBytes(kFile, kTagrinseProfile);
    ASSERT_EQ(::chmod(kFile, 0444), 0);
    auto answer = answerAsNobody([] {
        IProfile profile(kFile);
        profile.setDefaultApplicationName("TAGRINSE");
        std::string outcome = std::to_string(profile.integerWithKey("NoNL")) + " " +
                              profile.elementWithKey("Extent").bytes();
        // The second attempt shows that the first failure leaves nothing behind that would let a
        // later write through or change its message.
        for (int attempt = 0; attempt < 2; ++attempt) {
            outcome += " | " + failureOf([&] { profile.addOrReplaceElementWithKey("NoNL", 1L); });
        }
        // Read once more after both failures: the answer must still be 0, not the 1 that was
        // refused.
        return outcome + " | " + std::to_string(profile.integerWithKey("NoNL"));
    });
    if (!answer) GTEST_SKIP() << "cannot drop privileges";
    const std::string failure = "IAccessError PrfWriteProfileData: TAGRNS.INI: Permission denied";
    EXPECT_EQ(*answer, "0 txt | " + failure + " | " + failure + " | 0");
    EXPECT_EQ(fileBytes(kFile), kTagrinseProfile);
    // No temporary file may stay behind after a refused write.
    EXPECT_EQ(directoryEntries(), std::vector<std::string>{kFile});
}

// A profile of two applications: another program's first, then ours.
const ProfileContents kTwoApplications = {
    {{"OTHER", {{"a", "1"}, {"b", "xyz"}}},
     {"TAGRINSE", {{"NoNL", "\0\0\0\0"s}, {"Extent", "txt"}}}}};

// Takes the bytes by value, so the caller's string stays intact and each row damages its own copy.
// The position must lie within the string.
std::string withByteAt(std::string bytes, size_t at, char value) {
    bytes[at] = value;
    return bytes;
}

// Stores the low byte first, as the file format does: 0xFFFF sets both bytes to ff, and 8 gives 08
// 00. Both at and at + 1 must lie within the string.
std::string withWord(std::string bytes, size_t at, uint16_t value) {
    bytes[at] = static_cast<char>(value);
    bytes[at + 1] = static_cast<char>(value >> 8);
    return bytes;
}

// For each damaged file the test goes through three stages: reading gives what survives and names
// the damage for the rest, the first write saves the original bytes beside the file and stores the
// survivors with the new key, and the second write leaves that saved copy alone.
TEST_F(IProfileTest, DamagedFileKeepsWhatCanBeReadAndItsOriginal) {
    // The fixed seed makes the noise the same in every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string noise(300, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    const std::string two = serializeProfile(kTwoApplications);
    const ProfileApplication ours = kTwoApplications.applications[1];
    // The field salvaged is what a parser should still find in bytes, and damage is the reason
    // that must end the message for each lost key.
    struct Row {
        const char* what;
        std::string bytes;
        ProfileContents salvaged;
        const char* damage;
    };
    // Positions follow from the layout. The header takes 20 bytes, an application record 20 and a
    // key record 24, with the name length at offset 8 and the value length at 16; name and value
    // come after the record. In kTagrinseProfile the first key's record is at 0x31, its name at
    // 0x49 and its value at 0x4e, and the second record is at 0x52. Cutting at 100 (0x64)
    // therefore splits that second record. In two, the first key's record is at 0x2e and its value
    // at 0x48, so a length of 8 runs over the next record at 0x49.
    const std::vector<Row> rows = {
        {"empty file", "", {}, "shorter than the 20-byte header"},
        {"random bytes", noise, {}, "no profile signature"},
        {"wrong signature", "\xfe" + kTagrinseProfile.substr(1), {}, "no profile signature"},
        {"own keys cut short",
         kTagrinseProfile.substr(0, 100),
         {{{"TAGRINSE", {{"NoNL", "\0\0\0\0"s}}}}},
         "key record at 0x52 lies outside the file"},
        {"own key name without its NUL",
         withByteAt(kTagrinseProfile, 0x4d, 'X'),
         {{{"TAGRINSE", {{"Extent", "txt"}}}}},
         "key name at 0x49 is not one NUL-terminated text"},
        {"own value length of -1",
         withWord(kTagrinseProfile, 0x41, 0xFFFF),
         {{{"TAGRINSE", {{"Extent", "txt"}}}}},
         "value at 0x4e lies outside the file"},
        {"own name length of -1",
         withWord(kTagrinseProfile, 0x5A, 0xFFFF),
         {{{"TAGRINSE", {{"NoNL", "\0\0\0\0"s}}}}},
         "key name at 0x6a lies outside the file"},
        {"another application's name damaged",
         withByteAt(two, 0x14 + 20 + 5, 'X'),
         {{ours}},
         "application name at 0x28 is not one NUL-terminated text"},
        {"another application's value length of -1",
         withWord(two, 0x14 + 26 + 16, 0xFFFF),
         {{{"OTHER", {{"b", "xyz"}}}, ours}},
         "value at 0x48 lies outside the file"},
        {"another application's value length grown over the next key",
         withWord(two, 0x14 + 26 + 16, 8),
         {{{"OTHER", {{"a", two.substr(0x48, 8)}, {"b", "xyz"}}}, ours}},
         "record chains loop or share records or data"},
    };
    for (const Row& row : rows) {
        // Each row needs its own directory, because the copy kept by the row before would upset
        // the check of directoryEntries and the test that the copy is new.
        TempDirectory dir;
        writeFileBytes(kFile, row.bytes);
        IProfile profile(kFile);
        profile.setDefaultApplicationName("TAGRINSE");
        // Null when nothing of our application survived, in which case both keys below must be
        // reported as lost.
        const ProfileApplication* kept = row.salvaged.findApplication("TAGRINSE");
        for (const ProfileKey& key : ours.keys) {
            const ProfileKey* salvaged = kept ? kept->findKey(key.name) : nullptr;
            std::string answer = failureOf([&] { profile.elementWithKey(IString(key.name)); });
            if (salvaged) {
                EXPECT_EQ(profile.elementWithKey(IString(key.name)).bytes(), key.value)
                    << row.what << ": " << answer;
            } else {
                EXPECT_EQ(answer,
                          "IAccessError PrfQueryProfileSize: TAGRNS.INI: no key \"" + key.name +
                              "\" in application \"TAGRINSE\" of a damaged profile: " + row.damage)
                    << row.what;
            }
        }
        // Neither opening nor querying may repair the file or make the copy. That waits for the
        // first write.
        EXPECT_EQ(fileBytes(kFile), row.bytes) << row.what << ": changed by reading";
        EXPECT_EQ(directoryEntries(), std::vector<std::string>{kFile}) << row.what;

        profile.addOrReplaceElementWithKey("Written", 1L);
        EXPECT_EQ(fileBytes("TAGRNS.INI.damaged"), row.bytes) << row.what;
        // The expected file is built from the survivors, not from the full original, with the new
        // key last in our application. An application that was lost as a whole is added after the
        // others.
        ProfileContents expected = row.salvaged;
        ProfileApplication* target = expected.findApplication("TAGRINSE");
        if (!target)
            target = &expected.applications.emplace_back(ProfileApplication{"TAGRINSE", {}});
        target->keys.push_back({"Written", "\1\0\0\0"s});
        EXPECT_EQ(parseProfile(fileBytes(kFile)), expected) << row.what;
        profile.addOrReplaceElementWithKey("Again", 2L);
        // By now the file itself is sound, so a second copy would replace the damaged original
        // with the repaired contents.
        EXPECT_EQ(fileBytes("TAGRNS.INI.damaged"), row.bytes) << row.what << ": kept once";
    }
}

TEST_F(IProfileTest, ASoundFileLeavesNoDamagedCopy) {
    writeFileBytes(kFile, kTagrinseProfile);
    IProfile profile(kFile);
    profile.setDefaultApplicationName("TAGRINSE");
    profile.addOrReplaceElementWithKey("NoNL", 1L);
    EXPECT_EQ(directoryEntries(), std::vector<std::string>{kFile});
}

TEST_F(IProfileTest, ADamagedFileIsNotRewrittenWhenItsCopyCannotBeKept) {
    writeFileBytes(kFile, kTagrinseProfile.substr(0, 100));
    // A directory under the copy's name blocks the copy whoever runs the test, where permission
    // bits would not stop root.
    ASSERT_EQ(::mkdir("TAGRNS.INI.damaged", 0755), 0);
    IProfile profile(kFile);
    profile.setDefaultApplicationName("TAGRINSE");
    EXPECT_EQ(failureOf([&] { profile.addOrReplaceElementWithKey("NoNL", 1L); }),
              "IAccessError PrfWriteProfileData: TAGRNS.INI: keeping the damaged file as "
              "TAGRNS.INI.damaged: Is a directory");
    // The write is given up as a whole, since going on would destroy the one record of what the
    // damaged file held.
    EXPECT_EQ(fileBytes(kFile), kTagrinseProfile.substr(0, 100));
}

// Both files would hang a careless reader: opening a FIFO for reading waits for a writer, and
// /dev/zero has no end. The symbolic link shows that the check looks at the link's target.
TEST_F(IProfileTest, OnlyARegularFileIsRead) {
    ASSERT_EQ(::mkfifo("fifo", 0644), 0);
    ASSERT_EQ(::symlink("/dev/zero", "zero"), 0);
    struct Row {
        const char* path;
        std::string failure;
    };
    const std::vector<Row> rows = {
        {"fifo", "IAccessError PrfOpenProfile: fifo: not a regular file"},
        {"zero", "IAccessError PrfOpenProfile: zero: not a regular file"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(failureOf([&] { IProfile profile(row.path); }), row.failure) << row.path;
    }
}

TEST_F(IProfileTest, FailedWriteLeavesFileAndProfileAsTheyWere) {
    writeFileBytes(kFile, kTagrinseProfile);
    IProfile profile(kFile);
    profile.setDefaultApplicationName("TAGRINSE");
    std::string outcome;
    {
        // The limit lies between the small file, which fits, and the 4096-byte value, which does
        // not. The inner block lifts it again before the checks and the later write.
        FileSizeLimit limit(1024);
        outcome = failureOf(
            [&] { profile.addOrReplaceElementWithKey("Big", IString(std::string(4096, 'x'))); });
    }
    EXPECT_EQ(outcome, "IAccessError PrfWriteProfileData: TAGRNS.INI: File too large");
    EXPECT_EQ(fileBytes(kFile), kTagrinseProfile);
    EXPECT_EQ(directoryEntries(), std::vector<std::string>{kFile});
    // The key must be missing from the open profile too, or the next write would carry it into the
    // file.
    EXPECT_EQ(failureOf([&] { profile.elementWithKey("Big"); }),
              "IAccessError PrfQueryProfileSize: TAGRNS.INI: no key \"Big\" in application "
              "\"TAGRINSE\"");
    profile.addOrReplaceElementWithKey("NoNL", 1L);  // a later write stands on its own
    EXPECT_EQ(parseProfile(fileBytes(kFile)),
              (ProfileContents{{{"TAGRINSE", {{"NoNL", "\1\0\0\0"s}, {"Extent", "txt"}}}}}));
}

// The name is resolved again at each write and not fixed when the profile is opened. The file
// created by opening thus stays empty, while the key goes to a new file in sub.
TEST_F(IProfileTest, RelativeNameFollowsTheCurrentDirectory) {
    ASSERT_EQ(::mkdir("sub", 0755), 0);
    IProfile profile(kFile);
    profile.setDefaultApplicationName("TAGRINSE");
    std::filesystem::current_path("sub");
    profile.addOrReplaceElementWithKey("NoNL", 0L);
    // Goes back up before the checks, as their paths are relative as well.
    std::filesystem::current_path("..");
    EXPECT_EQ(fileBytes(kFile), kEmptyProfile);
    EXPECT_TRUE(std::filesystem::exists("sub/TAGRNS.INI"));
}

}  // namespace
