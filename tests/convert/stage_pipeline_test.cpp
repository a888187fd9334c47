#include "convert/stage_pipeline.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/runtime/stream.h"
#include "tests/convert/stage_harness.h"

namespace {

// Copies the input to the output byte by byte, then ends the stage.
void copyStage(StageJob& job) {
    for (int c = rt::fgetc(job.input); !rt::feof(job.input); c = rt::fgetc(job.input)) {
        rt::fputc(c, job.output);
    }
    job.finishStage();
}

// Writes 300 KiB, more than one publication, then fails.
void failingStage(StageJob& job) {
    std::string part(300 * 1024, 'p');
    rt::write(part.data(), part.size(), job.output);
    throw std::runtime_error("stage failed");
}

void otherFailingStage(StageJob&) {
    throw std::logic_error("later stage failed");
}

struct Chain {
    std::string names[4] = {freshMemoryName("chain-a"), freshMemoryName("chain-b"),
                            freshMemoryName("chain-c"), freshMemoryName("chain-d")};

    rt::Stream* open(int file, const char* mode) {
        return rt::fopen(names[file].c_str(), (std::string(mode) + " type=memory").c_str());
    }

    // Jobs from file 0 through the operations into files 1, 2, ...; every
    // writer is opened before its reader, as the driver does.
    StageJobs jobs(std::initializer_list<StageJob::Operation> operations) {
        StageJobs made;
        int file = 0;
        for (StageJob::Operation operation : operations) {
            rt::Stream* output = open(file + 1, "wb");
            rt::Stream* input = open(file, "rb");
            made.push_back(std::make_unique<StageJob>(operation, input, output));
            ++file;
        }
        return made;
    }

    // Every stream is closed: each file can be opened for writing again.
    bool allClosed() {
        for (const std::string& name : names) {
            rt::Stream* writer = rt::fopen(name.c_str(), "wb type=memory");
            if (!writer) return false;
            rt::fclose(writer);
        }
        return true;
    }
};

TEST(StagePipeline, EveryStageReadsTheWholeFileOfTheStageBefore) {
    Chain chain;
    std::string text;
    for (int i = 0; i < 700 * 1024; ++i) text.push_back(static_cast<char>('a' + i % 23));
    writeMemoryFile(chain.names[0], text);
    StageJobs jobs = chain.jobs({copyStage, copyStage, copyStage});
    runStageJobs(jobs);
    for (int file = 1; file <= 3; ++file) EXPECT_TRUE(memoryFileBytes(chain.names[file]) == text);
}

TEST(StagePipeline, AStageExceptionReachesTheCallerAndTheLaterStagesEnd) {
    Chain chain;
    writeMemoryFile(chain.names[0], "input");
    StageJobs jobs = chain.jobs({failingStage, copyStage, copyStage});
    EXPECT_THROW(runStageJobs(jobs), std::runtime_error);
    // What the failing stage wrote before it failed reached the stages after
    // it, and every stream was closed.
    EXPECT_EQ(memoryFileBytes(chain.names[3]).size(), 300u * 1024);
    EXPECT_TRUE(chain.allClosed());
}

TEST(StagePipeline, TheEarliestFailingStageInTheChainDecides) {
    Chain chain;
    writeMemoryFile(chain.names[0], "input");
    StageJobs jobs = chain.jobs({copyStage, failingStage, otherFailingStage});
    EXPECT_THROW(runStageJobs(jobs), std::runtime_error);
    EXPECT_TRUE(chain.allClosed());
}

}  // namespace
