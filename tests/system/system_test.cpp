#include <gtest/gtest.h>

#include <sys/stat.h>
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
    FakeSpooler(const char* name, const char* body) {
        std::string script = dir_.path() + "/" + name;
        writeFileBytes(script, std::string("#!/bin/sh\n") + body + "\n");
        ::chmod(script.c_str(), 0755);
        const char* path = std::getenv("PATH");
        previous_ = path ? path : "";
        ::setenv("PATH", dir_.path().c_str(), 1);
    }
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
    FakeSpooler lp("lp", "/bin/cat > /dev/null; exit 1");
    EXPECT_FALSE(printPlainText("text"));
}

TEST(Printer, ASpoolerThatReadsNothingIsAFailureAndNoSignal) {
    FakeSpooler lp("lp", "exit 0");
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

TEST(StartDetached, RunsTheProgramInItsOwnSession) {
    TempDirectory dir;
    ASSERT_TRUE(startDetached({"/bin/sh", "-c", "ps -o sid= -p $$ > sid; echo done > marker"}));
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
    EXPECT_EQ(DosScanEnv("TAGRINSE_TEST_VARIABLE", &value), 0u);
    EXPECT_STREQ(value, "");
    ::unsetenv("TAGRINSE_TEST_VARIABLE");
    EXPECT_NE(DosScanEnv("TAGRINSE_TEST_VARIABLE", &value), 0u);
}

}  // namespace
