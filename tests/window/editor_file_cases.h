#pragma once
// Byte cases of the editor's file format (CR-LF format): what a file makes of
// the editor's text on import, and what the text makes of a file on export.
// Shared by every editor implementation's tests.

#include <string>
#include <vector>

struct EditorImportCase {
    const char* name;
    std::string file;
    std::string text;  // the editor's bytes after the import
};

struct EditorExportCase {
    const char* name;
    std::string text;  // the editor's bytes
    std::string file;  // what the export writes
    unsigned long count;
};

inline const std::vector<EditorImportCase>& editorImportCases() {
    static const std::vector<EditorImportCase> cases = {
        {"output_text_file", "a\r\nb\x1a", "a\nb"},
        {"work_file_drops_its_final_lf", "line\r\n\r\nnext\r\n", "line\n\nnext\n"},
        {"two_bytes", "\r\n", "\n"},
        {"lone_cr_lone_lf_and_pairs", "a\rb\nc\r\r\nd.", "a\nb\nc\n\nd"},
        {"link_record_spanning_lines", "<a\rhref>\r\nx\x1a", "<a\nhref>\nx"},
        {"glyph_bytes_and_tab", std::string("\x01\x14\x15\x1b\x7f\t\xf4\xff.", 9),
         std::string("\x01\x14\x15\x1b\x7f\t\xf4\xff", 8)},
        {"nul_byte", std::string("a\0b.", 4), std::string("a\0b", 3)},
    };
    return cases;
}

inline const std::vector<EditorExportCase>& editorExportCases() {
    static const std::vector<EditorExportCase> cases = {
        {"two_lines", "a\nb", "a\r\nb\x1a", 4},
        {"trailing_line_end", "a\n", "a\r\n\x1a", 3},
        {"only_line_ends", "\n\n", "\r\n\r\n\x1a", 4},
        {"glyph_bytes_as_they_are", "\x14\x15\x7f\xff", "\x14\x15\x7f\xff\x1a", 4},
        {"high_bytes", "\x80\xe1\xfe", "\x80\xe1\xfe\x1a", 3},
    };
    return cases;
}
