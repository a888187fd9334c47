/*
 * Answers the process's code page from a value set by the program or, while that is 0, from the
 * locale's codeset name. The name is brought to one spelling and looked up in a fixed table; a
 * codeset the table lacks gives 0, which DosQueryCp turns into an error.
 */
#include "platform/system/code_page.h"

#include <langinfo.h>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <string>

namespace {

constexpr unsigned long kErrorInvalidCodePage = 470;  // the system's "no such code page"

struct CodesetRow {
    const char* name;  // upper case, without '-' and '_'
    unsigned long codePage;
};

// clang-format off
constexpr CodesetRow kCodesets[] = {
    {"IBM437", 437},   {"CP437", 437},   {"437", 437},
    {"IBM850", 850},   {"CP850", 850},   {"850", 850},
    {"IBM852", 852},   {"CP852", 852},
    {"IBM866", 866},   {"CP866", 866},
    {"UTF8", 1208},
    {"ANSIX3.41968", 367}, {"ASCII", 367}, {"USASCII", 367},
    {"ISO88591", 819}, {"ISO88592", 912}, {"ISO88595", 915}, {"ISO88597", 813},
    {"ISO88599", 920}, {"ISO885915", 923},
    {"KOI8R", 878},
    {"CP1250", 1250},  {"CP1251", 1251},  {"CP1252", 1252},
    {"EUCJP", 954},    {"SHIFTJIS", 943}, {"GB2312", 1383}, {"GBK", 1386}, {"BIG5", 950},
};
// clang-format on

std::string canonical(const char* codeset) {
    // Spellings of one codeset meet here: "iso_8859-1" and "ISO8859-1" both become "ISO88591",
    // which the table maps to 819. A table name must be in this form to be found.
    std::string name;
    for (const char* p = codeset; *p; ++p) {
        if (*p == '-' || *p == '_') continue;
        name.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(*p))));
    }
    return name;
}

std::atomic<unsigned long> processCodePage{0};  // 0: the locale's

}  // namespace

unsigned long DosSetProcessCp(unsigned long codePage) {
    // Setting 0 returns the process to the locale's code page.
    processCodePage = codePage;
    return 0;
}

unsigned long codePageOfCodeset(const char* codeset) {
    if (!codeset) return 0;
    std::string name = canonical(codeset);
    for (const CodesetRow& row : kCodesets) {
        if (name == row.name) return row.codePage;
    }
    return 0;
}

unsigned long DosQueryCp(unsigned long size, uint32_t* codePages, unsigned long* count) {
    // Read once, so the test and the answer use the same value even if another thread sets a new
    // one.
    unsigned long codePage = processCodePage;
    if (codePage == 0) codePage = codePageOfCodeset(nl_langinfo(CODESET));
    if (codePage == 0) return kErrorInvalidCodePage;
    *count = 0;
    // Only the current code page is stored, however large the room; with less than 4 bytes count
    // stays 0 and the call still succeeds.
    if (size >= sizeof(uint32_t)) {
        codePages[0] = static_cast<uint32_t>(codePage);
        *count = sizeof(uint32_t);
    }
    return 0;
}
