#pragma once
// Runs one conversion stage over bytes held in memory files and answers what
// it wrote, so a stage's cases read as (input, expected output) rows.

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include <ostream>

namespace rt {
class Stream;
}

// Writes input to a fresh memory file, opens it with inputMode and a fresh
// output file with outputMode (both " type=memory"), runs stage, closes
// whatever the stage left open, and answers the output's bytes.
std::string runStage(const std::string& input,
                     const std::function<void(rt::Stream* in, rt::Stream* out)>& stage,
                     const char* inputMode = "rb", const char* outputMode = "wb");

// A fresh name for a memory file, unique in the process.
std::string freshMemoryName(const char* stem);

// The bytes of a memory file, or "<missing>".
std::string memoryFileBytes(const std::string& name);

// Creates or replaces the memory file name with bytes.
void writeMemoryFile(const std::string& name, const std::string& bytes);

// Helpers to write byte strings with NULs and high bytes in test tables.
inline std::string bytes(const char* text, size_t length) {
    return std::string(text, length);
}

// One row of a stage's table: a name for the test, the input, the output.
struct StageCase {
    const char* name;
    friend void PrintTo(const StageCase& c, std::ostream* os) { *os << c.name; }
    std::string input;
    std::string expected;
};

inline std::string stageCaseName(const ::testing::TestParamInfo<StageCase>& info) {
    return info.param.name;
}
