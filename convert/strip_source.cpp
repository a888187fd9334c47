#include "convert/strip_source.h"

#include <cerrno>
#include <memory>
#include <new>

#include "convert/byte_stages.h"
#include "convert/conversion_options.h"
#include "convert/conversion_window.h"
#include "convert/line_stages.h"
#include "convert/stage_pipeline.h"
#include "convert/strip_tags.h"
#include "convert/translate_entities.h"
#include "convert/work_file.h"
#include "platform/library/iexception.h"
#include "platform/library/mapped_file.h"
#include "platform/runtime/exclusive_file.h"
#include "platform/runtime/stream.h"
#include "resources/string_table.h"

namespace {

// The streams a conversion holds; whatever is still open when the
// conversion ends early is closed, so no stage file stays locked. The work
// file is held until the conversion ends, on every path.
class HeldStreams {
  public:
    HeldStreams() = default;
    HeldStreams(const HeldStreams&) = delete;
    HeldStreams& operator=(const HeldStreams&) = delete;
    ~HeldStreams() {
        close(source);
        close(input);
        close(output);
        close(links);
    }

    // Opens name into slot; false, the fault noted, when the open fails.
    bool open(rt::Stream*& slot, const char* name, const char* mode) {
        slot = rt::fopen(name, mode);
        if (!slot) note(name, FileFault::kOpen, errno);
        return slot != nullptr;
    }

    void note(const char* name, FileFault fault, int error) {
        faultFile = name;
        this->fault = fault;
        faultError = error;
    }

    void close(rt::Stream*& slot) {
        if (slot) rt::fclose(slot);
        slot = nullptr;
    }

    // The stage closes these streams itself.
    void handOver(rt::Stream*& slot) { slot = nullptr; }

    rt::Stream* source = nullptr;
    rt::Stream* input = nullptr;
    rt::Stream* output = nullptr;
    rt::Stream* links = nullptr;
    rt::ExclusiveFile workFile;

    // The file that ended the conversion early, when one did.
    const char* faultFile = nullptr;
    FileFault fault = FileFault::kOpen;
    int faultError = 0;
};

// A read error ends the byte loop like the end of the file: it is kept, so
// that a source not read whole fails the conversion.
void runReplaceNulBytes(StageJob& job) {
    job.mappedSource = replaceNulBytes(job.input, job.output);
    rt::fflush(job.output);
    job.readError = rt::errorNumber(job.input);
    StageJob::close(job.input);
    StageJob::close(job.output);
}

void runJoinLines(StageJob& job) {
    joinLines(job.input, job.output);
    job.finishStage();
}

void runStripTags(StageJob& job) {
    stripTags(job.input, job.output, job.links, job.buffer());
    job.input = job.output = job.links = nullptr;  // the stage closed them
}

void runTranslateEntities(StageJob& job) {
    translateEntities(job.input, job.output, job.codePage, job.buffer());
    job.finishStage();
}

void runTrimLineEnds(StageJob& job) {
    trimLineEnds(job.input, job.output, job.lineBuffer());
    job.finishStage();
}

void runDropLeadingBlankLines(StageJob& job) {
    dropLeadingBlankLines(job.input, job.output);
    job.finishStage();
}

// Stages 7 and 8 into the work file, which the stage after the last open
// ends with a line end.
void runWorkFileStages(StageJob& job) {
    limitBlankLines(job.input, job.output);
    StageJob::close(job.input);
    if (job.links) {
        appendUrlList(job.links, job.output, job.lineBuffer());
        StageJob::close(job.links);
    }
    if (job.reachedEnd) {
        rt::fputc('\n', job.output);
        rt::fflush(job.output);
        job.writeError = rt::errorNumber(job.output);
        rt::Stream* workFile = job.output;
        job.output = nullptr;
        if (rt::fclose(workFile) != 0 && job.writeError == 0) {
            job.writeError = errno != 0 ? errno : EIO;
        }
    }
}

// Steps 3 to 16 of the conversion: every open and close of the driver, in
// its order, before any stage runs; each stage's streams go to its job as
// soon as its opens have succeeded. False when an open fails: jobs then
// holds the stages that ran before that open.
bool openChain(HeldStreams& held, StageJobs& jobs) {
    auto add = [&](StageJob::Operation operation, rt::Stream*& input, rt::Stream*& output,
                   rt::Stream* links = nullptr) -> StageJob& {
        jobs.push_back(std::make_unique<StageJob>(operation, input, output, links));
        held.handOver(input);
        held.handOver(output);
        return *jobs.back();
    };
    if (!held.open(held.output, "__tmp__", "w type=memory")) return false;
    if (!held.open(held.links, "__URL__", "w type=memory")) return false;
    held.close(held.output);

    if (!held.open(held.output, "__null_tmp__", "wb type=memory")) return false;
    add(runReplaceNulBytes, held.source, held.output);

    if (!held.open(held.output, "__tmp__", "w type=memory")) return false;
    if (!held.open(held.input, "__null_tmp__", "rb type=memory")) return false;
    if (NoNL) {
        held.close(held.output);
        if (!held.open(held.output, "__nl_tmp__", "w type=memory")) return false;
        add(runJoinLines, held.input, held.output);
        if (!held.open(held.output, "__tmp__", "w type=memory")) return false;
        if (!held.open(held.input, "__nl_tmp__", "rb type=memory")) return false;
    }

    int codePage = currentCodePage();
    add(runStripTags, held.input, held.output, held.links);
    held.handOver(held.links);

    if (!held.open(held.output, "__tmpc__", "wb type=memory")) return false;
    if (!held.open(held.input, "__tmp__", "rb type=memory")) return false;
    add(runTranslateEntities, held.input, held.output).codePage = codePage;

    if (!held.open(held.output, "__tmp1__", "wb type=memory")) return false;
    if (!held.open(held.input, "__tmpc__", "rb type=memory")) return false;
    add(runTrimLineEnds, held.input, held.output);

    if (!held.open(held.output, "__tmp1a__", "w type=memory")) return false;
    if (!held.open(held.input, "__tmp1__", "r type=memory")) return false;
    add(runDropLeadingBlankLines, held.input, held.output);

    held.output = held.workFile.create(kWorkFileName);
    if (!held.output) {
        held.note(kWorkFileName, FileFault::kOpen, errno);
        return false;
    }
    if (!held.open(held.input, "__tmp1a__", "r type=memory")) return false;
    StageJob& workFile = add(runWorkFileStages, held.input, held.output);
    if (AddUrl) {
        if (!held.open(held.input, "__URL__", "r type=memory")) return false;
        workFile.followLinks(held.input);
        held.handOver(held.input);
    }
    workFile.reachedEnd = true;
    return true;
}

// Notes the first file that the stages could not read or write whole: the
// source (read by the first stage; a mapped one that shrank while the stages
// read it) or the work file (the last).
bool readAndWrittenWhole(HeldStreams& held, const StageJobs& jobs, const char* sourceName) {
    for (const auto& job : jobs) {
        if (job->readError != 0 && job->operation == runReplaceNulBytes) {
            held.note(sourceName, FileFault::kRead, job->readError);
            return false;
        }
        if (job->mappedSource && job->mappedSource->cut()) {
            held.note(sourceName, FileFault::kRead, EIO);
            return false;
        }
        if (job->writeError != 0 && job->operation == runWorkFileStages) {
            held.note(kWorkFileName, FileFault::kWrite, job->writeError);
            return false;
        }
    }
    return true;
}

// Steps 3 to 17: every stage into the closed work file. False when a stage
// file or the work file cannot be opened (the stages before that open still
// run to their end), or when the source could not be read whole or the work
// file not written whole: then the work file, cut or made of a cut text, is
// removed, so that a script cannot take it for a result.
bool runStages(HeldStreams& held, const char* sourceName) {
    StageJobs jobs;
    bool opened = openChain(held, jobs);
    runStageJobs(jobs);
    if (!opened) return false;
    if (readAndWrittenWhole(held, jobs, sourceName)) return true;
    held.workFile.remove();
    return false;
}

// Stage 9: the editor loads the work file; the auto-save file and the
// removal of the work file follow.
void loadResult(ConversionWindow& window, rt::ExclusiveFile& workFile) {
    window.importText(kWorkFileName);
    if (!autoSaveFileName.empty()) window.exportText(autoSaveFileName);
    if (!SaveTemp) workFile.remove();
}

// The early end of a conversion: the fault told, convertOk 0.
int stop(ConversionWindow& window, const HeldStreams& held) {
    if (held.faultFile) window.noteFileFault(held.faultFile, held.fault, held.faultError);
    window.setConvertOk(0);
    return 0;
}

int convert(ConversionWindow& window) {
    window.setConvertOk(1);
    HeldStreams held;
    const char* sourceName = window.conversionSource().c_str();
    if (!held.open(held.source, sourceName, "rb")) {
        window.setStatusText(kStringUnableToOpen);
        return stop(window, held);
    }
    if (!runStages(held, sourceName)) return stop(window, held);
    loadResult(window, held.workFile);
    return 1;
}

}  // namespace

int stripSource(ConversionWindow& window) {
    try {
        return convert(window);
    } catch (const IAccessError& error) {
        conversionFailed = 1;
        window.showConversionError(kStringConversionException, error.text(0));
        return 0;
    } catch (const std::bad_alloc&) {
        // The library's own exception, so its callers' handling applies.
        conversionFailed = 1;
        throw IOutOfMemory("the conversion ran out of memory");
    } catch (...) {
        conversionFailed = 1;
        throw;
    }
}
