// The paths that end the process, and those that need another user or a
// limit, each run by app_job_child in a process of its own: its exit code,
// what it reported and the files it left.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

extern char** environ;

namespace {

struct Ended {
    int exitCode = -1;  // -1: ended by a signal or not started
    std::string output;
};

// Runs the child with scenario in the current directory; asNobody runs it as
// the user nobody when this process may change users.
Ended runScenario(const char* scenario, bool asNobody) {
    // A scenario that hangs ends with the code 124.
    std::vector<const char*> argv = {"/usr/bin/timeout", "60"};
    if (asNobody && ::geteuid() == 0) {
        argv.insert(argv.end(),
                    {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    }
    argv.push_back(APP_JOB_CHILD);
    argv.push_back(scenario);
    argv.push_back(nullptr);
    int out[2];
    if (::pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid;
    int failed =
        posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char**>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    Ended ended;
    char buffer[4096];
    for (long got; (got = ::read(out[0], buffer, sizeof buffer)) > 0;)
        ended.output.append(buffer, got);
    ::close(out[0]);
    if (failed != 0) return {};
    int status = 0;
    if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        ended.exitCode = WEXITSTATUS(status);
    return ended;
}

// Every file and folder under the current directory, relative, sorted.
std::vector<std::string> filesLeft() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(".")) {
        names.push_back(entry.path().lexically_relative(".").string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

const char kAllUnlocked[] = "1000:1 1010:1 1020:1 1001:1 1004:1 1005:1 1006:1 1007:1 1008:1";
const std::string kConversionBoxes =
    std::string(
        "box  An exception occurred, exit Tagrinse and email URL info to "
        "bugs@tagrinse.example|importFromFile __tmp2__: Permission denied|main\n") +
    "convertOk 1, " + kAllUnlocked + "\n" +
    "box Exception Caught|Uknown error - program will abort|desktop\n";
const std::string kVersion = " Tagrinse version 1.15 - HTML Code Scourex";
const std::string kQuestion = "box " + kVersion + "| File exists - overwrite ?|main\n";
const std::string kWriteError = "box " + kVersion + "| File creation or File write error.|main\n";

struct Case {
    const char* scenario;
    bool asNobody;
    int exitCode;
    std::string output;
    std::vector<std::string> files;
    std::vector<std::pair<std::string, std::string>> contents;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.scenario;
}

// The About box that starts Qt's threads, then the refused thread's box;
// the command is taken and leaves the menus unlocked.
const std::string kThreadRefused =
    "box " + kVersion +
    "|\nTagrinse|main\n"
    "box Tagrinse : IResourceExhausted:11|IThread: Resource temporarily unavailable|main\n"
    "answered 1, " +
    std::string(kAllUnlocked) + "\nreturned\n";

const Case kCases[] = {
    {"exit-removes-the-work-file", false, 0, "", {}, {}},
    {"exit-leaves-a-work-file-another-copy-holds",
     false,
     0,
     "",
     {"__tmp2__"},
     {{"__tmp2__", "another copy's text\r\n"}}},
    {"exit-while-converting", false, 0, "", {"page.html"}, {}},
    {"close-while-converting", false, 0, "", {"page.html"}, {}},
    {"close-after-the-job", false, 3, "returned\n", {"page.html"}, {}},
    // The work file stays and no auto-save file is written.
    {"abort-at-the-next-command", true, 0, kConversionBoxes, {"__tmp2__", "page.html"}, {}},
    {"abort-after-starting-a-conversion", true, 0, kConversionBoxes, {"__tmp2__", "page.html"}, {}},
    {"abort-before-exit", true, 0, kConversionBoxes, {"__tmp2__", "page.html"}, {}},
    {"thread-refused", true, 4, kThreadRefused, {"page.html"}, {}},
    // Save - No Prompt took the menu lock before it found no thread.
    {"save-thread-refused", true, 4, kThreadRefused, {"page.html"}, {}},
    {"unreadable-source",
     true,
     5,
     "title page.html -  Unable to open file, " + std::string(kAllUnlocked) + "\nreturned\n",
     {"page.html"},
     {}},
    {"save-over-a-read-only-file",
     true,
     5,
     kWriteError + "saved out.txt, " + kAllUnlocked + "\nreturned\n",
     {"out.txt"},
     {{"out.txt", "old"}}},
    {"save-in-a-read-only-directory",
     true,
     5,
     kQuestion + "saved folder/out.txt, " + kAllUnlocked + "\n" + kWriteError +
         "saved folder/new.txt, " + kAllUnlocked + "\nreturned\n",
     {"folder", "folder/out.txt"},
     {{"folder/out.txt", "new\x1a"}}},
    // A failed replacement leaves the old file whole; a new file that could
    // not be written whole is not left cut.
    {"save-on-a-full-disk",
     false,
     5,
     kQuestion + kWriteError + "saved out.txt, " + kAllUnlocked + "\n" + kWriteError +
         "saved new.txt, " + kAllUnlocked + "\nreturned\n",
     {"out.txt"},
     {{"out.txt", "old text"}}},
};

class ProcessEnd : public ::testing::TestWithParam<Case> {};

TEST_P(ProcessEnd, EndsWithItsCodeReportsAndLeavesItsFiles) {
    const Case& c = GetParam();
    TempDirectory dir;
    Ended ended = runScenario(c.scenario, c.asNobody);
    ::chmod("folder", 0755);
    EXPECT_EQ(ended.exitCode, c.exitCode);
    EXPECT_EQ(ended.output, c.output);
    EXPECT_EQ(filesLeft(), c.files);
    for (const auto& [name, bytes] : c.contents) EXPECT_EQ(fileBytes(name), bytes) << name;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, ProcessEnd, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.scenario;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
