/*
 * Carries a source file through a chain of stages, each reading the named memory file that an
 * earlier one wrote, until the last ones write the work file on disk and the editor loads it.
 * convert() opens the source, runStages() drives the chain and loadResult() passes the text on,
 * while stripSource() lends them all one buffer and sorts the exceptions. The open streams sit in
 * the slots of one HeldStreams, so a return or an exception at any point closes them. A stage file
 * has to be closed by its writer before the next stage opens it. A failed step notes its file and
 * error there, and stop() reports them to the window.
 */
#include "tests/reference/reference_conversion.h"

#include <array>
#include <cerrno>
#include <new>

#include "convert/conversion_options.h"
#include "convert/conversion_window.h"
#include "convert/work_buffer.h"
#include "convert/work_file.h"
#include "platform/library/iexception.h"
#include "platform/runtime/exclusive_file.h"
#include "platform/runtime/stream.h"
#include "resources/string_table.h"

namespace reference {

namespace {

constexpr const char* kWorkFile = kWorkFileName;

// The streams a conversion holds; whatever is still open when the
// conversion ends early is closed, so no stage file stays locked.
class HeldStreams {
  public:
    HeldStreams() = default;
    HeldStreams(const HeldStreams&) = delete;
    HeldStreams& operator=(const HeldStreams&) = delete;
    // The members are destroyed after this body, so a stream on the work file is closed before
    // workFile itself goes.
    ~HeldStreams() {
        close(source);
        close(input);
        close(output);
        close(links);
    }

    // Opens name into slot; false, the fault noted, when the open fails.
    bool open(rt::Stream*& slot, const char* name, const char* mode) {
        slot = rt::fopen(name, mode);
        // errno is taken right after the failed open, before another call can change it.
        if (!slot) note(name, FileFault::kOpen, errno);
        return slot != nullptr;
    }

    // Keeps the pointer and copies nothing, so name must stay valid until stop() has passed it on.
    void note(const char* name, FileFault fault, int error) {
        faultFile = name;
        this->fault = fault;
        faultError = error;
    }

    void close(rt::Stream*& slot) {
        if (slot) rt::fclose(slot);
        // An empty slot makes a second close do nothing, which lets the destructor run over slots
        // already closed.
        slot = nullptr;
    }

    // Flushes output, then closes input and output.
    void finishStage(rt::Stream*& input, rt::Stream*& output) {
        rt::fflush(output);
        close(input);
        close(output);
    }

    // The stage closes these streams itself.
    void handOver(rt::Stream*& slot) { slot = nullptr; }

    rt::Stream* source = nullptr;
    rt::Stream* input = nullptr;
    rt::Stream* output = nullptr;
    rt::Stream* links = nullptr;
    rt::ExclusiveFile workFile;

    // Null means that no fault was noted; fault and faultError count only when this is set.
    const char* faultFile = nullptr;
    FileFault fault = FileFault::kOpen;
    int faultError = 0;
};

// Steps 3 to 17 of the conversion: every stage into the closed work file.
// False when a stage file or the work file cannot be opened.
bool runStages(HeldStreams& held, unsigned char* tagBuffer, const char* sourceName) {
    // The stages run one after another, so the tag buffer can serve as the line buffer too.
    char* lineBuffer = reinterpret_cast<char*>(tagBuffer);
    // Opened only to be closed again: a __tmp__ that another stream holds ends the conversion
    // here, before any stage has run.
    if (!held.open(held.output, "__tmp__", "w type=memory")) return false;
    if (!held.open(held.links, "__URL__", "w type=memory")) return false;
    held.close(held.output);

    if (!held.open(held.output, "__null_tmp__", "wb type=memory")) return false;
    replaceNulBytes(held.source, held.output);
    rt::fflush(held.output);
    // Read before the close ends the stream. A read error does not stop the stages; it is kept and
    // reported once the work file is closed.
    int readError = rt::errorNumber(held.source);
    held.close(held.source);
    held.close(held.output);

    if (!held.open(held.output, "__tmp__", "w type=memory")) return false;
    if (!held.open(held.input, "__null_tmp__", "rb type=memory")) return false;
    // joinLines slips in between: it reads __null_tmp__ and writes __nl_tmp__, which then becomes
    // the input of stripTags. __tmp__ is closed meanwhile because the single output slot is needed
    // for __nl_tmp__.
    if (NoNL) {
        held.close(held.output);
        if (!held.open(held.output, "__nl_tmp__", "w type=memory")) return false;
        joinLines(held.input, held.output);
        held.finishStage(held.input, held.output);
        if (!held.open(held.output, "__tmp__", "w type=memory")) return false;
        if (!held.open(held.input, "__nl_tmp__", "rb type=memory")) return false;
    }

    int codePage = currentCodePage();
    stripTags(held.input, held.output, held.links, tagBuffer);
    // stripTags has closed all three streams, so the slots are only emptied; closing them here
    // would close each stream twice.
    held.handOver(held.input);
    held.handOver(held.output);
    held.handOver(held.links);

    if (!held.open(held.output, "__tmpc__", "wb type=memory")) return false;
    if (!held.open(held.input, "__tmp__", "rb type=memory")) return false;
    translateEntities(held.input, held.output, codePage, tagBuffer);
    held.finishStage(held.input, held.output);

    if (!held.open(held.output, "__tmp1__", "wb type=memory")) return false;
    if (!held.open(held.input, "__tmpc__", "rb type=memory")) return false;
    trimLineEnds(held.input, held.output, lineBuffer);
    held.finishStage(held.input, held.output);

    if (!held.open(held.output, "__tmp1a__", "w type=memory")) return false;
    if (!held.open(held.input, "__tmp1__", "r type=memory")) return false;
    dropLeadingBlankLines(held.input, held.output);
    held.finishStage(held.input, held.output);

    // workFile keeps its hold on the file after the stream is closed, so the file stays this
    // conversion's own until loadResult() is done.
    held.output = held.workFile.create(kWorkFile);
    if (!held.output) {
        held.note(kWorkFile, FileFault::kOpen, errno);
        return false;
    }
    if (!held.open(held.input, "__tmp1a__", "r type=memory")) return false;
    limitBlankLines(held.input, held.output);
    // Only the input is closed, as the URL list and the final line feed still go to the same
    // output.
    held.close(held.input);

    if (AddUrl) {
        if (!held.open(held.input, "__URL__", "r type=memory")) return false;
        appendUrlList(held.input, held.output, lineBuffer);
        held.close(held.input);
    }

    rt::fputc('\n', held.output);
    rt::fflush(held.output);
    int writeError = rt::errorNumber(held.output);
    rt::Stream* written = held.output;
    // The slot is emptied first so that the destructor cannot close the stream again after fclose,
    // even a failing one.
    held.output = nullptr;
    // A failed close counts only when no earlier write error is known, and EIO stands in when
    // errno says nothing.
    if (rt::fclose(written) != 0 && writeError == 0) writeError = errno != 0 ? errno : EIO;
    if (readError == 0 && writeError == 0) return true;
    // With both errors present the read error is the one reported, against the source's name.
    if (readError != 0) {
        held.note(sourceName, FileFault::kRead, readError);
    } else {
        held.note(kWorkFile, FileFault::kWrite, writeError);
    }
    // The work file is incomplete here, so it is not left behind.
    held.workFile.remove();
    return false;
}

int stop(ConversionWindow& window, const HeldStreams& held) {
    if (held.faultFile) window.noteFileFault(held.faultFile, held.fault, held.faultError);
    window.setConvertOk(0);
    return 0;
}

// Stage 9: the editor loads the work file; the auto-save file and the
// removal of the work file follow.
void loadResult(ConversionWindow& window, rt::ExclusiveFile& workFile) {
    // The import and the export come before the removal, since the import reads the work file by
    // name.
    window.importText(kWorkFile);
    if (!autoSaveFileName.empty()) window.exportText(autoSaveFileName);
    if (!SaveTemp) workFile.remove();
}

int convert(ConversionWindow& window, unsigned char* tagBuffer) {
    window.setConvertOk(1);
    HeldStreams held;
    const char* sourceName = window.conversionSource().c_str();
    if (!held.open(held.source, sourceName, "rb")) {
        window.setStatusText(kStringUnableToOpen);
        return stop(window, held);
    }
    if (!runStages(held, tagBuffer, sourceName)) return stop(window, held);
    loadResult(window, held.workFile);
    return 1;
}

}  // namespace

int stripSource(ConversionWindow& window) {
    std::array<unsigned char, kTagBufferSize> tagBuffer;
    try {
        // By the time a handler below runs, unwinding has destroyed the HeldStreams in convert()
        // and closed its streams.
        return convert(window, tagBuffer.data());
    } catch (const IAccessError& error) {
        // Only an access error is shown in the window and ends as a plain 0; the other exceptions
        // go on to the caller, with conversionFailed set first.
        conversionFailed = 1;
        window.showConversionError(kStringConversionException, error.text(0));
        return 0;
    } catch (const std::bad_alloc&) {
        conversionFailed = 1;
        throw IOutOfMemory("the conversion ran out of memory");
    } catch (...) {
        conversionFailed = 1;
        throw;
    }
}

}  // namespace reference
