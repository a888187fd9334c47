#pragma once
// Helpers for the tests of file writing, beside tests/support/temp_dir.h: the
// names a directory holds, a step run without root's privileges that answers
// a text, and a limit on file sizes that makes writes fail as on a full disk.

#include <sys/resource.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The names in the current directory, sorted.
std::vector<std::string> directoryEntries();

// Runs body as user and group "nobody" (see runAsNobody) and answers what it
// answered (at most 64 KiB, a pipe's buffer), or nullopt when the child could
// not drop its privileges.
std::optional<std::string> answerAsNobody(const std::function<std::string()>& body);

// While it lives, no file of this process may grow beyond limit bytes: a
// write past it fails with EFBIG instead of raising SIGXFSZ.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t limit);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    struct rlimit previous_ {};
    void (*previousHandler_)(int) = nullptr;
};
