#pragma once
// The program's resources as the window layer loads them by id: strings,
// menus, accelerator tables and icons. The program links exactly one
// definition of programResourceModule(); the layer never changes what it
// answers. Everything here is constant data, readable from any thread.

#include <cstddef>

class IResourceId {
  public:
    constexpr IResourceId(unsigned long id) : id_(id) {}
    constexpr unsigned long id() const { return id_; }
    constexpr operator unsigned long() const { return id_; }

  private:
    unsigned long id_;
};

// Menus: rows in the order they are shown. A row of level 0 is an entry of the
// menu bar; the rows of level n + 1 right after a submenu row of level n are
// its contents. A submenu row with no such rows has an empty submenu.
// In texts "~" marks the mnemonic and a TAB separates the key text.
enum class MenuRowKind { submenu, item, optionItem, separator };

struct MenuRow {
    unsigned level;
    MenuRowKind kind;  // optionItem: choosing it leaves the menu open
    unsigned long id;  // 0 for a separator
    const char* text;  // nullptr for a separator
};

struct MenuResource {
    unsigned long id;
    const MenuRow* rows;
    std::size_t count;
};

// Accelerators. A character entry matches the typed character exactly (so
// 'x' and 'X' are two entries) with exactly the given modifiers besides
// Shift; a virtual-key entry matches the key with exactly the modifiers.
enum AcceleratorModifier : unsigned { kNoModifier = 0, kShift = 1, kControl = 2, kAlt = 4 };
enum class AcceleratorKind { character, virtualKey };
enum VirtualKey : unsigned {
    kVkF1 = 0x20,
    kVkF2,
    kVkF3,
    kVkF4,
    kVkF5,
    kVkF6,
    kVkF7,
    kVkF8,
    kVkF9,
    kVkF10,
    kVkF11,
    kVkF12,
};

struct AcceleratorRow {
    AcceleratorKind kind;
    unsigned key;  // the character, or a VirtualKey
    unsigned modifiers;
    unsigned long command;
};

struct AcceleratorTableResource {
    unsigned long id;
    const AcceleratorRow* rows;
    std::size_t count;
};

// Icons as XPM images.
struct IconResource {
    unsigned long id;
    const char* const* xpm;
};

struct ResourceModule {
    const char* (*string)(unsigned long id);  // nullptr when there is no such string
    const MenuResource* menus;
    std::size_t menuCount;
    const AcceleratorTableResource* acceleratorTables;
    std::size_t acceleratorTableCount;
    const IconResource* icons;
    std::size_t iconCount;
};

// Defined by the program.
const ResourceModule& programResourceModule();

// Look-ups by id in programResourceModule(); nullptr when the id is missing.
const char* findResourceString(unsigned long id);
const MenuResource* findMenuResource(unsigned long id);
const AcceleratorTableResource* findAcceleratorTable(unsigned long id);
const IconResource* findIconResource(unsigned long id);
