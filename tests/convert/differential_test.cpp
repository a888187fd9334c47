// The program's conversion against the reference kept in tests/reference:
// every stage file, the work file, the editor text and the auto-save file
// must be byte for byte the same, for generated pages and the fuzz corpus,
// under every combination of options and both code pages, and when a stage
// file or the work file cannot be opened.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "tests/reference/differential_run.h"
#include "tests/support/temp_dir.h"

namespace {

// Pieces that steer the stages into their corners: tags of the break table,
// links, comments cut anywhere, entities of every form, line ends and the
// bytes the stages treat specially.
const std::vector<std::string>& pieces() {
    static const std::vector<std::string> all = {"<p>",
                                                 "<P>",
                                                 "<br>",
                                                 "<BR>",
                                                 "<hr>",
                                                 "</td>",
                                                 "</TR>",
                                                 "<li>",
                                                 "</h3>",
                                                 "<PRE>",
                                                 "<pre",
                                                 "<a href=\"x.html\">",
                                                 "<A HREF=y>",
                                                 "<a  href=>",
                                                 "<img src=q>",
                                                 "<!--",
                                                 "-->",
                                                 "--",
                                                 "-",
                                                 "<!",
                                                 "<!-",
                                                 "<",
                                                 ">",
                                                 "</",
                                                 "&amp;",
                                                 "&lt;",
                                                 "&eacute;",
                                                 "&eacute",
                                                 "&#233;",
                                                 "&#x00e9;",
                                                 "&#XE9",
                                                 "&#0000065;",
                                                 "&#",
                                                 "&#x",
                                                 "&",
                                                 "&;",
                                                 "&nbsp;",
                                                 "&copy;",
                                                 "&reallylongname;",
                                                 "&AElig;",
                                                 ";",
                                                 "#",
                                                 "x",
                                                 "\r\n",
                                                 "\n",
                                                 "\r",
                                                 "\n\n\n\n",
                                                 " ",
                                                 "   ",
                                                 "\t",
                                                 " \t ",
                                                 std::string(1, '\0'),
                                                 "\xff",
                                                 "\x80",
                                                 "\x1a",
                                                 "word",
                                                 "Text ",
                                                 "caf",
                                                 "0123",
                                                 "ABCdef"};
    return all;
}

std::string generatePage(std::mt19937& random, size_t size) {
    std::string page;
    std::uniform_int_distribution<size_t> pick(0, pieces().size() - 1);
    std::uniform_int_distribution<int> rare(0, 999);
    while (page.size() < size) {
        int roll = rare(random);
        if (roll == 0) {
            page += "<" + std::string(10300, 'a') + ">";  // past the tag limit
        } else if (roll == 1) {
            page += "<!--" + std::string(10300, '-') + ">";  // past the comment limit
        } else if (roll == 2) {
            page += std::string(10500, 'z') + "  \n";  // past the line limit
        } else if (roll < 40) {
            page += std::string(static_cast<size_t>(roll) * 20, 't');  // a plain text run
        } else {
            page += pieces()[pick(random)];
        }
    }
    return page;
}

struct Page {
    std::string name;
    std::string html;
};

std::vector<Page> generatedPages() {
    std::vector<Page> pages;
    std::mt19937 random(13);
    for (size_t size : {0, 1, 2, 7, 40, 300, 2000, 9000, 30000, 70000, 140000}) {
        for (int i = 0; i < 3; ++i) {
            pages.push_back({"generated-" + std::to_string(size) + "-" + std::to_string(i),
                             generatePage(random, size)});
        }
    }
    return pages;
}

std::vector<Page> treePages() {
    std::vector<Page> pages;
    for (const char* folder : {TAGRINSE_CONVERT_CORPUS, TAGRINSE_SAMPLES}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            pages.push_back(
                {entry.path().filename().string(), std::string(std::istreambuf_iterator<char>(in),
                                                               std::istreambuf_iterator<char>())});
        }
    }
    return pages;
}

std::string describe(const Page& page, const DifferentialCase& c) {
    return page.name + " nonl=" + std::to_string(c.noNL) + " nobr=" + std::to_string(c.noBR) +
           " addurl=" + std::to_string(c.addUrl) + " mixurl=" + std::to_string(c.mixUrl) +
           " savetemp=" + std::to_string(c.saveTemp) + " cp=" + std::to_string(c.codePage) +
           " busy=" + std::to_string(c.busyStageFile) +
           " blocked=" + std::to_string(c.workFileBlocked);
}

// The case of page under option bits: 1 NoNL, 2 NoBR, 4 AddUrl, 8 MixUrl,
// 16 SaveTemp, 32 code page 850; the auto-save file is written.
DifferentialCase caseFor(const Page& page, int bits) {
    DifferentialCase c;
    c.html = page.html;
    c.noNL = bits & 1;
    c.noBR = (bits >> 1) & 1;
    c.addUrl = (bits >> 2) & 1;
    c.mixUrl = (bits >> 3) & 1;
    c.saveTemp = (bits >> 4) & 1;
    c.codePage = bits & 32 ? 850 : 437;
    c.autoSave = true;
    return c;
}

// Every combination of the five flags and the two code pages.
void expectSameUnderEveryOption(const Page& page) {
    for (int bits = 0; bits < 64; ++bits) {
        DifferentialCase c = caseFor(page, bits);
        EXPECT_EQ(compareWithReference(c), "") << describe(page, c);
    }
}

TEST(Differential, GeneratedPagesUnderEveryOption) {
    TempDirectory dir;
    for (const Page& page : generatedPages()) expectSameUnderEveryOption(page);
}

TEST(Differential, FuzzCorpusAndSamplesUnderEveryOption) {
    TempDirectory dir;
    std::vector<Page> pages = treePages();
    ASSERT_GE(pages.size(), 6u);
    for (const Page& page : pages) expectSameUnderEveryOption(page);
}

// Pages of several MiB cross the store's largest chunks and the disk
// buffers many times over.
TEST(Differential, LargePages) {
    TempDirectory dir;
    std::mt19937 random(1313);
    for (size_t size : {3u << 20, 5u << 20}) {
        Page page{"large-" + std::to_string(size), generatePage(random, size)};
        for (int bits : {0, 1, 4, 8, 13, 32 + 2}) {
            DifferentialCase c = caseFor(page, bits);
            EXPECT_EQ(compareWithReference(c), "") << describe(page, c);
        }
    }
}

// A busy stage file, a work file that cannot be created and a missing
// source end both conversions alike, with the same files left.
TEST(Differential, FailuresLeaveTheSameFiles) {
    TempDirectory dir;
    std::mt19937 random(7);
    Page page{"failure", generatePage(random, 100000)};
    for (int busy = -1; busy < differentialStageFileCount(); ++busy) {
        for (int bits = 0; bits < 8; ++bits) {
            DifferentialCase c;
            c.html = page.html;
            c.noNL = bits & 1;
            c.addUrl = (bits >> 1) & 1;
            c.workFileBlocked = (bits >> 2) & 1;
            c.busyStageFile = busy;
            c.autoSave = true;
            EXPECT_EQ(compareWithReference(c), "") << describe(page, c);
        }
    }
    DifferentialCase missing;
    missing.sourceMissing = true;
    EXPECT_EQ(compareWithReference(missing), "") << "missing source";
}

}  // namespace
