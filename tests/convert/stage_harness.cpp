/*
 * Feeds strings through the runtime's memory files, so that a stage written for streams can be run
 * on plain bytes and its output read back as a string.
 */
#include "tests/convert/stage_harness.h"

#include "platform/runtime/memory_file.h"
#include "platform/runtime/stream.h"

// One counter serves every stem, so the names differ even when the stem is the same: "stage-in#1",
// then "stage-in#2".
std::string freshMemoryName(const char* stem) {
    static int counter = 0;
    return std::string(stem) + "#" + std::to_string(++counter);
}

std::string memoryFileBytes(const std::string& name) {
    std::string bytes;
    return rt::memoryFileContents(name.c_str(), bytes) ? bytes : "<missing>";
}

void writeMemoryFile(const std::string& name, const std::string& bytes) {
    rt::Stream* out = rt::fopen(name.c_str(), "wb type=memory");
    rt::write(bytes.data(), bytes.size(), out);
    rt::fclose(out);
}

std::string runStage(const std::string& input,
                     const std::function<void(rt::Stream* in, rt::Stream* out)>& stage,
                     const char* inputMode, const char* outputMode) {
    std::string inName = freshMemoryName("stage-in");
    std::string outName = freshMemoryName("stage-out");
    writeMemoryFile(inName, input);
    rt::Stream* in = rt::fopen(inName.c_str(), (std::string(inputMode) + " type=memory").c_str());
    rt::Stream* out =
        rt::fopen(outName.c_str(), (std::string(outputMode) + " type=memory").c_str());
    stage(in, out);
    // The output is read back only after its writer is closed, so the answer is the finished file.
    rt::fclose(in);
    rt::fclose(out);
    return memoryFileBytes(outName);
}
