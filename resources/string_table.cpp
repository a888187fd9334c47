#include "string_table.h"

#include <cstddef>

namespace {

struct StringRow {
    unsigned long id;
    const char* text;
};

// clang-format off
constexpr StringRow kStrings[] = {
    {100,  " Tagrinse version 1.15-3 - HTML Code Scourex for OS/2"},
    {1040, " Tagrinse version 1.15 - HTML Code Scourex"},
    {2002, " Unable to open file"},
    {2010, " An exception occurred, exit Tagrinse and email URL info to bugs@tagrinse.example"},
};
// clang-format on

}  // namespace

const char* resourceString(unsigned long id) {
    for (const StringRow& row : kStrings) {
        if (row.id == id) return row.text;
    }
    return nullptr;
}
