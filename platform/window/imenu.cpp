/*
 * Finds the entry for an id in a MenuTree and reads or changes its QAction. A derived class must
 * call setTree first, and the tree is only pointed to, not owned; with no tree set, looking up an
 * id throws.
 */
#include "platform/window/imenu.h"

#include <QAction>
#include <string>

#include "platform/library/iexception.h"
#include "platform/window/main_thread_call.h"
#include "platform/window/qt/menu_tree.h"

void IMenu::setTree(MenuTree* tree, unsigned long submenuId) {
    tree_ = tree;
    submenuId_ = submenuId;
}

QAction* IMenu::item(unsigned long id) const {
    QAction* action = nullptr;
    if (tree_) {
        // Submenu id 0 stands for the whole menu; a nonzero one narrows the search to that
        // submenu's contents.
        auto scope = submenuId_ ? tree_->submenuContents(submenuId_) : tree_->wholeMenu();
        action = tree_->find(scope, id);
    }
    if (!action) throw IInvalidParameter("the menu has no item " + std::to_string(id));
    return action;
}

IMenu& IMenu::enableItem(unsigned long id, bool enable) {
    onMainThread([&] { item(id)->setEnabled(enable); });
    return *this;
}

bool IMenu::isItemEnabled(unsigned long id) const {
    return onMainThread([&] { return item(id)->isEnabled(); });
}

IMenu& IMenu::checkItem(unsigned long id, bool check) {
    onMainThread([&] { MenuTree::setChecked(item(id), check); });
    return *this;
}

bool IMenu::isItemChecked(unsigned long id) const {
    return onMainThread([&] { return item(id)->isChecked(); });
}
