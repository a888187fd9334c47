/*
 * Checks how the program finds, loads, repairs and saves its settings file, with the fixture's
 * tests working in a temporary folder from the globals' start values. A load test writes a file
 * with writeSettings or as raw bytes, or makes none, then constructs a MainWindow, whose
 * constructor does the loading. The outcome is read in the globals, in the window's font and
 * geometry, and in the file itself through storedInteger and storedString. The settings are
 * globals that outlive a window, so resetGlobals runs before and after each fixture test and
 * between the rounds inside one. MessageBoxSpy shows whether a repair or a failed save reached the
 * user.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <QApplication>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QRect>
#include <QScreen>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>

#include "app/globals.h"
#include "app/main_window.h"
#include "app/settings_file.h"
#include "platform/library/iexception.h"
#include "platform/library/iprofile.h"
#include "platform/window/qt/qt_application.h"
#include "tests/support/temp_dir.h"
#include "tests/window/qt_test_support.h"

namespace {

using namespace std::string_literals;

// Relative, so the file lies in the test folder. locateSettingsFile answers this same name when
// the file is here or when TAGRINSE gives no folder.
constexpr char kFile[] = "TAGRNS.INI";

// The globals as the program starts.
void resetGlobals() {
    NoNL = NoBR = AddUrl = MixUrl = SaveTemp = ToClipboard = UseSaveDir = UseLoadDir = 0;
    // The one flag that starts as 1, so a 1 found in a repaired file came from memory and not from
    // a blank value.
    UseUnderscore = 1;
    startWithFile = 0;
    Xpoint = Ypoint = 100;
    Xsize = 500;
    Ysize = 320;
    defaultSaveDirectory = defaultLoadMask = settingsFileName = IString();
    saveExtension = "txt";
    textFont = IFont(static_cast<const IWindow*>(nullptr));
}

// A settings file: integers and strings by key, written with the profile
// store under "TAGRINSE".
struct Stored {
    // Both maps iterate in key order, which fixes the order in which writeSettings adds the keys;
    // the test that cuts the file's last byte relies on it.
    std::map<std::string, long> integers;
    std::map<std::string, std::string> strings;
};

// Eighteen keys, 14 integers and 4 strings. Apart from NoNL, the flags, the geometry, the two
// paths and the extension differ from what resetGlobals leaves, so a test can tell a loaded value
// from a start value.
Stored completeSettings() {
    return {{{"NoNL", 0},
             {"NoBR", 1},
             {"AddUrl", 1},
             {"MixUrl", 5},
             {"ToClipboard", 1},
             {"SaveTemp", 1},
             {"UseUnderscore", 0},
             {"Xpoint", 40},
             {"Ypoint", 60},
             {"Xsize", 640},
             {"Ysize", 410},
             {"UseSaveDir", 1},
             {"UseLoadDir", 1},
             {"FontSize", 13}},
            {{"Default", "/save/"},
             {"LoadDefault", "/load/*.htm*"},
             {"Extent", "asc"},
             {"FontFace", "Courier"}}};
}

// Adds to a file that already exists and keeps its other applications. The integers go in first,
// then the strings, so "LoadDefault" ends up last. The profile object ends with the call, before a
// test opens its window.
void writeSettings(const Stored& stored, const char* path = kFile) {
    IProfile profile(path);
    profile.setDefaultApplicationName("TAGRINSE");
    for (const auto& [key, value] : stored.integers) profile.addOrReplaceElementWithKey(key, value);
    for (const auto& [key, value] : stored.strings) {
        profile.addOrReplaceElementWithKey(key, IString(value));
    }
}

// Opens the file anew on each call, so the answer is what was stored and not what the globals
// hold.
long storedInteger(const char* key) {
    IProfile profile(kFile);
    profile.setDefaultApplicationName("TAGRINSE");
    return profile.integerWithKey(key);
}

std::string storedString(const char* key) {
    IProfile profile(kFile);
    profile.setDefaultApplicationName("TAGRINSE");
    return profile.elementWithKey(key).bytes();
}

class SettingsTest : public ::testing::Test {
  protected:
    // Clearing TAGRINSE keeps a value from the developer's own environment from sending the search
    // to another folder.
    void SetUp() override {
        qtApplication();  // the message box spies need it before any window exists
        resetGlobals();
        ::unsetenv("TAGRINSE");
    }
    void TearDown() override {
        resetGlobals();
        ::unsetenv("TAGRINSE");
    }

    // As a member it is constructed before SetUp and destroyed after TearDown, so relative file
    // names work throughout a test.
    TempDirectory dir;
};

// --- Where the file is -------------------------------------------------------

struct LocateCase {
    const char* name;
    const char* variable;  // TAGRINSE, or nullptr for unset
    const char* made;      // what is made before: "file", "dir", "cfgfile" or ""
    std::string expected;  // settingsFileName, "<dir>" standing for the test folder
    // What locateSettingsFile returns: 1 for a file it found, 0 for none, and -1 for a name that
    // is present but is a directory or, as locateAsNobody checks, a read-only file.
    int state;
    // googletest finds this when it prints a parameter; without it a failure would show the
    // struct's raw bytes.
    friend void PrintTo(const LocateCase& c, std::ostream* os) { *os << c.name; }
};

class LocateSettingsFile : public SettingsTest, public ::testing::WithParamInterface<LocateCase> {};

// Builds one arrangement of files and TAGRINSE, then checks the returned state and the name left
// in settingsFileName. No window is opened, so the search is tested without the load.
TEST_P(LocateSettingsFile, NameAndState) {
    const LocateCase& c = GetParam();
    // Made for every case, so "variable_pointing_at_no_file" names a folder that exists and lacks
    // only the file.
    ASSERT_EQ(::mkdir("cfg", 0755), 0);
    std::string made = c.made;
    if (made == "file") writeFileBytes(kFile, "x");
    if (made == "dir") {
        ASSERT_EQ(::mkdir(kFile, 0755), 0);
    }
    if (made == "cfgfile") writeFileBytes("cfg/TAGRNS.INI", "x");
    std::string variable = c.variable ? c.variable : "";
    // The test folder's path is known only at run time, so the table holds a five-character mark
    // for it. With the folder /t/x, "<dir>/cfg/;;" becomes "/t/x/cfg/;;", and the expected name
    // "/t/x/cfg/TAGRNS.INI".
    size_t at = variable.find("<dir>");
    if (at != std::string::npos) variable.replace(at, 5, dir.path());
    // A null variable stays unset, which keeps it apart from the case that sets an empty one.
    if (c.variable) ::setenv("TAGRINSE", variable.c_str(), 1);
    std::string expected = c.expected;
    at = expected.find("<dir>");
    if (at != std::string::npos) expected.replace(at, 5, dir.path());

    EXPECT_EQ(locateSettingsFile(), c.state);
    EXPECT_EQ(settingsFileName.bytes(), expected);
    EXPECT_FALSE(fileExists(expected) && c.state == 0) << "locating creates nothing";
}

// The table also fixes how the variable is joined to the name: trailing semicolons are dropped,
// but no separator is added, so "<dir>/cfg" gives "<dir>/cfgTAGRNS.INI". A file in the current
// folder wins over the variable.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocateSettingsFile,
    ::testing::Values(
        LocateCase{"nothing_anywhere", nullptr, "", "TAGRNS.INI", 0},
        LocateCase{"file_here", nullptr, "file", "TAGRNS.INI", 1},
        LocateCase{"directory_here_counts_as_present", nullptr, "dir", "TAGRNS.INI", -1},
        LocateCase{"file_here_wins_over_the_variable", "<dir>/cfg/", "file", "TAGRNS.INI", 1},
        LocateCase{"variable_with_separator_and_semicolons", "<dir>/cfg/;;", "cfgfile",
                   "<dir>/cfg/TAGRNS.INI", 1},
        LocateCase{"variable_without_separator", "<dir>/cfg", "", "<dir>/cfgTAGRNS.INI", 0},
        LocateCase{"variable_pointing_at_no_file", "<dir>/cfg/", "", "<dir>/cfg/TAGRNS.INI", 0},
        LocateCase{"empty_variable", "", "", "TAGRNS.INI", 0},
        LocateCase{"semicolons_only", ";;;", "", "TAGRNS.INI", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Answers 0 when both the state and the name are right, the value the test expects back from
// runAsNobody.
int locateAsNobody(void*) {
    return locateSettingsFile() == -1 && settingsFileName == kFile ? 0 : 1;
}

TEST_F(SettingsTest, ReadOnlyFileHereIsUsedAndTheVariableIgnored) {
    writeFileBytes(kFile, "x");
    ::chmod(kFile, 0444);
    ::setenv("TAGRINSE", "/elsewhere/", 1);
    // Root may write a file whatever its mode bits say, so mode 0444 only counts for an ordinary
    // user.
    EXPECT_EQ(runAsNobody(locateAsNobody, nullptr), 0);
}

// --- Loading -------------------------------------------------------------------

TEST_F(SettingsTest, NoFileLoadsNothingAndLeavesTheFrameAlone) {
    MainWindow window(100);
    EXPECT_EQ(settingsFileName, kFile);
    EXPECT_FALSE(fileExists(kFile));
    EXPECT_EQ(AddUrl, 0);
    EXPECT_EQ(saveExtension, "txt");
}

TEST_F(SettingsTest, CompleteFileSetsEveryVariableAsStored) {
    // With all 18 keys present no repair runs; a repair would have left AddUrl at 0, in memory and
    // in the file.
    writeSettings(completeSettings());
    MainWindow window(100);
    EXPECT_EQ(NoNL, 0);
    EXPECT_EQ(NoBR, 1);
    EXPECT_EQ(AddUrl, 1);
    EXPECT_EQ(MixUrl, 5) << "no range test";
    EXPECT_EQ(ToClipboard, 1);
    EXPECT_EQ(SaveTemp, 1);
    EXPECT_EQ(UseUnderscore, 0);
    EXPECT_EQ(UseSaveDir, 1);
    EXPECT_EQ(UseLoadDir, 1);
    EXPECT_EQ(defaultSaveDirectory, "/save/");
    EXPECT_EQ(defaultLoadMask, "/load/*.htm*");
    EXPECT_EQ(saveExtension, "asc");
    EXPECT_EQ(textFont.name(), "Courier");
    EXPECT_EQ(textFont.pointSize(), 13u);
    EXPECT_EQ(IFont(&window.editor).pointSize(), 13u) << "the editor takes the stored font";
    EXPECT_EQ(window.size().width(), 640);
    EXPECT_EQ(window.size().height(), 410);
    EXPECT_EQ(window.position().x(), 40);
    EXPECT_EQ(window.position().y(), 60);
    EXPECT_EQ(storedInteger("AddUrl"), 1) << "a complete file is not rewritten";
}

TEST_F(SettingsTest, EmptyStringsLeaveTheirVariablesAndNulEndsAString) {
    Stored stored = completeSettings();
    // Set before the window loads, so that an empty stored "Default" can be seen to leave it
    // alone.
    defaultSaveDirectory = "/kept/";
    stored.strings["Default"] = "";
    // The s suffix keeps the bytes after the NUL; a plain literal would end there and the file
    // would never hold "tail". The load then takes only "/mask/".
    stored.strings["LoadDefault"] = "/mask/\0tail"s;
    // One byte long, so it passes as a value and replaces "txt", yet as text it ends at once and
    // leaves the extension empty.
    stored.strings["Extent"] = "\0"s;
    writeSettings(stored);
    MainWindow window(100);
    EXPECT_EQ(defaultSaveDirectory, "/kept/");
    EXPECT_EQ(defaultLoadMask, "/mask/");
    EXPECT_EQ(saveExtension, "") << "a stored NUL byte is not an empty value";
}

struct RepairCase {
    const char* name;
    // The key left out of the complete file, from either map.
    const char* missing;
    // What the repaired file holds for three keys the complete file stores
    // differently from the values in memory at start.
    long noBR;
    std::string saveDirectory;
    std::string extent;
    friend void PrintTo(const RepairCase& c, std::ostream* os) { *os << c.name; }
};

class SettingsRepair : public SettingsTest, public ::testing::WithParamInterface<RepairCase> {};

// A load that misses a key keeps what it took before that key, and the repair writes all keys from
// memory. Without "FontFace", NoBR, "/save/" and "asc" were already taken and survive, while
// AddUrl was not yet read, so its stored 1 becomes 0.
TEST_P(SettingsRepair, RewritesEveryKeyFromMemoryAndLoadsAgain) {
    const RepairCase& c = GetParam();
    Stored stored = completeSettings();
    // Erasing a key a map does not hold does nothing, so the one name serves both maps.
    stored.integers.erase(c.missing);
    stored.strings.erase(c.missing);
    writeSettings(stored);
    MessageBoxSpy boxes;
    MainWindow window(100);
    EXPECT_TRUE(boxes.boxes().empty()) << "the user notices nothing";
    EXPECT_EQ(storedInteger("NoBR"), c.noBR);
    EXPECT_EQ(storedString("Default"), c.saveDirectory);
    EXPECT_EQ(storedString("Extent"), c.extent);
    EXPECT_EQ(storedInteger("AddUrl"), 0);
    EXPECT_EQ(storedInteger("UseUnderscore"), 1);
    EXPECT_EQ(AddUrl, 0);
    EXPECT_EQ(UseUnderscore, 1);
    EXPECT_EQ(storedString("FontFace"), textFont.name().bytes());
    EXPECT_EQ(storedInteger("Xsize"), window.size().width()) << "the geometry is the frame's";
    EXPECT_EQ(storedInteger("Xpoint"), window.position().x());
}

// In the last case "Default" is still in the file as "/save/", but without its flag it does not
// take effect, so the rewrite stores the empty string from memory.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsRepair,
    ::testing::Values(
        RepairCase{"first_key_missing_nothing_takes_effect", "NoNL", 0, "", "txt"},
        RepairCase{"font_face_missing_keeps_what_came_before", "FontFace", 1, "/save/", "asc"},
        RepairCase{"save_dir_flag_missing_drops_the_held_directory", "UseSaveDir", 1, "", "txt"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, DamagedFileIsRepairedIntoASoundOne) {
    // Each content is overwritten by the repair and then replaced by the next round's bytes.
    for (const std::string& bytes : {"\xff\xff\xff\xff garbage"s, std::string(7, '\0'), "x"s}) {
        writeFileBytes(kFile, bytes);
        MessageBoxSpy boxes;
        { MainWindow window(100); }
        EXPECT_TRUE(boxes.boxes().empty());
        EXPECT_EQ(storedInteger("UseUnderscore"), 1);
        EXPECT_EQ(storedString("Extent"), "txt");
        // Globals carry over between rounds, and a repair writes what they hold, so each round
        // must begin from the start values.
        resetGlobals();
    }
}

// The complete settings after another application with two keys, whose
// first key's value length is then damaged.
std::string settingsAfterADamagedApplication() {
    {
        IProfile profile(kFile);
        profile.setDefaultApplicationName("OTHER");
        profile.addOrReplaceElementWithKey("a", IString("1"));
        profile.addOrReplaceElementWithKey("b", IString("xyz"));
    }
    writeSettings(completeSettings());
    std::string bytes = fileBytes(kFile);
    // The offset holds only while the file starts out fresh, with "OTHER" first and "a" as its
    // first key; other names or another order would move it.
    bytes[0x3e] = bytes[0x3f] = '\xff';  // "a": value length -1
    writeFileBytes(kFile, bytes);
    return bytes;
}

// The damage lies ahead of the program's own keys, so the load must get past it. Unchanged bytes
// and the absent ".damaged" copy show that neither a repair nor a rescue of the old file took
// place.
TEST_F(SettingsTest, DamageInAnotherApplicationNeedsNoRepair) {
    std::string damaged = settingsAfterADamagedApplication();
    MessageBoxSpy boxes;
    MainWindow window(100);
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(AddUrl, 1) << "all 18 keys were read, so nothing was repaired";
    EXPECT_EQ(UseUnderscore, 0);
    EXPECT_EQ(saveExtension, "asc");
    EXPECT_EQ(fileBytes(kFile), damaged) << "a load that needs no repair writes nothing";
    EXPECT_FALSE(fileExists("TAGRNS.INI.damaged"));
}

TEST_F(SettingsTest, DamageInOwnKeysRepairsOnlyWhatWasLost) {
    writeSettings(completeSettings());
    std::string bytes = fileBytes(kFile);
    // Removing a single byte is enough to lose the whole value: the key then counts as missing and
    // starts the repair.
    bytes.pop_back();  // the last value, of "LoadDefault", is cut
    writeFileBytes(kFile, bytes);
    MessageBoxSpy boxes;
    { MainWindow window(100); }
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_EQ(NoBR, 1) << "read before the lost key";
    EXPECT_EQ(defaultSaveDirectory, "/save/");
    EXPECT_EQ(AddUrl, 0) << "the repair";
    EXPECT_EQ(UseUnderscore, 1);
    EXPECT_EQ(storedInteger("NoBR"), 1);
    EXPECT_EQ(storedString("Default"), "/save/");
    EXPECT_EQ(storedString("LoadDefault"), "") << "rewritten from memory";
    // The copy holds the bytes as they were before the repair wrote over the file.
    EXPECT_EQ(fileBytes("TAGRNS.INI.damaged"), bytes);
}

TEST_F(SettingsTest, AFifoOrADeviceIsAFailedOpenNotAHang) {
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here, so a load
    // without a check of the file type would hang.
    ASSERT_EQ(::mkfifo(kFile, 0644), 0);
    MessageBoxSpy boxes;
    { MainWindow window(100); }
    ASSERT_EQ(boxes.boxes().size(), 1u) << "the repair's save fails once";
    EXPECT_EQ(boxes.boxes()[0].text.toStdString(),
              "PrfOpenProfile: TAGRNS.INI: not a regular file");
    ::unlink(kFile);
    // The FIFO must be unlinked first, since symlink fails on a name that exists. /dev/zero never
    // reaches an end, so reading it whole would not finish.
    ASSERT_EQ(::symlink("/dev/zero", kFile), 0);
    { MainWindow window(100); }
    // The spy covers both windows, so the count is one box for the FIFO and one for the device.
    EXPECT_EQ(boxes.boxes().size(), 2u);
}

TEST_F(SettingsTest, UnmendableFileRepairsOnceWithOneBoxAndGoesOn) {
    ASSERT_EQ(::mkdir(kFile, 0755), 0);  // present, but no profile can be read or written there
    // Differs from the start value 0, so a 1 afterwards shows that the failed load and save
    // changed nothing in memory.
    NoBR = 1;
    MessageBoxSpy boxes;
    MainWindow window(100);
    ASSERT_EQ(boxes.boxes().size(), 1u) << "one failed save, one box";
    EXPECT_EQ(boxes.boxes()[0].title.toStdString(), window.title.text().bytes())
        << "the box has the main window's title";
    EXPECT_EQ(NoBR, 1) << "the values in memory stay";
    EXPECT_EQ(AddUrl, 0);
}

// --- Saving ----------------------------------------------------------------------

TEST_F(SettingsTest, SaveWritesAllKeysAndTakesTheFramesGeometry) {
    // Opened before the globals are changed, since its constructor is what loads settings.
    MainWindow window(100);
    NoNL = 1;
    MixUrl = 1;
    defaultLoadMask = "/m/*.htm*";
    saveExtension = "";
    window.sizeTo(ISize(520, 300));
    // Lets Qt handle the resize before the save. The checks then compare with the size the window
    // really has, not with the 520 by 300 asked for.
    runEventsFor(50);
    EXPECT_EQ(window.saveSettings(), 1);
    ISize size = window.size();
    EXPECT_EQ(Xsize, size.width());
    EXPECT_EQ(Ysize, size.height());
    EXPECT_EQ(storedInteger("Xsize"), size.width());
    EXPECT_EQ(storedInteger("Ypoint"), window.position().y());
    EXPECT_EQ(storedInteger("NoNL"), 1);
    EXPECT_EQ(storedInteger("MixUrl"), 1);
    EXPECT_EQ(storedInteger("UseUnderscore"), 1);
    EXPECT_EQ(storedString("LoadDefault"), "/m/*.htm*");
    EXPECT_EQ(storedString("Extent"), "") << "written also when empty";
    EXPECT_EQ(storedString("Default"), "");
    EXPECT_EQ(storedString("FontFace"), textFont.name().bytes());
    EXPECT_EQ(storedInteger("FontSize"), static_cast<long>(textFont.pointSize()));
}

TEST_F(SettingsTest, SaveKeepsOtherApplicationsInTheFile) {
    {
        // The inner scope ends this profile before the window and its save use the same file.
        IProfile profile(kFile);
        profile.setDefaultApplicationName("OTHER");
        profile.addOrReplaceElementWithKey("Key", IString("kept"));
    }
    MainWindow window(100);
    EXPECT_EQ(window.saveSettings(), 1);
    IProfile profile(kFile);
    profile.setDefaultApplicationName("OTHER");
    EXPECT_EQ(profile.elementWithKey("Key"), "kept");
}

TEST_F(SettingsTest, FailedSaveShowsTheErrorAndAnswersZero) {
    MainWindow window(100);
    // Must follow the window's construction, which sets settingsFileName itself. The folder does
    // not exist, so the file cannot be created there.
    settingsFileName = "missing-folder/TAGRNS.INI";
    MessageBoxSpy boxes;
    EXPECT_EQ(window.saveSettings(), 0);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_NE(boxes.boxes()[0].text.toStdString().find("missing-folder"), std::string::npos);
    EXPECT_EQ(boxes.boxes()[0].icon, QMessageBox::Information);
}

TEST_F(SettingsTest, LoadThenSaveWritesTheLoadedFontBack) {
    writeSettings(completeSettings());
    MainWindow window(100);
    EXPECT_EQ(window.saveSettings(), 1);
    EXPECT_EQ(storedString("FontFace"), "Courier");
    EXPECT_EQ(storedInteger("FontSize"), 13);
}

TEST(IFontFaceName, LongerThan31CharactersIsCut) {
    std::string longName(40, 'F');
    IFont font(longName.c_str(), 10);
    EXPECT_EQ(font.name().bytes(), std::string(31, 'F'));
    EXPECT_EQ(IFont("Short", 10).name(), "Short");
}

}  // namespace

namespace {

// A value that is empty or zero is still present, unlike a missing key, so it must not set off a
// repair. AddUrl staying 1 and Xpoint staying 40 in the file show that nothing was rewritten from
// memory or from the frame.
TEST_F(SettingsTest, EmptyFontFaceOrSizeZeroLoadsWithoutARepair) {
    for (auto [face, size] : {std::pair<std::string, long>{"", 12}, {"Courier", 0}}) {
        Stored stored = completeSettings();
        stored.strings["FontFace"] = face;
        stored.integers["FontSize"] = size;
        writeSettings(stored);
        {
            MainWindow window(100);
            EXPECT_EQ(AddUrl, 1) << "no repair for face '" << face << "' size " << size;
        }
        EXPECT_EQ(storedInteger("AddUrl"), 1);
        EXPECT_EQ(storedInteger("Xpoint"), 40);
        // Without this the second round would begin with AddUrl already 1 and would pass even if
        // nothing were loaded.
        resetGlobals();
    }
}

TEST_F(SettingsTest, RepairAtStartKeepsTheProposedFrameGeometry) {
    Stored stored = completeSettings();
    // With the first key gone none of the stored geometry takes effect, so the repair stores the
    // frame's own numbers over 640 by 410.
    stored.integers.erase("NoNL");
    writeSettings(stored);
    MainWindow window(100);
    // A new frame is proposed at three fifths of the desktop, centred.
    QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    // Multiplied before dividing, in whole numbers: a desktop 1000 wide gives 600, and the left
    // edge below is then (1000 - 600) / 2 = 200 from the desktop's own.
    long width = desktop.width() * 3 / 5;
    long height = desktop.height() * 3 / 5;
    EXPECT_EQ(storedInteger("Xsize"), width);
    EXPECT_EQ(storedInteger("Ysize"), height);
    EXPECT_EQ(storedInteger("Xpoint"), desktop.x() + (desktop.width() - width) / 2);
    EXPECT_EQ(window.size().width(), width) << "the frame stays as proposed";
}

}  // namespace
