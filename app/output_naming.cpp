#include "app/output_naming.h"

namespace {

// A name made from marked text keeps at most this many characters; a longer
// one is cut to kCutLength (one less than the limit).
constexpr unsigned long kLongestSelectionName = 254;
constexpr unsigned long kCutLength = 253;

// Removed from marked text, in this order.
const char* const kRemoved[] = {"\\", "/", "\"", "\r", "\n"};
// Each replaced by one blank, in this order.
const char* const kBlanked[] = {"<", ">", "|", "+", "=", "[", "]", "?", "*", ":", ",", ";", "\t"};
// The HTML extensions replaced, searched for in this order.
const char* const kHtmlExtensions[] = {".html", ".htm", ".HTML", ".HTM"};

IString nameOfSelection(const OutputNameInputs& inputs) {
    if (!inputs.hasSelection) return IString();
    const std::string& bytes = inputs.selection.bytes();
    IString name(bytes.substr(0, bytes.find('\0')));
    for (const char* removed : kRemoved) name.change(removed, "");
    for (const char* blanked : kBlanked) name.change(blanked, " ");
    name.strip();
    if (inputs.useUnderscore == 1) name.change(" ", "_");
    if (name.length() > kLongestSelectionName) name = name.subString(1, kCutLength);
    return name;
}

// The source name without an HTML extension that begins within its last six
// characters, with "." and the save extension appended; at most one
// extension goes, since the four searches all start at the same position.
IString nameOfSource(const OutputNameInputs& inputs) {
    IString name = inputs.sourceName;
    unsigned long length = name.length();
    if (length >= 5) {
        unsigned long start = length - 5;
        for (const char* extension : kHtmlExtensions) {
            IString pattern(extension);
            if (unsigned long found = name.indexOf(pattern, start)) {
                name.remove(found, pattern.length());
            }
        }
    }
    return name + "." + inputs.saveExtension;
}

}  // namespace

IString proposedOutputName(const OutputNameInputs& inputs, CodePageNameConverter toLocaleName) {
    IString selectionName = nameOfSelection(inputs);
    IString directory;
    if (inputs.useSaveDir == 1) directory = inputs.saveDirectory;
    if (!selectionName.empty()) return directory + toLocaleName(selectionName);
    IString name = nameOfSource(inputs);
    if (directory.empty()) return name;
    // Only a separator within the source name's own length counts, so one
    // inside the extension is part of the bare name.
    unsigned long separator = name.lastIndexOf('/', inputs.sourceName.length());
    return directory + name.subString(separator + 1);
}
