/*
 * Checks printing, child processes and environment lookup by running small shell scripts and
 * looking at what they leave behind. The printer tests swap PATH for a directory that holds a fake
 * spooler or nothing, then check the answer and the bytes received. The spawn tests read a child's
 * report from a pipe or a marker file and collect its exit status, while detached programs are
 * followed through files alone. PATH is shared by the whole process, so each test that changes it
 * puts it back.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <string>

#include "platform/system/child_process.h"
#include "platform/system/environment.h"
#include "platform/system/printer.h"
#include "tests/support/temp_dir.h"

namespace {

// Puts a stand-in spooler named name first on PATH for one test.
class FakeSpooler {
  public:
    // PATH is set to this one directory, so an lp or lpr installed on the machine is not found.
    // For the same reason the script bodies must name other programs by full path, such as
    // /bin/cat.
    FakeSpooler(const char* name, const char* body) {
        std::string script = dir_.path() + "/" + name;
        writeFileBytes(script, std::string("#!/bin/sh\n") + body + "\n");
        ::chmod(script.c_str(), 0755);
        const char* path = std::getenv("PATH");
        previous_ = path ? path : "";
        ::setenv("PATH", dir_.path().c_str(), 1);
    }
    // The body runs before the members are destroyed, so PATH stops naming the directory before it
    // is deleted.
    ~FakeSpooler() { ::setenv("PATH", previous_.c_str(), 1); }

    std::string received() const { return fileBytes(dir_.path() + "/received"); }
    const std::string& folder() const { return dir_.path(); }

  private:
    TempDirectory dir_;
    std::string previous_;
};

TEST(Printer, HandsTheTextToLp) {
    FakeSpooler lp("lp", "exec /bin/cat > \"${0%/*}/received\"");
    EXPECT_TRUE(printPlainText("line one\r\nline two\r\n"));
    EXPECT_EQ(lp.received(), "line one\r\nline two\r\n");
}

TEST(Printer, FallsBackToLpr) {
    FakeSpooler lpr("lpr", "exec /bin/cat > \"${0%/*}/received\"");
    EXPECT_TRUE(printPlainText("text"));
    EXPECT_EQ(lpr.received(), "text");
}

TEST(Printer, AFailingSpoolerIsAFailure) {
    // The script reads all its input before it fails, so the exit status is the only sign of
    // trouble.
    FakeSpooler lp("lp", "/bin/cat > /dev/null; exit 1");
    EXPECT_FALSE(printPlainText("text"));
}

TEST(Printer, ASpoolerThatReadsNothingIsAFailureAndNoSignal) {
    FakeSpooler lp("lp", "exit 0");
    // 4 MiB is far beyond the 65536 bytes a Linux pipe holds by default, so the text cannot simply
    // sit in a pipe unread. A write to a pipe without a reader raises SIGPIPE, which would end the
    // whole test program if left at its default action.
    EXPECT_FALSE(printPlainText(std::string(4 * 1024 * 1024, 'x')));
}

TEST(Printer, NoSpoolerIsAFailure) {
    TempDirectory empty;
    const char* path = std::getenv("PATH");
    std::string previous = path ? path : "";
    ::setenv("PATH", empty.path().c_str(), 1);
    EXPECT_FALSE(printPlainText("text"));
    ::setenv("PATH", previous.c_str(), 1);
}

// The exit status of child, or -1 when it did not exit normally.
int exitStatus(pid_t child) {
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// Everything written to fd until its other end is closed.
std::string readToEnd(int fd) {
    // read answers 0 only once every copy of the write end is closed, so a caller must close its
    // own copy first or wait here forever. A read error also ends the loop, with the bytes got so
    // far.
    std::string bytes;
    char chunk[256];
    ssize_t got;
    while ((got = ::read(fd, chunk, sizeof chunk)) > 0) bytes.append(chunk, got);
    return bytes;
}

TEST(Spawn, SetsUpTheStandardStreamsAndTheExtraDescriptor) {
    struct Case {
        bool withInput;
        const char* script;  // reports on descriptor 3
        const char* reported;
    };
    const Case cases[] = {
        {true, "read line; echo \"$line\" >&3", "from the parent\n"},
        {false, "echo \"$(readlink /proc/$$/fd/0 /proc/$$/fd/1 /proc/$$/fd/2)\" >&3",
         "/dev/null\n/dev/null\n/dev/null\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        int input[2], extra[2];
        // O_CLOEXEC closes these descriptors when the shell starts, so a report can reach the pipe
        // only through the descriptor 3 that spawn sets up.
        ASSERT_EQ(::pipe2(input, O_CLOEXEC), 0);
        ASSERT_EQ(::pipe2(extra, O_CLOEXEC), 0);
        // -1 stands for no input given; the second case expects all three standard streams on
        // /dev/null then.
        SpawnSetup setup{.input = c.withInput ? input[0] : -1, .extra = extra[1]};
        pid_t child = spawn({"/bin/sh", "-c", c.script}, setup);
        ASSERT_GT(child, 0);
        ::close(input[0]);
        ::close(extra[1]);
        // The caller's end of its input pipe stays open and its own.
        if (c.withInput) {
            EXPECT_EQ(::write(input[1], "from the parent\n", 16), 16);
        }
        ::close(input[1]);
        EXPECT_EQ(readToEnd(extra[0]), c.reported);
        ::close(extra[0]);
        EXPECT_EQ(exitStatus(child), 0);
    }
}

TEST(Spawn, LooksForANameWithoutASlashOnPath) {
    TempDirectory dir;
    // The script writes its marker beside itself, which is also the current directory, so the
    // relative name below finds it.
    writeFileBytes("probe", "#!/bin/sh\necho ran > \"${0%/*}/marker\"\n");
    ::chmod("probe", 0755);
    const char* path = std::getenv("PATH");
    std::string previous = path ? path : "";
    ::setenv("PATH", ("/nowhere:" + dir.path()).c_str(), 1);
    pid_t child = spawn({"probe"});
    // Both calls come before PATH is restored, and the checks after it: a failed ASSERT_GT leaves
    // the test at once and would otherwise leave PATH changed for later tests. The leading
    // /nowhere makes the search go past a directory without the program.
    pid_t missing = spawn({"no-such-program"});
    ::setenv("PATH", previous.c_str(), 1);
    ASSERT_GT(child, 0);
    EXPECT_EQ(exitStatus(child), 0);
    EXPECT_EQ(fileBytes("marker"), "ran\n");
    // A program that is not found must show in spawn's own answer, not as a child that starts and
    // then exits with an error.
    EXPECT_EQ(missing, -1);
    EXPECT_EQ(spawn({}), -1);
}

TEST(StartDetached, RunsTheProgramInItsOwnSession) {
    TempDirectory dir;
    ASSERT_TRUE(startDetached({"/bin/sh", "-c", "ps -o sid= -p $$ > sid; echo done > marker"}));
    // There is no pid to wait for, so the marker is polled for up to 200 times 10 ms, about two
    // seconds. The script writes sid before marker, so sid is complete once "done" is there.
    for (int i = 0; i < 200 && fileBytes("marker") != "done\n"; ++i) ::usleep(10000);
    EXPECT_EQ(fileBytes("marker"), "done\n");
    EXPECT_NE(std::stol(fileBytes("sid")), static_cast<long>(::getsid(0)));
}

TEST(StartDetached, AProgramThatCannotRunIsAFailure) {
    EXPECT_FALSE(startDetached({"/no/such/program"}));
}

TEST(DosScanEnv, FindsOnlyVariablesThatExist) {
    ::setenv("TAGRINSE_TEST_VARIABLE", "D:\\CFG\\;;", 1);
    const char* value = nullptr;
    EXPECT_EQ(DosScanEnv("TAGRINSE_TEST_VARIABLE", &value), 0u);
    EXPECT_STREQ(value, "D:\\CFG\\;;");
    ::setenv("TAGRINSE_TEST_VARIABLE", "", 1);
    // A variable set to nothing still exists: the answer stays 0 with an empty value, and only
    // unsetting it gives an error.
    EXPECT_EQ(DosScanEnv("TAGRINSE_TEST_VARIABLE", &value), 0u);
    EXPECT_STREQ(value, "");
    ::unsetenv("TAGRINSE_TEST_VARIABLE");
    EXPECT_NE(DosScanEnv("TAGRINSE_TEST_VARIABLE", &value), 0u);
}

}  // namespace
