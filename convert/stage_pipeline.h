#pragma once
// The conversion's stages as a pipeline: each stage runs on its own thread
// and reads the file of the stage before it while that file grows, so the
// chain takes about as long as its slowest stage. Every stage file is still
// written whole and kept.

#include <array>
#include <exception>
#include <memory>
#include <vector>

#include "convert/work_buffer.h"

class MappedFile;

namespace rt {
class Stream;
}

// One stage of the chain with the streams the driver opened for it, run on
// its own thread: it reads the previous stage's file while that grows. It
// owns its streams and its own work buffer; whatever way it ends, it closes
// every stream it still holds, so the stage after it sees the end.
struct StageJob {
    using Operation = void (*)(StageJob&);

    // Takes the streams; its reads of input and links follow their writers.
    StageJob(Operation op, rt::Stream* in, rt::Stream* out, rt::Stream* list = nullptr);
    StageJob(const StageJob&) = delete;
    StageJob& operator=(const StageJob&) = delete;
    ~StageJob() { closeAll(); }

    // Runs the operation; keeps what it throws in error. Then closes every
    // stream still held.
    void run();
    void closeAll();

    // Closes the stream in slot, if any, and empties the slot.
    static void close(rt::Stream*& slot);

    // Flushes the output, then closes the input and the output.
    void finishStage();

    // Lets the operation read links, a reader of a stream still being
    // written, as it grows.
    void followLinks(rt::Stream* list);

    unsigned char* buffer() { return tagBuffer.data(); }
    char* lineBuffer() { return reinterpret_cast<char*>(tagBuffer.data()); }

    Operation operation;
    rt::Stream* input;
    rt::Stream* output;
    rt::Stream* links;
    int codePage = 0;
    bool reachedEnd = false;  // the last stage: every open of the chain succeeded
    // The errno of a file the operation could not read or write whole, as
    // it notes them (0: none).
    int readError = 0;
    int writeError = 0;
    // The source, when the first stage mapped it: see replaceNulBytes.
    std::shared_ptr<const MappedFile> mappedSource;
    std::exception_ptr error;
    std::array<unsigned char, kTagBufferSize> tagBuffer;
};

using StageJobs = std::vector<std::unique_ptr<StageJob>>;

// Runs every job, each stage on its own thread and the last on this one,
// and waits for them all; then carries the first stage's exception, in the
// chain's order, over to this thread. A stage whose thread cannot start runs
// here, in its turn.
void runStageJobs(StageJobs& jobs);
