// What the default path and extension dialogs store of a confirmed entry.

#include "app/entry_normalisation.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks, table by table and without a window, the string functions that turn a confirmed entry
// into the stored value. A folder loses trailing white space, then trailing slashes, and gains one
// slash; an extension loses only trailing white space; a load mask is shown without its final
// pattern. All three rules are about the end of the text, so leading blanks stay.
TEST(EntryNormalisation, IsBlankCharIsTheDefaultLocalesWhiteSpace) {
    for (int c = 0; c < 256; ++c) {
        bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
        EXPECT_EQ(isBlankChar(c) != 0, blank) << c;
    }
}

TEST(EntryNormalisation, DirectoriesEndInExactlyOneSeparator) {
    struct Case {
        std::string entry, directory;
    };
    const Case cases[] = {
        {"/out", "/out/"},
        {"/out/", "/out/"},
        {"/out///   ", "/out/"},
        {"E:", "E:/"},
        {"", "/"},
        {"    ", "/"},
        {"///", "/"},
        {"/out /", "/out /"},  // white space goes once, before the separators
        {"  /out", "  /out/"},
        {"\\out\\", "\\out\\/"},  // only '/' separates
        {"/out\t\n\v\f\r", "/out/"},
        {"/caf\xe9", "/caf\xe9/"},
        {"/sp\xc3\xa4ter\xc2\xa0", "/sp\xc3\xa4ter\xc2\xa0/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(normalisedDirectory(c.entry).bytes(), c.directory) << c.entry;
        EXPECT_EQ((normalisedDirectory(c.entry) + kLoadPattern).bytes(), c.directory + "*.htm*");
    }
}

TEST(EntryNormalisation, TheExtensionLosesTrailingWhiteSpaceOnly) {
    struct Case {
        std::string entry, extension;
    };
    const Case cases[] = {
        {"txt", "txt"},     {" txt ", " txt"},      {"   ", ""}, {"", ""}, {".t x", ".t x"},
        {"txt\r\n", "txt"}, {"txt\xff", "txt\xff"},
    };
    for (const Case& c : cases) EXPECT_EQ(normalisedExtension(c.entry).bytes(), c.extension);
}

TEST(EntryNormalisation, TheLoadPathDialogShowsTheMaskWithoutOnePattern) {
    struct Case {
        std::string mask, shown;
    };
    const Case cases[] = {
        {"/web/*.htm*", "/web/"},     {"*.htm*", ""}, {"/a/*.htm**.htm*", "/a/*.htm*"},
        {"/web/*.txt", "/web/*.txt"}, {"", ""},       {"htm*", "htm*"},
    };
    for (const Case& c : cases) EXPECT_EQ(loadDirectoryOfMask(c.mask).bytes(), c.shown);
}

}  // namespace
