/*
 * Runs a chain's stages side by side; each job closes its streams when its operation ends, even by
 * an exception, so the stage reading its output can reach the end.
 */
#include "convert/stage_pipeline.h"

#include <thread>

#include "platform/runtime/memory_file.h"
#include "platform/runtime/stream.h"

StageJob::StageJob(Operation op, rt::Stream* in, rt::Stream* out, rt::Stream* list)
    : operation(op), input(in), output(out), links(list) {
    rt::followWriter(input);
    rt::followWriter(links);
}

void StageJob::run() {
    try {
        operation(*this);
    } catch (...) {
        // An exception leaving a thread's function would terminate the process.
        error = std::current_exception();
    }
    closeAll();
}

void StageJob::closeAll() {
    close(input);
    close(output);
    close(links);
}

void StageJob::close(rt::Stream*& slot) {
    if (slot) rt::fclose(slot);
    slot = nullptr;
}

void StageJob::finishStage() {
    rt::fflush(output);
    close(input);
    close(output);
}

void StageJob::followLinks(rt::Stream* list) {
    links = list;
    rt::followWriter(links);
}

void runStageJobs(StageJobs& jobs) {
    std::vector<std::thread> threads;
    threads.reserve(jobs.size());
    for (size_t i = 0; i < jobs.size(); ++i) {
        StageJob& job = *jobs[i];
        if (i + 1 < jobs.size()) {
            try {
                threads.emplace_back([&job] { job.run(); });
                continue;
            } catch (...) {
            }
        }
        // The last job, or one whose thread did not start; the stages before it are running or
        // done, so its input still ends.
        job.run();
    }
    // Joined before any rethrow: destroying a joinable thread terminates the process.
    for (std::thread& thread : threads) thread.join();
    for (const auto& job : jobs) {
        if (job->error) std::rethrow_exception(job->error);
    }
}
