#pragma once
// Operations on the items of a menu by id. An id names the first entry with
// that id in the menu's order (an entry inside a submenu comes right after
// the submenu's own entry); a submenu's entry is enabled and disabled like an
// item. IInvalidParameter when no entry has the id. Callable from any thread
// (carried out on the main thread).

class MenuTree;
class QAction;

class IMenu {
  public:
    IMenu(const IMenu&) = delete;
    IMenu& operator=(const IMenu&) = delete;
    virtual ~IMenu() = default;

    IMenu& enableItem(unsigned long id, bool enable = true);
    IMenu& disableItem(unsigned long id) { return enableItem(id, false); }
    bool isItemEnabled(unsigned long id) const;

    IMenu& checkItem(unsigned long id, bool check = true);
    IMenu& uncheckItem(unsigned long id) { return checkItem(id, false); }
    bool isItemChecked(unsigned long id) const;

  protected:
    IMenu() = default;
    // The menu this object speaks for: all of tree, or with a submenu id the
    // contents of that submenu.
    void setTree(MenuTree* tree, unsigned long submenuId = 0);

  private:
    QAction* item(unsigned long id) const;

    MenuTree* tree_ = nullptr;
    unsigned long submenuId_ = 0;
};
