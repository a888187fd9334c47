/*
 * Checks that profile bytes and ProfileContents convert into each other exactly, and that damaged
 * bytes are refused or salvaged in a defined way. Many cases start from kTagrinseProfile and
 * change single fields through the small with... helpers, so the numbers in their rows are
 * positions in that fixture. parseProfile throws IAccessError on damage, whereas salvageProfile
 * returns what it could keep together with the text of the damage. serializeProfile leaves out
 * applications without keys, so the tests on random bytes drop those before they compare a round
 * trip. The sample tests read .INI files from profileSamplesDir().
 */
#include "platform/library/profile_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/library/iexception.h"
#include "tests/library/profile_fixtures.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace std::string_literals;

// The s suffix keeps all four NUL bytes of the value; a plain literal would end at the first NUL
// and give an empty string.
const ProfileContents kTagrinseContents = {
    {{"TAGRINSE", {{"NoNL", "\0\0\0\0"s}, {"Extent", "txt"}}}}};

// Stores the lowest byte first, as the format does: 0x1000 becomes 00 10 00 00. The string must
// already reach to at + 4, since nothing here makes it grow.
void putDword(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

void putWord(std::string& bytes, size_t at, uint16_t value) {
    bytes[at] = static_cast<char>(value);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

// An application record at `at`, and its name at nameAt.
void putApplication(std::string& bytes, size_t at, uint32_t next, uint32_t firstKey,
                    uint32_t nameAt, const std::string& name) {
    // A next offset of 0 ends the chain of applications, and a first key of 0 means that the
    // application has no keys.
    putDword(bytes, at, next);
    putDword(bytes, at + 4, firstKey);
    putDword(bytes, at + 8, 0);
    // Both copies of the length count the closing NUL, so "One" is stored as 4.
    putWord(bytes, at + 12, static_cast<uint16_t>(name.size() + 1));
    putWord(bytes, at + 14, static_cast<uint16_t>(name.size() + 1));
    putDword(bytes, at + 16, nameAt);
    // As many bytes are replaced as are written, so the string keeps its size and the offsets
    // already stored stay right. The name and its NUL have to fit before the end.
    bytes.replace(nameAt, name.size() + 1, name + '\0');
}

// A key record at `at`, its name at nameAt and its value at valueAt.
void putKey(std::string& bytes, size_t at, uint32_t next, uint32_t nameAt, const std::string& name,
            uint32_t valueAt, const std::string& value) {
    putDword(bytes, at, next);
    putDword(bytes, at + 4, 0);
    putWord(bytes, at + 8, static_cast<uint16_t>(name.size() + 1));
    putWord(bytes, at + 10, static_cast<uint16_t>(name.size() + 1));
    putDword(bytes, at + 12, nameAt);
    // Unlike a name, a value is counted without an added NUL: "xyz" is stored as 3.
    putWord(bytes, at + 16, static_cast<uint16_t>(value.size()));
    putWord(bytes, at + 18, static_cast<uint16_t>(value.size()));
    putDword(bytes, at + 20, valueAt);
    bytes.replace(nameAt, name.size() + 1, name + '\0');
    // An empty value changes no bytes here, so valueAt may then be 0.
    bytes.replace(valueAt, value.size(), value);
}

// Works on its own copy, so the shared fixture stays as it is and calls can be nested to change
// several fields in one expression.
std::string withDword(std::string bytes, size_t at, uint32_t value) {
    putDword(bytes, at, value);
    return bytes;
}

std::string withWord(std::string bytes, size_t at, uint16_t value) {
    putWord(bytes, at, value);
    return bytes;
}

std::string withByte(std::string bytes, size_t at, char value) {
    bytes[at] = value;
    return bytes;
}

// Overwrites in place without moving what follows, provided that the text ends within bytes.
std::string withText(std::string bytes, size_t at, const std::string& text) {
    bytes.replace(at, text.size(), text);
    return bytes;
}

std::vector<std::string> samplePaths() {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(profileSamplesDir())) {
        if (entry.path().extension() == ".INI") paths.push_back(entry.path().string());
    }
    // A directory iterator promises no order; sorting makes each run visit the samples alike.
    std::sort(paths.begin(), paths.end());
    return paths;
}

TEST(ProfileFormatTest, ReadsTheHandBuiltProfile) {
    EXPECT_EQ(parseProfile(kTagrinseProfile), kTagrinseContents);
}

// Together with the reading test this pins each direction against fixed bytes. A round trip alone
// would miss a mistake that reader and writer share.
TEST(ProfileFormatTest, WritesTheHandBuiltProfileByteForByte) {
    EXPECT_EQ(serializeProfile(kTagrinseContents), kTagrinseProfile);
}

TEST(ProfileFormatTest, EmptyProfileIsTheBareHeader) {
    const std::string bare =
        "\xff\xff\xff\xff"
        "\0\0\0\0"s
        "\x14\0\0\0"s
        "\0\0\0\0"s
        "\0\0\0\0"s;
    EXPECT_EQ(serializeProfile({}), bare);
    EXPECT_EQ(parseProfile(bare), ProfileContents{});
}

// The key record starts at 42 and takes 24 bytes, so the name "k" lies at 66 (0x42) and, with its
// NUL, ends at 68 (0x44). The empty value gets that offset, which is also the length of the whole
// file.
TEST(ProfileFormatTest, EmptyValuePointsJustAfterItsKeyName) {
    std::string bytes = serializeProfile({{{"A", {{"k", ""}}}}});
    // header 20, application record 20 + "A\0", key record at 42
    ASSERT_EQ(bytes.size(), 20u + 22u + 26u);
    const std::string key =
        "\0\0\0\0"s
        "\0\0\0\0"s
        "\x02\0\x02\0"s
        "\x42\0\0\0"s
        "\0\0\0\0"s
        "\x44\0\0\0"s
        "k\0"s;
    EXPECT_EQ(bytes.substr(42), key);
}

// A keyless application leaves no trace in the chain, wherever it stands, and a profile of nothing
// else becomes the bare header.
TEST(ProfileFormatTest, KeylessApplicationsAreNotWritten) {
    ProfileContents contents = {{{"Empty", {}}, {"A", {{"k", "v"}}}, {"Last", {}}}};
    EXPECT_EQ(serializeProfile(contents), serializeProfile({{{"A", {{"k", "v"}}}}}));
    EXPECT_EQ(serializeProfile({{{"Empty", {}}}}), serializeProfile({}));
}

TEST(ProfileFormatTest, FollowsOffsetsThroughGapsAndAnyOrder) {
    // Records placed backwards with unused bytes between them, as an older
    // system left them.
    std::string bytes(0x100, '\x5a');
    putDword(bytes, 0, 0xFFFFFFFF);
    putDword(bytes, 4, 0xC0);  // first application
    putDword(bytes, 8, 0x100);
    putDword(bytes, 12, 0);
    putDword(bytes, 16, 0);
    putApplication(bytes, 0x20, 0, 0, 0xF0, "Two");  // the last, with no keys
    putKey(bytes, 0x40, 0, 0x70, "b", 0, "");        // the second key of "One"
    // The value fills 0xFD to 0xFF, the last three bytes, so a range that ends exactly at the
    // file's length has to be accepted.
    putKey(bytes, 0x80, 0x40, 0xB0, "a", 0xFD, "xyz");
    // The chain decides the order, not the position: 0xC0 leads on to 0x20, so "One" comes before
    // "Two".
    putApplication(bytes, 0xC0, 0x20, 0x80, 0xE0, "One");

    ProfileContents expected = {{{"One", {{"a", "xyz"}, {"b", ""}}}, {"Two", {}}}};
    EXPECT_EQ(parseProfile(bytes), expected);
}

TEST(ProfileFormatTest, AcceptsHarmlessDeviations) {
    struct Row {
        const char* what;
        std::string bytes;
        ProfileContents expected;
    };
    const std::string& good = kTagrinseProfile;
    // Reserved fields and the second copies of lengths are ignored, and an empty value may have an
    // offset outside the file. The length field may differ from the real size as long as the
    // content fits within both. In the last row the second key's name length at 0x5A goes from 7
    // to 5 to fit "NoNL" and its NUL; that key is then dropped with its value "txt".
    const std::vector<Row> rows = {
        {"reserved header dwords set", withDword(withDword(good, 12, 7), 16, 9), kTagrinseContents},
        {"reserved record dwords set", withDword(withDword(good, 0x1C, 1), 0x35, 2),
         kTagrinseContents},
        {"second length copies differ",
         withWord(withWord(withWord(good, 0x22, 0), 0x3B, 0x7777), 0x64, 99), kTagrinseContents},
        {"length field beyond the real size", withDword(good, 8, 0x1000), kTagrinseContents},
        {"bytes after the length field", good + "garbage", kTagrinseContents},
        {"empty value at the very end",
         withDword(withWord(withWord(good, 0x62, 0), 0x64, 0), 0x66, 0x74),
         {{{"TAGRINSE", {{"NoNL", "\0\0\0\0"s}, {"Extent", ""}}}}}},
        {"empty value offset far away",
         withDword(withWord(good, 0x62, 0), 0x66, 0xFFFFFF),
         {{{"TAGRINSE", {{"NoNL", "\0\0\0\0"s}, {"Extent", ""}}}}}},
        {"keyless application", withDword(good, 0x18, 0), {{{"TAGRINSE", {}}}}},
        {"no applications", withDword(good, 4, 0), {}},
        {"duplicate key name keeps the first",
         withText(withWord(good, 0x5A, 5), 0x6a, "NoNL\0"s),
         {{{"TAGRINSE", {{"NoNL", "\0\0\0\0"s}}}}}},
    };
    for (const Row& row : rows) {
        // Catching inside the loop names the row that failed and lets the remaining rows run.
        try {
            EXPECT_EQ(parseProfile(row.bytes), row.expected) << row.what;
        } catch (const IException& e) {
            ADD_FAILURE() << row.what << ": " << e.text();
        }
    }
}

// The later application is dropped with its keys, not merged into the first, so k stays "1".
TEST(ProfileFormatTest, DuplicateApplicationKeepsTheFirst) {
    ProfileContents twice = {{{"A", {{"k", "1"}}}, {"B", {{"k", "2"}}}}};
    std::string bytes = serializeProfile(twice);
    // rename "B" to "A"; the second application's name is at 20 + 20 + 2 + 26 + 1 + 20
    size_t second = 20 + 22 + 27;
    ASSERT_EQ(bytes.substr(second + 20, 2), "B\0"s);
    bytes[second + 20] = 'A';
    EXPECT_EQ(parseProfile(bytes), (ProfileContents{{{"A", {{"k", "1"}}}}}));
}

TEST(ProfileFormatTest, DamageIsAFailedReadNamingTheFault) {
    struct Row {
        const char* what;
        std::string bytes;
        const char* message;
    };
    const std::string& good = kTagrinseProfile;
    // Ranges are judged by their end, not only their start: an application record at 0x6a needs 20
    // bytes and would reach 0x7e, beyond the length 0x74. The last value covers 0x71 to 0x73, so a
    // length field or a real size of 0x73 already cuts it. Two keys that both claim the value at
    // 0x4e give the same message as a loop.
    const std::vector<Row> rows = {
        {"no bytes", "", "shorter than the 20-byte header"},
        {"header cut", good.substr(0, 19), "shorter than the 20-byte header"},
        {"wrong signature", withByte(good, 2, '\xfe'), "no profile signature"},
        {"first application past the end", withDword(good, 4, 0x1000),
         "application record at 0x1000 lies outside the file"},
        {"first application inside the header", withDword(good, 4, 5),
         "application record at 0x5 lies outside the file"},
        {"application record running past the end", withDword(good, 4, 0x6a),
         "application record at 0x6a lies outside the file"},
        {"first key past the end", withDword(good, 0x18, 0xFFFFFFFF),
         "key record at 0xffffffff lies outside the file"},
        {"application chain loops", withDword(good, 0x14, 0x14),
         "record chains loop or share records or data"},
        {"key chain loops", withDword(good, 0x52, 0x31),
         "record chains loop or share records or data"},
        {"keys share one value", withDword(withWord(good, 0x62, 4), 0x66, 0x4e),
         "record chains loop or share records or data"},
        {"key name length beyond the file", withWord(good, 0x5A, 0x100),
         "key name at 0x6a lies outside the file"},
        {"key name offset beyond the file", withDword(good, 0x5E, 0x74),
         "key name at 0x74 lies outside the file"},
        {"value length beyond the file", withWord(good, 0x62, 0x10),
         "value at 0x71 lies outside the file"},
        {"value offset beyond the file", withDword(good, 0x66, 0x200),
         "value at 0x200 lies outside the file"},
        {"length field shorter than the content", withDword(good, 8, 0x73),
         "value at 0x71 lies outside the file"},
        {"truncated file", good.substr(0, 0x73), "value at 0x71 lies outside the file"},
        {"name without its NUL", withByte(good, 0x30, 'X'),
         "application name at 0x28 is not one NUL-terminated text"},
        {"name with an inner NUL", withByte(good, 0x4b, '\0'),
         "key name at 0x49 is not one NUL-terminated text"},
        {"name of length 0", withWord(good, 0x20, 0), "application name at 0x28 has length 0"},
    };
    for (const Row& row : rows) {
        try {
            parseProfile(row.bytes);
            ADD_FAILURE() << row.what << ": read without error";
        } catch (const IAccessError& e) {
            // The whole text is compared, including the offset in hex, so rewording a message in
            // the reader breaks these rows.
            EXPECT_EQ(std::string(e.text()), std::string("damaged profile: ") + row.message)
                << row.what;
        }
    }
}

// On sound bytes both readers must agree, and an empty damage text is how salvageProfile reports
// that it met none.
TEST(ProfileFormatTest, SalvagingASoundProfileGivesItWhole) {
    for (const std::string& bytes :
         {kTagrinseProfile, serializeProfile({}),
          fileBytes(profileSamplesDir() + "/ibm-devcon12-UCMSAMP.INI")}) {
        SalvagedProfile salvaged = salvageProfile(bytes);
        EXPECT_EQ(salvaged.contents, parseProfile(bytes));
        EXPECT_EQ(salvaged.damage, "");
    }
}

TEST(ProfileFormatTest, SalvagingKeepsWhatADamagedLengthOrChainOverlaps) {
    const std::string& good = kTagrinseProfile;
    const ProfileContents whole = parseProfile(good);
    const std::string overlap = "damaged profile: record chains loop or share records or data";
    struct Row {
        const char* what;
        std::string bytes;
        ProfileContents salvaged;
    };
    // In the two loops every record is reached once before the chain turns back, so nothing is
    // lost. In the third row the value at 0x4e grows from 4 to 8 bytes and takes in 0x52 to 0x55,
    // the next field of the second key; the long value and that key are both kept.
    const std::vector<Row> rows = {
        {"application chain loops", withDword(good, 0x14, 0x14), whole},
        {"key chain loops", withDword(good, 0x52, 0x31), whole},
        {"value length grown over the next key",
         withWord(good, 0x41, 8),
         {{{"TAGRINSE", {{"NoNL", good.substr(0x4e, 8)}, {"Extent", "txt"}}}}}},
    };
    for (const Row& row : rows) {
        // The strict reader has to refuse the row first, or the row would say nothing about
        // salvaging.
        ASSERT_THROW(parseProfile(row.bytes), IAccessError) << row.what;
        SalvagedProfile salvaged = salvageProfile(row.bytes);
        EXPECT_EQ(salvaged.contents, row.salvaged) << row.what;
        EXPECT_EQ(salvaged.damage, overlap) << row.what;
    }
}

TEST(ProfileFormatTest, SalvagingNamesTheFaultThatParsingMeets) {
    // The fixed seed gives the same rounds on every run, so a reported round number can be
    // reproduced.
    std::mt19937 random(99);
    for (int round = 0; round < 5000; ++round) {
        std::string bytes = kTagrinseProfile;
        bytes[random() % bytes.size()] = static_cast<char>(random() % 256);
        // Every third round also cuts the bytes to a shorter size, which may be 0.
        if (round % 3 == 0) bytes.resize(random() % bytes.size());
        SalvagedProfile salvaged = salvageProfile(bytes);
        try {
            EXPECT_EQ(salvaged.contents, parseProfile(bytes)) << round;
            EXPECT_EQ(salvaged.damage, "") << round;
        } catch (const IAccessError& e) {
            EXPECT_EQ(salvaged.damage, std::string(e.text())) << round;
            // What was salvaged must be fit for writing and come back the same, apart from keyless
            // applications, which the writer omits.
            ProfileContents again = parseProfile(serializeProfile(salvaged.contents));
            std::erase_if(salvaged.contents.applications,
                          [](const auto& a) { return a.keys.empty(); });
            EXPECT_EQ(again, salvaged.contents) << round;
        }
    }
}

// The last value ends at the file's last byte, so each shorter size cuts into the header or into
// something the chains refer to.
TEST(ProfileFormatTest, EveryTruncationOfASoundFileFails) {
    for (size_t size = 0; size < kTagrinseProfile.size(); ++size) {
        EXPECT_THROW(parseProfile(kTagrinseProfile.substr(0, size)), IAccessError) << size;
    }
}

TEST(ProfileFormatTest, RandomBytesNeverCrashAndRoundTripWhenRead) {
    std::mt19937 random(20240611);
    int read = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string bytes = kTagrinseProfile;
        // Overwrite a few bytes, so that most rounds reach deep into the chains.
        int changes = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < changes; ++i) {
            bytes[random() % bytes.size()] = static_cast<char>(random() % 256);
        }
        // The new size lies between 0 and seven bytes more than before; added bytes are NUL.
        if (round % 4 == 0) bytes.resize(random() % (bytes.size() + 8), '\0');
        // Only IAccessError counts as a refusal; an exception of another type leaves the loop and
        // fails the test.
        try {
            ProfileContents contents = parseProfile(bytes);
            ++read;
            ProfileContents again = parseProfile(serializeProfile(contents));
            std::erase_if(contents.applications, [](const auto& a) { return a.keys.empty(); });
            EXPECT_EQ(again, contents) << round;
        } catch (const IAccessError&) {
        }
    }
    // Without this check the test would also pass if every round were refused.
    EXPECT_GT(read, 0);
}

TEST(ProfileFormatTest, LimitsOfNamesAndValues) {
    // The length fields have 16 bits, so 65535 is the largest. A name's NUL is counted, which
    // leaves it 65534 characters, while a value may use all 65535 bytes.
    std::string longestName(65534, 'n');
    std::string longestValue(65535, 'v');
    ProfileContents largest = {{{longestName, {{longestName, longestValue}}}}};
    EXPECT_EQ(parseProfile(serializeProfile(largest)), largest);

    struct Row {
        const char* what;
        ProfileContents contents;
    };
    // Each row breaks one limit by one byte or puts a NUL into a name. The error is
    // IInvalidParameter here, because the caller's contents are wrong and not a file.
    const std::vector<Row> rows = {
        {"application name too long", {{{longestName + "n", {{"k", ""}}}}}},
        {"key name too long", {{{"A", {{longestName + "n", ""}}}}}},
        {"value too long", {{{"A", {{"k", longestValue + "v"}}}}}},
        {"application name with NUL", {{{"A\0B"s, {{"k", ""}}}}}},
        {"key name with NUL", {{{"A", {{"\0"s, ""}}}}}},
    };
    for (const Row& row : rows) {
        EXPECT_THROW(serializeProfile(row.contents), IInvalidParameter) << row.what;
    }
}

TEST(ProfileFormatTest, RealSamplesAreRewrittenByteForByte) {
    std::vector<std::string> paths = samplePaths();
    // Keeps the loop from passing without having compared anything.
    ASSERT_GE(paths.size(), 3u);
    for (const std::string& path : paths) {
        std::string bytes = fileBytes(path);
        ASSERT_FALSE(bytes.empty()) << path;
        // Equal contents would not be enough: the writer has to place records, names and values
        // just where the sample has them.
        EXPECT_EQ(serializeProfile(parseProfile(bytes)), bytes) << path;
    }
}

TEST(ProfileFormatTest, RealSamplesHoldWhatTheyWereWrittenWith) {
    ProfileContents cb2 = parseProfile(fileBytes(profileSamplesDir() + "/updcd-CB2.INI"));
    // The value is three bytes long, since its own NUL belongs to the data.
    EXPECT_EQ(cb2, (ProfileContents{{{"CD Boot/2", {{"NLS", "Us\0"s}}}}}));

    ProfileContents ucm =
        parseProfile(fileBytes(profileSamplesDir() + "/ibm-devcon12-UCMSAMP.INI"));
    ASSERT_EQ(ucm.applications.size(), 1u);
    EXPECT_EQ(ucm.applications[0].name, "UCMSamp");
    std::vector<size_t> sizes;
    for (const ProfileKey& key : ucm.applications[0].keys) sizes.push_back(key.value.size());
    EXPECT_EQ(sizes, (std::vector<size_t>{460, 650, 128}));

    // Ties the sample on disk to the fixture in the header, so that neither can change alone.
    EXPECT_EQ(fileBytes(profileSamplesDir() + "/constructed-TAGRINSE.INI"), kTagrinseProfile);
}

TEST(ProfileFormatTest, EveryTruncationOfTheRealSamplesFails) {
    for (const std::string& path : samplePaths()) {
        std::string bytes = fileBytes(path);
        for (size_t size = 0; size < bytes.size(); ++size) {
            // The view lets every shorter size be tried without copying the sample.
            EXPECT_THROW(parseProfile(std::string_view(bytes).substr(0, size)), IAccessError)
                << path << " cut to " << size;
        }
    }
}

// Names match only as a whole and in the same case; a lookup that finds nothing gives a null
// pointer.
TEST(ProfileFormatTest, FindsApplicationsAndKeysByExactName) {
    ProfileContents contents = kTagrinseContents;
    ASSERT_NE(contents.findApplication("TAGRINSE"), nullptr);
    EXPECT_EQ(contents.findApplication("tagrinse"), nullptr);
    EXPECT_EQ(contents.findApplication("TAGRINS"), nullptr);
    const ProfileApplication& application = *contents.findApplication("TAGRINSE");
    ASSERT_NE(application.findKey("Extent"), nullptr);
    EXPECT_EQ(application.findKey("Extent")->value, "txt");
    EXPECT_EQ(application.findKey("extent"), nullptr);
}

}  // namespace
