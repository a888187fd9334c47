#pragma once
// A menu bar built from a menu resource: one QAction per row (submenus are
// QMenus, an empty submenu is a plain entry of the bar), reachable by id in
// the order of the rows. Owned by IMenuBar; the QMenuBar itself belongs to
// the frame's widget once placed there.

#include <QPointer>
#include <functional>
#include <vector>

#include "platform/library/resource_module.h"

#include <QMenuBar>

class QAction;
class QWidget;

class MenuTree {
  public:
    struct Callbacks {
        std::function<void(unsigned long id)> chosen;       // an item or an empty submenu
        std::function<void(unsigned long id)> showing;      // a submenu is about to show
        std::function<void(unsigned long id)> highlighted;  // 0: nothing highlighted
    };

    MenuTree(const MenuResource& resource, QWidget* parent, Callbacks callbacks);
    ~MenuTree();

    QMenuBar* bar() const { return bar_.data(); }

    // Rows first to last of the part of the menu an IMenu speaks for.
    struct Scope {
        std::size_t first;
        std::size_t last;  // one past
    };
    Scope wholeMenu() const { return {0, entries_.size()}; }
    // The rows inside the first submenu with id; an empty scope when none.
    Scope submenuContents(unsigned long id) const;

    // The first entry with id inside scope, or nullptr.
    QAction* find(Scope scope, unsigned long id) const;
    // Whether a command may be given: false when the first entry with its id
    // is disabled; true for an id that has no entry.
    bool commandEnabled(unsigned long id) const;

    static void setChecked(QAction* action, bool checked);

  private:
    struct Entry {
        unsigned level;
        unsigned long id;
        QPointer<QAction> action;
    };
    void build(const MenuResource& resource, QWidget* parent);
    QAction* addRow(const MenuResource& resource, std::size_t index, QWidget* container);

    Callbacks callbacks_;
    QPointer<QMenuBar> bar_;
    std::vector<Entry> entries_;  // one per row but separators, in row order
};

// "~" marks the mnemonic; Qt marks it with "&" and writes a literal "&" twice.
QString qtMenuText(const char* text);
