#include "file_system.h"

#include <unistd.h>

namespace rt {

int remove(const char* path) { return ::unlink(path); }

int access(const char* path, int mode) { return ::access(path, mode); }

}  // namespace rt
