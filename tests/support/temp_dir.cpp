/*
 * Moves a test into its own scratch directory, and offers file helpers whose relative names land
 * there, as well as a forked call without root's rights. The working directory belongs to the
 * whole process, so overlapping TempDirectory objects must end in the reverse order of their
 * making, each going back to the place the one before had set.
 */
#include "tests/support/temp_dir.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

TempDirectory::TempDirectory() {
    char pattern[] = "/tmp/tagrinse-test-XXXXXX";
    char* made = ::mkdtemp(pattern);
    if (!made) std::abort();
    path_ = made;
    ::chmod(made, 0777);  // so a child running as nobody may work here
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
}

TempDirectory::~TempDirectory() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    // The owner's rights are added back in case a test took them away; without them remove_all
    // could not list or empty the directory.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool fileExists(const std::string& path) {
    struct stat info {};
    // lstat does not follow links, so a dangling symbolic link counts as existing.
    return ::lstat(path.c_str(), &info) == 0;
}

int runAsNobody(int (*body)(void*), void* argument) {
    pid_t child = ::fork();
    if (child < 0) return -1;
    // Groups go before the user, since a process that has given up root may no longer change them.
    // _exit keeps the child from running the parent's exit handlers; 126 means the rights could
    // not be dropped.
    if (child == 0) {
        if (::getuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(126);
        }
        ::_exit(body(argument));
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}
