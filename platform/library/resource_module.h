#pragma once
// The program's resources as the window layer loads them by id: strings,
// menus, accelerator tables, icons and dialog templates. The program links exactly one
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

// Dialog templates: the dialog's frame first, then its controls in tab order.
// Positions and sizes are in dialog units with the origin at the lower-left
// corner, y upwards: the frame's on the desktop, a control's in the dialog.
// Styles are the window system's style words of each class.
enum class DialogItemClass { frame, pushButton, staticText, entryField };

struct DialogItem {
    DialogItemClass windowClass;
    unsigned long id;
    const char* text;
    int x, y, width, height;
    unsigned long style;
};

struct DialogTemplateResource {
    unsigned long id;
    unsigned long frameFlags;  // frame creation flags of the dialog's frame
    const DialogItem* items;
    std::size_t count;
};

struct ResourceModule {
    const char* (*string)(unsigned long id);  // nullptr when there is no such string
    const MenuResource* menus;
    std::size_t menuCount;
    const AcceleratorTableResource* acceleratorTables;
    std::size_t acceleratorTableCount;
    const IconResource* icons;
    std::size_t iconCount;
    const DialogTemplateResource* dialogTemplates;
    std::size_t dialogTemplateCount;
};

// Defined by the program.
const ResourceModule& programResourceModule();

// Look-ups by id in programResourceModule(); nullptr when the id is missing.
const char* findResourceString(unsigned long id);
const MenuResource* findMenuResource(unsigned long id);
const AcceleratorTableResource* findAcceleratorTable(unsigned long id);
const IconResource* findIconResource(unsigned long id);
const DialogTemplateResource* findDialogTemplate(unsigned long id);
