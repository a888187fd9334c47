#pragma once
// The conversion's stages and driver as they stood before they were made
// faster, kept unchanged as the reference that the differential tests and
// the differential fuzzer compare the program's conversion with: every stage
// file, the work file, the editor text and the auto-save file must come out
// byte for byte the same. Mirrors convert/ name for name inside namespace
// reference; the option flags, the entity tables and the buffer limits are
// the program's own.

#include <string_view>
#include <unordered_map>

#include "convert/entity_tables.h"

class ConversionWindow;

namespace rt {
class Stream;
}

namespace reference {

int stripSource(ConversionWindow& window);

void replaceNulBytes(rt::Stream* input, rt::Stream* output);
void joinLines(rt::Stream* input, rt::Stream* output);

struct TagBreakRow {
    const char* tagText;
    unsigned char writes;
};
extern const TagBreakRow tagBreakTable[36 + 1];
unsigned char lookupTagBreak(const char* tagText, unsigned long length);
void stripTags(rt::Stream* input, rt::Stream* text, rt::Stream* links, unsigned char* tagBuffer);

int currentCodePage();
void translateEntities(rt::Stream* input, rt::Stream* output, int codePage,
                       unsigned char* tagBuffer);

void trimLineEnds(rt::Stream* input, rt::Stream* output, char* tagBuffer);
void dropLeadingBlankLines(rt::Stream* input, rt::Stream* output);
void limitBlankLines(rt::Stream* input, rt::Stream* output);
void appendUrlList(rt::Stream* list, rt::Stream* output, char* tagBuffer);

class EntityIndex {
  public:
    explicit EntityIndex(const EntityRow* table) {
        for (const EntityRow* row = table; row->value != 0; ++row) {
            values_.emplace(row->key, row->value);
        }
    }

    unsigned char find(std::string_view text) const {
        auto found = values_.find(text);
        return found == values_.end() ? 0 : found->second;
    }

  private:
    std::unordered_map<std::string_view, unsigned char> values_;
};

}  // namespace reference
