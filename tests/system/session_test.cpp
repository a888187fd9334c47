/*
 * Starts shell scripts through DosStartSession and judges the call by the record each script
 * leaves in the file "ran". The fixture puts every test in a fresh directory whose bin folder
 * comes last on PATH, so a script can be placed here, on PATH, in both or in neither. Tests wait
 * for the shell before reading the record, because the script writes it in several steps.
 */
#include "platform/system/session.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

// The record of the interpreter running script, as the program fills it.
STARTDATA interpreterRecord(const char* inputs = "/C tgr_cmd.cmd") {
    // The default inputs are a form the tests expect to be accepted: /C followed by a script name.
    // The refusal test starts from this record and changes one thing at a time.
    STARTDATA start;
    start.PgmTitle = "Test Program";
    start.PgmName = "CMD.EXE";
    start.PgmInputs = inputs;
    return start;
}

// Writes a script that records in the file "ran" where it is, what it was
// given and how it runs.
void writeRecorder(const std::string& path, const char* mark) {
    // The file gets no #! line and no execute permission, so it has to be handed to a shell. $$
    // stays the main shell's pid even inside $(...), so the links read are the script's own
    // streams and not the substitution's pipe. mark comes first to tell which copy ran, and tr
    // strips the padding ps puts before the session id.
    writeFileBytes(path,
                   std::string("streams=$(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2)\n"
                               "echo ") +
                       mark +
                       " \"$0\" \"$@\" \"$(pwd)\" \"$SESSION_TEST_VALUE\" >ran\n"
                       "echo \"$streams\" >>ran\n"
                       "ps -o sid= -p $$ | tr -d ' ' >>ran\n");
}

// Waits for the session's shell; answers its exit status.
int shellStatus(pid_t pid) {
    int status = 0;
    // A shell ended by a signal answers -1, which the callers' comparisons with 0 count as a
    // failure.
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

class SessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        previousPath_ = path ? path : "";
        ::mkdir("bin", 0755);
        ::setenv("PATH", ("/usr/bin:/bin:" + dir.path() + "/bin").c_str(), 1);
        ::setenv("SESSION_TEST_VALUE", "inherited", 1);
    }
    void TearDown() override {
        ::setenv("PATH", previousPath_.c_str(), 1);
        ::unsetenv("SESSION_TEST_VALUE");
    }

    // Built before SetUp runs and destroyed after TearDown, so the relative mkdir of bin lands
    // inside it.
    TempDirectory dir;

  private:
    std::string previousPath_;
};

TEST_F(SessionTest, TheScriptRunsDetachedHereWithTheEnvironment) {
    writeRecorder("tgr_cmd.cmd", "here");
    STARTDATA start = interpreterRecord("/C tgr_cmd.cmd first second");
    unsigned long session = 0;
    pid_t process = 0;
    ASSERT_EQ(DosStartSession(&start, &session, &process), 0u);
    ASSERT_GT(process, 0);
    EXPECT_EQ(session, static_cast<unsigned long>(process));
    EXPECT_EQ(shellStatus(process), 0);
    // The last line is the session id as the script saw it. It equals the shell's pid only when
    // the shell leads a session of its own; had it stayed in the test's session, another number
    // would stand there.
    EXPECT_EQ(fileBytes("ran"), "here ./tgr_cmd.cmd first second " + dir.path() +
                                    " inherited\n/dev/null\n/dev/null\n/dev/null\n" +
                                    std::to_string(process) + "\n");
}

struct PlaceCase {
    // Also becomes the end of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    bool here, onPath;
    std::string ran;  // the first word of the record
};

class ScriptPlace : public SessionTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(ScriptPlace, TheCurrentDirectoryComesBeforePath) {
    if (GetParam().here) writeRecorder("tgr_cmd.cmd", "here");
    if (GetParam().onPath) writeRecorder("bin/tgr_cmd.cmd", "path");
    STARTDATA start = interpreterRecord();
    pid_t process = 0;
    unsigned long session = 0;
    ASSERT_EQ(DosStartSession(&start, &session, &process), 0u) << "the shell starts in any case";
    int status = shellStatus(process);
    std::string ran = fileBytes("ran");
    // With no record, fileBytes gives "<missing>", which has no space: find answers npos and
    // substr keeps the whole word, matching the "nowhere" case. A record such as "path /..." is
    // cut to "path".
    EXPECT_EQ(ran.substr(0, ran.find(' ')), GetParam().ran);
    // With the script in neither place the call still succeeds, so only the shell's non-zero exit
    // status tells of the failure.
    EXPECT_EQ(status == 0, GetParam().here || GetParam().onPath);
}

INSTANTIATE_TEST_SUITE_P(Places, ScriptPlace,
                         ::testing::Values(PlaceCase{"here", true, false, "here"},
                                           PlaceCase{"on_path", false, true, "path"},
                                           PlaceCase{"both", true, true, "here"},
                                           PlaceCase{"nowhere", false, false, "<missing>"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SessionTest, RecordsThisSystemCannotHonourAreRefused) {
    struct Case {
        const char* name;
        STARTDATA start;
        unsigned long error;
    } cases[] = {
        {"another program", interpreterRecord(), ERROR_FILE_NOT_FOUND},
        {"no /C", interpreterRecord("tgr_cmd.cmd"), ERROR_INVALID_PARAMETER},
        {"no script", interpreterRecord("/C"), ERROR_INVALID_PARAMETER},
        {"a termination queue", interpreterRecord(), ERROR_INVALID_PARAMETER},
        {"an environment", interpreterRecord(), ERROR_INVALID_PARAMETER},
    };
    cases[0].start.PgmName = "E.EXE";
    cases[3].start.TermQ = "\\QUEUES\\END";
    cases[4].start.Environment = "A=1";
    // A usable script is in place, so a refusal has to come from the record itself and not from a
    // missing file.
    writeRecorder("tgr_cmd.cmd", "here");
    for (Case& each : cases) {
        pid_t process = 0;
        unsigned long session = 0;
        EXPECT_EQ(DosStartSession(&each.start, &session, &process), each.error) << each.name;
        // process starts at 0 for each case, so 0 here means the refused call stored no pid.
        EXPECT_EQ(process, 0) << each.name;
    }
    EXPECT_EQ(DosStartSession(nullptr, nullptr, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(fileExists("ran"));
}

}  // namespace
