#pragma once
// A fresh temporary directory that is the current directory for one test and
// is removed with everything in it afterwards.

#include <string>

class TempDirectory {
  public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::string& path() const { return path_; }

  private:
    std::string path_;
    std::string previous_;
};

// The whole content of a disk file, or "<missing>" when it cannot be read.
std::string fileBytes(const std::string& path);

// Creates or replaces path with bytes.
void writeFileBytes(const std::string& path, const std::string& bytes);

bool fileExists(const std::string& path);

// Runs body in a child process whose user and group are "nobody" (65534), so
// permission bits apply even when the tests run as root. Answers the child's
// exit status, or -1 when it could not run.
int runAsNobody(int (*body)(void*), void* argument);
