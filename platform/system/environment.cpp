/*
 * Looks a variable up with getenv and passes its text on uncopied; a missing name leaves value
 * untouched.
 */
#include "platform/system/environment.h"

#include <cstdlib>

namespace {
constexpr unsigned long kErrorEnvironmentVariableNotFound = 203;
}

unsigned long DosScanEnv(const char* name, const char** value) {
    const char* found = std::getenv(name);
    if (!found) return kErrorEnvironmentVariableNotFound;
    *value = found;
    return 0;
}
