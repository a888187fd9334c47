/*
 * Runs one DifferentialCase through the reference conversion and then through the program's own,
 * and describes each difference in what they leave behind. run() sets up the files, options and
 * code page of the case, calls the conversion with a HeadlessWindow and gathers the result, window
 * texts and files as labelled items in a fixed order, which compareWithReference matches by index.
 * Both conversions work with the same globals, memory files and fixed names in the current
 * directory, so runs must follow one another, and each begins and ends with resetState().
 */
#include "tests/reference/differential_run.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "convert/conversion_options.h"
#include "convert/strip_source.h"
#include "platform/library/iexception.h"
#include "platform/runtime/memory_file.h"
#include "platform/runtime/stream.h"
#include "platform/system/code_page.h"
#include "tests/reference/reference_conversion.h"
#include "tools/headless_window.h"

namespace {

// These are memory files, and busyStageFile is an index into this order.
constexpr const char* kStageFiles[] = {"__null_tmp__", "__nl_tmp__", "__tmp__",  "__URL__",
                                       "__tmpc__",     "__tmp1__",   "__tmp1a__"};
constexpr int kStageFileCount = sizeof kStageFiles / sizeof kStageFiles[0];
constexpr const char* kSource = "differential-source.html";
constexpr const char* kAutoSave = "differential-autosave.txt";
constexpr const char* kWorkFile = "__tmp2__";

// The markers keep a missing file apart from an empty one. The directory check comes first because
// opening a directory as a stream can succeed on some systems.
std::string diskBytes(const char* path) {
    struct stat info {};
    if (::stat(path, &info) == 0 && S_ISDIR(info.st_mode)) return "<directory>";
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Outcome {
    std::vector<std::pair<std::string, std::string>> items;
    void add(const std::string& what, const std::string& value) { items.emplace_back(what, value); }
};

// The work file's name may belong to a file or a directory, so both unlink and rmdir are tried;
// the call that does not fit fails without effect.
void resetState() {
    for (const char* name : kStageFiles) rt::removeMemoryFile(name);
    ::unlink(kWorkFile);
    ::rmdir(kWorkFile);
    ::unlink(kAutoSave);
    ::unlink(kSource);
    conversionFailed = 0;
}

Outcome run(const DifferentialCase& c, int (*convert)(ConversionWindow&)) {
    resetState();
    if (!c.sourceMissing) {
        // The stream closes at the end of this block, so the source is complete on disk before the
        // conversion reads it.
        std::ofstream out(kSource, std::ios::binary | std::ios::trunc);
        out.write(c.html.data(), static_cast<std::streamsize>(c.html.size()));
    }
    // A directory under this name keeps the conversion from opening it as a file for writing.
    if (c.workFileBlocked) ::mkdir(kWorkFile, 0755);
    rt::Stream* busy = nullptr;
    // A negative index means that no file is busy. Otherwise the file gets old content and stays
    // open for reading during the whole conversion.
    if (c.busyStageFile >= 0) {
        const char* name = kStageFiles[c.busyStageFile];
        rt::Stream* out = rt::fopen(name, "wb type=memory");
        rt::fputs("stale", out);
        rt::fclose(out);
        busy = rt::fopen(name, "rb type=memory");
    }
    NoNL = c.noNL;
    NoBR = c.noBR;
    AddUrl = c.addUrl;
    MixUrl = c.mixUrl;
    SaveTemp = c.saveTemp;
    autoSaveFileName = c.autoSave ? kAutoSave : "";
    DosSetProcessCp(static_cast<unsigned long>(c.codePage));

    Outcome outcome;
    HeadlessWindow window(kSource);
    // An exception is an outcome to compare like any other. It takes the place of "result" as the
    // single first item, so the later items keep their indexes.
    try {
        outcome.add("result", std::to_string(convert(window)));
    } catch (const IException& error) {
        outcome.add("exception", std::string(error.name()) + ": " + error.text(0));
    } catch (const std::exception& error) {
        outcome.add("exception", error.what());
    }
    if (busy) rt::fclose(busy);
    outcome.add("convertOk", std::to_string(window.convertOk));
    outcome.add("conversionFailed", std::to_string(conversionFailed.load()));
    outcome.add("editor", window.editorText);
    outcome.add("status", window.statusText);
    outcome.add("errorTitle", window.errorTitle);
    outcome.add("errorText", window.errorText);
    outcome.add("fileFault", window.fileFault.fileName + " " +
                                 std::to_string(static_cast<int>(window.fileFault.fault)) + " " +
                                 std::to_string(window.fileFault.error));
    // The files have to be collected before the final resetState() removes them.
    for (const char* name : kStageFiles) {
        std::string bytes;
        outcome.add(name, rt::memoryFileContents(name, bytes) ? bytes : "<missing>");
    }
    outcome.add(kWorkFile, diskBytes(kWorkFile));
    outcome.add("auto-save", diskBytes(kAutoSave));
    autoSaveFileName = "";
    resetState();
    return outcome;
}

// Where two byte strings first differ, with a little of each around it.
std::string describe(const std::string& expected, const std::string& actual) {
    size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
    // Shows up to 16 bytes before the difference: 20 gives 4, while 5 gives 0 and the unsigned
    // subtraction cannot wrap. If one string is the start of the other, at is the shorter length,
    // which substr still accepts.
    size_t from = at > 16 ? at - 16 : 0;
    std::ostringstream text;
    text << "sizes " << expected.size() << " / " << actual.size() << ", first difference at " << at
         << ": reference \"" << expected.substr(from, 40) << "\", program \""
         << actual.substr(from, 40) << "\"";
    return text.str();
}

}  // namespace

const char* const* differentialStageFiles() {
    return kStageFiles;
}

int differentialStageFileCount() {
    return kStageFileCount;
}

// An empty report means that both conversions agreed on every item.
std::string compareWithReference(const DifferentialCase& c) {
    Outcome expected = run(c, reference::stripSource);
    Outcome actual = run(c, stripSource);
    std::string report;
    for (size_t i = 0; i < expected.items.size() || i < actual.items.size(); ++i) {
        if (i >= expected.items.size() || i >= actual.items.size()) {
            report += "different outcomes\n";
            break;
        }
        const auto& [what, bytes] = expected.items[i];
        if (what != actual.items[i].first) {
            report += "reference: " + what + ", program: " + actual.items[i].first + "\n";
        } else if (bytes != actual.items[i].second) {
            report += what + ": " + describe(bytes, actual.items[i].second) + "\n";
        }
    }
    return report;
}
