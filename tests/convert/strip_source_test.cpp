/*
 * Runs whole conversions of an HTML page against a headless window and checks what they leave
 * behind: the answer, the editor's text, the work file "__tmp2__", the stages' memory files and
 * the failure flag. The options, the auto-save name and the flag are globals, so the fixture sets
 * the options before a test and resets all three after it. The first tests cover conversions that
 * succeed. The later ones make one step fail, be it the source, a stage file, the work file, the
 * import or the memory, and check what is reported, kept and released.
 */
#include "convert/strip_source.h"

#include <gtest/gtest.h>

#include <ostream>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <new>
#include <stdexcept>
#include <thread>

#include "convert/conversion_options.h"
#include "platform/library/iexception.h"
#include "platform/runtime/memory_file.h"
#include "platform/runtime/stream.h"
#include "tests/convert/stage_harness.h"
#include "tests/support/temp_dir.h"
#include "tools/headless_window.h"

namespace {

// saveTemp is the one option that is on by default, because many tests read "__tmp2__" after the
// conversion has ended.
struct Options {
    int noNL = 0, noBR = 0, addUrl = 0, mixUrl = 0, saveTemp = 1;
};

class StripSourceTest : public ::testing::Test {
  protected:
    // An empty Options puts the defaults in force, for tests that call stripSource without going
    // through convert.
    void SetUp() override { setOptions({}); }
    void TearDown() override {
        setOptions({.saveTemp = 0});
        autoSaveFileName = IString();
        conversionFailed = 0;
    }

    // Writes all five globals at once, so an option that the caller leaves out goes back to its
    // default and does not carry over from the previous conversion.
    static void setOptions(const Options& o) {
        NoNL = o.noNL;
        NoBR = o.noBR;
        AddUrl = o.addUrl;
        MixUrl = o.mixUrl;
        SaveTemp = o.saveTemp;
    }

    // Converts source bytes; answers the window afterwards.
    HeadlessWindow convert(const std::string& html, const Options& options = {}) {
        writeFileBytes("page.html", html);
        setOptions(options);
        HeadlessWindow window("page.html");
        result = stripSource(window);
        return window;
    }

    TempDirectory dir;
    // Starts at -1, which is neither the 1 of a success nor the 0 of a failure, so a result that
    // was never assigned cannot pass for either.
    int result = -1;
};

struct ChainCase {
    const char* name;
    friend void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }
    std::string html;
    std::string workFile;  // "__tmp2__" exactly as left on disk
    Options options = {};
};

class WholeChain : public StripSourceTest, public ::testing::WithParamInterface<ChainCase> {};

// No row turns saveTemp off, so the work file is still on disk when its bytes are compared.
TEST_P(WholeChain, WorkFileBytes) {
    const ChainCase& c = GetParam();
    HeadlessWindow window = convert(c.html, c.options);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(window.convertOk, 1);
    EXPECT_EQ(fileBytes("__tmp2__"), c.workFile);
}

// The rows fix how the stages work together. Four breaks in a row come out as two line ends, so at
// most one blank line stands between "a" and "b". With noNL the source's own line ends and the
// indent shrink to one space, while <P> still separates paragraphs. A link record that spans lines
// keeps its CR and has its LF written as CR LF, which gives "<a\r\r\nhref=x>".
INSTANTIATE_TEST_SUITE_P(
    Cases, WholeChain,
    ::testing::Values(
        ChainCase{"empty_source", "", "\r\n"},
        ChainCase{"nul_bytes_only", std::string(5, '\0'), "\r\n"},
        ChainCase{"simple_page",
                  "<html><body><h1>Title</h1>\r\n<p>caf&eacute; &amp; more</p>\r\n</body></html>",
                  "Title\r\n\r\ncaf\x82 & more\r\n\r\n\r\n"},
        ChainCase{"blank_lines_limited", "a<br><br><br><br>b", "a\r\n\r\nb\r\n\r\n"},
        ChainCase{"cr_only_line_ends", "one\rtwo\r", "one\r\ntwo\r\n\r\n"},
        ChainCase{"high_byte_passes", "\xff<b>\x80", "\xff\x80\r\n\r\n"},
        ChainCase{"links_appended",
                  "<a href=\"one.html\">One</a> <A HREF=two>Two</A>",
                  "One Two\r\n<a href=\"one.html\">\r\n<A HREF=two>\r\n\r\n",
                  {.addUrl = 1}},
        ChainCase{"no_links_appends_nothing", "text", "text\r\n\r\n", {.addUrl = 1}},
        ChainCase{"record_over_lines_keeps_its_cr",
                  "<a\r\nhref=x>y",
                  "y\r\n<a\r\r\nhref=x>\r\n\r\n",
                  {.addUrl = 1}},
        ChainCase{"mixed_links_pass_the_entity_stage",
                  "<a href=\"a&amp;b\">t",
                  "<a href=\"a&b\">\r\nt\r\n\r\n",
                  {.mixUrl = 1}},
        ChainCase{"joined_lines",
                  "one\r\n\r\n   two<P>three",
                  "one two\r\n\r\nthree\r\n\r\n",
                  {.noNL = 1}},
        ChainCase{"unterminated_comment", "abc<!-- open",
                  "abchtml comment may not be terminated\r\n\r\n\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The editor's text has single LFs where the work file has CR LF, and the break of the leading <p>
// does not show: the text starts at "one".
TEST_F(StripSourceTest, EditorGetsTheWorkFileButItsLastByte) {
    HeadlessWindow window = convert("<p>one<br>two");
    EXPECT_EQ(window.editorText, "one\ntwo\n\n");
}

// An empty page counts as a success. Its work file is the single "\r\n" of the empty_source row,
// which the editor shows as one "\n".
TEST_F(StripSourceTest, EmptySourceLoadsOneLineEnd) {
    HeadlessWindow window = convert("");
    EXPECT_EQ(result, 1);
    EXPECT_EQ(window.editorText, "\n");
    EXPECT_TRUE(window.errorText.empty());
}

// The first conversion leaves its work file behind on purpose, so the second one has an old file
// to replace and then to remove.
TEST_F(StripSourceTest, WorkFileIsRemovedUnlessSaveTemp) {
    convert("x", {.saveTemp = 1});
    EXPECT_TRUE(fileExists("__tmp2__"));
    HeadlessWindow window = convert("x", {.saveTemp = 0});
    EXPECT_FALSE(fileExists("__tmp2__"));
    EXPECT_EQ(result, 1) << "the work file goes after the editor loaded it";
    EXPECT_EQ(window.editorText, "x\n\n");
    EXPECT_EQ(conversionFailed, 0);
}

// The old file has 28 bytes and the new text 9, so a write that did not truncate would leave a
// visible tail. The last byte, 0x1a, is the DOS end-of-file mark.
TEST_F(StripSourceTest, AutoSaveOverwritesAnExistingFile) {
    writeFileBytes("auto.txt", "old contents that are longer");
    autoSaveFileName = "auto.txt";
    convert("a<br>b");
    EXPECT_EQ(fileBytes("auto.txt"), "a\r\nb\r\n\r\n\x1a");
}

// Memory files outlive a conversion, so the link file has to start afresh each time; otherwise
// "first" would be listed before "second".
TEST_F(StripSourceTest, SecondConversionListsOnlyItsOwnLinks) {
    convert("<a href=first>", {.addUrl = 1});
    convert("<a href=second>", {.addUrl = 1});
    EXPECT_EQ(fileBytes("__tmp2__"), "<a href=second>\r\n\r\n");
}

TEST_F(StripSourceTest, LineJoiningFileIsUntouchedWithoutNoNL) {
    // The text put there in advance is a marker: it survives a conversion without noNL and is
    // replaced by one with it.
    writeMemoryFile("__nl_tmp__", "earlier");
    convert("a\nb");
    EXPECT_EQ(memoryFileBytes("__nl_tmp__"), "earlier");
    convert("a\nb", {.noNL = 1});
    EXPECT_EQ(memoryFileBytes("__nl_tmp__"), "a b");
}

// --- Failures --------------------------------------------------------------

TEST_F(StripSourceTest, MissingSourceTouchesNoStageFile) {
    // Fills the stage files with known bytes. A conversion that fails to open its source has to
    // leave them as they are, including the space that ends each of them.
    convert("<a href=x>kept", {.addUrl = 1});
    for (const char* name : {"missing.html", ""}) {
        HeadlessWindow window{IString(name)};
        EXPECT_EQ(stripSource(window), 0) << '"' << name << '"';
        EXPECT_EQ(window.convertOk, 0);
        EXPECT_EQ(window.statusText, " Unable to open file");
        EXPECT_EQ(window.editorText, "");
        EXPECT_EQ(memoryFileBytes("__tmp__"), "kept ");
        EXPECT_EQ(memoryFileBytes("__URL__"), "<a href=x>\n ");
    }
    // The flag stays 0 when a conversion is turned away with an answer of 0. The tests where the
    // import throws or memory runs out see it at 1.
    EXPECT_EQ(conversionFailed, 0);
}

TEST_F(StripSourceTest, BusyStageFileStopsTheConversionAndReleasesEverything) {
    // An open reader keeps its memory file from being opened for writing, which is how each stage
    // file is made busy in turn. "__nl_tmp__" is not in the list, since a conversion without noNL
    // does not touch it.
    for (const char* stage :
         {"__tmp__", "__URL__", "__null_tmp__", "__tmpc__", "__tmp1__", "__tmp1a__"}) {
        // The file has to exist before it can be opened for reading.
        writeMemoryFile(stage, "");
        rt::Stream* holder = rt::fopen(stage, "rb type=memory");
        ASSERT_NE(holder, nullptr);
        HeadlessWindow failed = convert("text", {.addUrl = 1});
        EXPECT_EQ(result, 0) << stage;
        EXPECT_EQ(failed.convertOk, 0) << stage;
        EXPECT_EQ(failed.statusText, "") << "the caller reports it";
        EXPECT_EQ(failed.editorText, "");
        rt::fclose(holder);

        // Runs over the same stage files once the holder is gone. It succeeds only if the failed
        // conversion closed the streams it had already opened.
        HeadlessWindow next = convert("again");
        EXPECT_EQ(result, 1) << "after " << stage;
        EXPECT_EQ(next.editorText, "again\n\n");
    }
}

TEST_F(StripSourceTest, WorkFileThatCannotBeCreatedStopsAfterTheMemoryStages) {
    // A directory of that name makes it impossible to create the work file, while the memory
    // stages can still run; "__tmp1a__" holds their finished text.
    ASSERT_EQ(::mkdir("__tmp2__", 0755), 0);
    HeadlessWindow window = convert("new text");
    EXPECT_EQ(result, 0);
    EXPECT_EQ(window.convertOk, 0);
    EXPECT_EQ(memoryFileBytes("__tmp1a__"), "new text\n");
    EXPECT_EQ(conversionFailed, 0);
}

TEST_F(StripSourceTest, WorkFileCutByTheSizeLimitIsAFailedConversion) {
    // Both files are written before the limit drops, because the page alone, at 200 KiB, is larger
    // than the 64 KiB allowed afterwards.
    writeFileBytes("auto.txt", "the last complete auto-save\r\n\x1a");
    writeFileBytes("page.html", std::string(200 * 1024, 'x'));
    autoSaveFileName = "auto.txt";
    struct rlimit previous {};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without privileges.
    struct rlimit limit = previous;
    limit.rlim_cur = 64 * 1024;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    HeadlessWindow window("page.html");
    result = stripSource(window);
    ::setrlimit(RLIMIT_FSIZE, &previous);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(window.convertOk, 0);
    EXPECT_EQ(window.editorText, "") << "the cut text is not loaded";
    EXPECT_EQ(window.fileFault.fileName, "__tmp2__");
    EXPECT_EQ(window.fileFault.fault, FileFault::kWrite);
    EXPECT_EQ(window.fileFault.error, EFBIG);
    EXPECT_FALSE(fileExists("__tmp2__")) << "the cut work file is removed, SaveTemp or not";
    EXPECT_EQ(fileBytes("auto.txt"), "the last complete auto-save\r\n\x1a");
    EXPECT_EQ(conversionFailed, 0);
}

// Folds its checks into one number, 0 when they all hold, because that number is what the test
// gets back from runAsNobody.
int convertInReadOnlyDirectory(void*) {
    HeadlessWindow window("page.html");
    int result = stripSource(window);
    bool named = window.fileFault.fileName == "__tmp2__" && window.fileFault.error == EACCES;
    return result == 0 && window.convertOk == 0 && window.errorText.empty() && named ? 0 : 1;
}

// Root is not bound by permission bits, so the conversion runs as an unprivileged user. The page
// is made readable to that user, which leaves the creation of the work file as the step that is
// refused. The directory gets its write bit back before the test ends.
TEST_F(StripSourceTest, ReadOnlyCurrentDirectory) {
    writeFileBytes("page.html", "text");
    ::chmod("page.html", 0644);
    ASSERT_EQ(::chmod(".", 0555), 0);
    EXPECT_EQ(runAsNobody(convertInReadOnlyDirectory, nullptr), 0);
    ::chmod(".", 0755);
    EXPECT_FALSE(fileExists("__tmp2__"));
}

// Deletes the work file before the editor imports it, and notes the failure
// flag as the box appears.
class VanishingWorkFile : public HeadlessWindow {
  public:
    using HeadlessWindow::HeadlessWindow;
    void importText(const IString& fileName) override {
        ::unlink(fileName.c_str());
        HeadlessWindow::importText(fileName);
    }
    void showConversionError(unsigned long titleId, const char* text) override {
        // Noted before the box is shown, since a look at the flag after stripSource has returned
        // could not tell which came first.
        failedWhenShown = conversionFailed;
        HeadlessWindow::showConversionError(titleId, text);
    }
    // Stays -1 if the box never appears, which differs from a box shown while the flag was 0.
    int failedWhenShown = -1;
};

TEST_F(StripSourceTest, WorkFileDeletedBeforeTheImportShowsTheExceptionBox) {
    writeFileBytes("page.html", "text");
    VanishingWorkFile window("page.html");
    EXPECT_EQ(stripSource(window), 0);
    EXPECT_EQ(conversionFailed, 1);
    EXPECT_EQ(window.failedWhenShown, 1) << "the flag is set before the box shows";
    // The answer is 0 but convertOk is 1: the text was converted, and only loading it failed.
    EXPECT_EQ(window.convertOk, 1);
    // rfind from position 0 can match at the start only, so this tests a prefix and leaves the
    // rest of the title open.
    EXPECT_EQ(
        window.errorTitle.rfind(" An exception occurred, exit Tagrinse and email URL info to ", 0),
        0u);
    EXPECT_FALSE(window.errorText.empty());
}

// The source cut short by another process while the stages read it: the
// conversion ends with the whole text of what it read, or fails as a source
// not read whole; it never ends the process nor loads a cut text.
TEST_F(StripSourceTest, ASourceCutWhileTheStagesReadItIsNeverTakenForWhole) {
    std::string page;
    while (page.size() < 16 * 1024 * 1024) page += "<p>words &amp; more words</p>\r\n";
    HeadlessWindow whole = convert(page);
    ASSERT_EQ(result, 1);
    // The one shorter text that is accepted: 4096 bytes are 132 lines of 31 bytes and then "<p>w".
    std::string shortText = convert(page.substr(0, 4096)).editorText;
    int cut = 0;
    // The delays spread the cut over the time before, during and after the reading. Which case a
    // round meets depends on the machine, so each round may end either way.
    for (int delayMs : {1, 2, 4, 6, 8, 12, 16, 24}) {
        // Written anew in each round, because the round before cut it.
        writeFileBytes("page.html", page);
        HeadlessWindow window("page.html");
        std::thread cutter([delayMs] {
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            ::truncate("page.html", 4096);
        });
        result = stripSource(window);
        // Joined before the checks, so a late cut cannot hit the page of the next round.
        cutter.join();
        if (result == 1) {
            EXPECT_TRUE(window.editorText == whole.editorText || window.editorText == shortText)
                << "delay " << delayMs << " ms: a text of " << window.editorText.size();
            continue;
        }
        ++cut;
        EXPECT_EQ(window.fileFault.fileName, "page.html");
        EXPECT_EQ(window.fileFault.fault, FileFault::kRead);
        EXPECT_EQ(window.fileFault.error, EIO);
        EXPECT_EQ(window.editorText, "");
        // SaveTemp is 1 and an earlier conversion may have left its work file, yet after a failed
        // read there is none.
        EXPECT_FALSE(fileExists("__tmp2__"));
    }
    // The number is printed and not checked, because fast or slow machines may meet the cut in
    // none of the rounds.
    std::cout << cut << " of 8 conversions met the cut\n";
}

// An import that fails while the work file is still there, into an editor
// that already holds text, so an auto-save would have something to write.
class FailingImport : public HeadlessWindow {
  public:
    using HeadlessWindow::HeadlessWindow;
    void importText(const IString&) override {
        editorText = "held text";
        throw IAccessError("import failed");
    }
};

// With saveTemp at 0 a successful load would remove the work file. After a failed one it stays, so
// the converted text is not lost.
TEST_F(StripSourceTest, AFailedImportKeepsTheWorkFileAndWritesNoAutoSave) {
    writeFileBytes("page.html", "text");
    autoSaveFileName = "auto.txt";
    setOptions({.saveTemp = 0});
    FailingImport window("page.html");
    EXPECT_EQ(stripSource(window), 0);
    EXPECT_EQ(window.errorText, "import failed");
    EXPECT_TRUE(fileExists("__tmp2__"));
    EXPECT_FALSE(fileExists("auto.txt"));
}

// Throws something other than IAccessError, which stripSource would turn into a box and an answer
// of 0. This type has to reach the caller.
class ThrowingWindow : public HeadlessWindow {
  public:
    using HeadlessWindow::HeadlessWindow;
    void importText(const IString&) override { throw IInvalidRequest("not an access error"); }
};

TEST_F(StripSourceTest, OtherExceptionsPassOnAndMarkTheFailure) {
    writeFileBytes("page.html", "text");
    setOptions({.saveTemp = 0});
    ThrowingWindow window("page.html");
    EXPECT_THROW(stripSource(window), IInvalidRequest);
    EXPECT_EQ(conversionFailed, 1);
    EXPECT_TRUE(window.errorText.empty());
    EXPECT_TRUE(fileExists("__tmp2__")) << "the work file stays for a failed load";
}

// A store that runs out of memory after a number of chunks.
std::atomic<int> chunksLeft = 0;
// Grants chunksLeft requests and refuses those after them: with 0 the first one fails, with 6 the
// seventh. The counter is atomic, so requests from several threads are counted correctly.
void* failingChunks(size_t alignment, size_t size) {
    return chunksLeft-- > 0 ? std::aligned_alloc(alignment, size) : nullptr;
}

class ImportOutOfMemory : public HeadlessWindow {
  public:
    using HeadlessWindow::HeadlessWindow;
    void importText(const IString&) override { throw std::bad_alloc(); }
};

TEST_F(StripSourceTest, RunningOutOfMemoryIsTheLibrarysOutOfMemoryException) {
    struct Case {
        const char* name;
        int chunks;  // before the store runs out; -1: it never does
        bool importFails;
    };
    const Case cases[] = {
        {"the first stage file", 0, false},
        {"a later stage file", 6, false},
        {"the editor's import", -1, true},
    };
    std::string page;
    while (page.size() < 256 * 1024) page += "<p>one line &amp; more</p>\n";
    writeFileBytes("page.html", page);
    setOptions({.saveTemp = 0});
    // Shows that the page converts while memory lasts, and gives the text that the conversions
    // after each failure must match.
    HeadlessWindow solo("page.html");
    ASSERT_EQ(stripSource(solo), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before left the flag at 1, which would hide a failure that does not set it.
        conversionFailed = 0;
        if (c.chunks >= 0) {
            chunksLeft = c.chunks;
            rt::setChunkAllocator(failingChunks);
        }
        std::unique_ptr<HeadlessWindow> window =
            c.importFails ? std::make_unique<ImportOutOfMemory>("page.html")
                          : std::make_unique<HeadlessWindow>("page.html");
        // Written out instead of EXPECT_THROW, because the text of the exception is checked too.
        try {
            stripSource(*window);
            ADD_FAILURE() << "no exception";
        } catch (const IOutOfMemory& error) {
            EXPECT_STREQ(error.text(0), "the conversion ran out of memory");
        }
        // The normal store has to be back before the next conversion, which would otherwise run
        // out as well.
        rt::setChunkAllocator(nullptr);
        EXPECT_EQ(conversionFailed, 1);
        EXPECT_TRUE(window->errorText.empty());
        // Nothing is left held: the next conversion runs to its end.
        HeadlessWindow next("page.html");
        EXPECT_EQ(stripSource(next), 1);
        EXPECT_EQ(next.editorText, solo.editorText);
    }
}

}  // namespace
