/*
 * Turns the flat, level-numbered rows of a menu resource into Qt menus and actions, and reports
 * their use through callbacks. build walks the rows in order; addRow makes the action for a row
 * and records it in entries_, which the lookups scan from the front, so row order decides between
 * equal ids. Each action carries its id as data, where the hover handlers read it. The handlers
 * capture this, so the bar must not outlive the tree.
 */
#include "platform/window/qt/menu_tree.h"

#include <QAction>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

namespace {

// Dynamic property put on the actions of option items; SubmenuWidget sees only actions, not rows,
// and knows them by it.
const char* const kNoDismiss = "tagrinseNoDismiss";

bool keepsMenuOpen(const QAction* action) {
    return action && action->isEnabled() && action->property(kNoDismiss).toBool();
}

// A menu bar that tells when it is left: once it no longer has the keyboard
// (a submenu taking it aside) or the mouse leaves it with nothing open,
// nothing of it is highlighted.
class BarWidget : public QMenuBar {
  public:
    BarWidget(QWidget* parent, std::function<void()> left)
        : QMenuBar(parent), left_(std::move(left)) {}

  protected:
    void focusOutEvent(QFocusEvent* event) override {
        QMenuBar::focusOutEvent(event);
        if (event->reason() != Qt::PopupFocusReason) left_();
    }
    void leaveEvent(QEvent* event) override {
        QMenuBar::leaveEvent(event);
        if (!activeAction()) left_();
    }

  private:
    std::function<void()> left_;
};

// A submenu in which option items are chosen without closing it.
class SubmenuWidget : public QMenu {
  public:
    using QMenu::QMenu;

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QAction* action = actionAt(event->position().toPoint());
        if (event->button() == Qt::LeftButton && keepsMenuOpen(action)) {
            // QMenu's own handler would close the menu, so it is bypassed and the action triggered
            // directly.
            action->trigger();
            return;
        }
        QMenu::mouseReleaseEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        bool choose = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                      event->key() == Qt::Key_Space;
        if (choose && keepsMenuOpen(activeAction())) {
            activeAction()->trigger();
            return;
        }
        QMenu::keyPressEvent(event);
    }
};

}  // namespace

QString qtMenuText(const char* text) {
    QString result;
    // "Cut & ~Paste" becomes "Cut && &Paste". Each byte is one Latin-1 character, and text must be
    // a zero-terminated string, not null.
    for (const char* p = text; *p; ++p) {
        if (*p == '~') {
            result += QLatin1Char('&');
        } else if (*p == '&') {
            result += QLatin1String("&&");
        } else {
            result += QChar::fromLatin1(*p);
        }
    }
    return result;
}

// The callbacks are invoked untested, so all three must be set: calling an empty std::function
// throws.
MenuTree::MenuTree(const MenuResource& resource, QWidget* parent, Callbacks callbacks)
    : callbacks_(std::move(callbacks)) {
    build(resource, parent);
}

MenuTree::~MenuTree() {
    // The QPointer is null if the parent widget has already destroyed the bar, and the delete then
    // does nothing. Submenus and actions go with the bar as its descendants.
    delete bar_.data();
}

void MenuTree::build(const MenuResource& resource, QWidget* parent) {
    bar_ = new BarWidget(parent, [this] { callbacks_.highlighted(0); });
    QObject::connect(bar_.data(), &QMenuBar::hovered, [this](QAction* action) {
        callbacks_.highlighted(action->data().toULongLong());
    });
    // containers[level] is the widget that receives rows of that level.
    std::vector<QWidget*> containers{bar_.data()};
    for (std::size_t i = 0; i < resource.count; ++i) {
        const MenuRow& row = resource.rows[i];
        // Drops the submenus that this row's level has left. With levels 0, 1, 0 the last row
        // shrinks the list to the bar alone. A deeper row must follow the submenu that holds it,
        // since resize fills a gap with null.
        containers.resize(row.level + 1);
        QAction* action = addRow(resource, i, containers[row.level]);
        if (action && action->menu()) containers.push_back(action->menu());
    }
}

QAction* MenuTree::addRow(const MenuResource& resource, std::size_t index, QWidget* container) {
    const MenuRow& row = resource.rows[index];
    if (row.kind == MenuRowKind::separator) {
        // The cast is unchecked: a separator row must lie inside a submenu, as the container at
        // level 0 is the bar.
        static_cast<QMenu*>(container)->addSeparator();
        return nullptr;
    }
    bool hasContents = index + 1 < resource.count && resource.rows[index + 1].level > row.level;
    QAction* action;
    if (row.kind == MenuRowKind::submenu && hasContents) {
        auto* submenu = new SubmenuWidget(qtMenuText(row.text), container);
        // Otherwise Qt hides leading, trailing and doubled separators.
        submenu->setSeparatorsCollapsible(false);
        unsigned long id = row.id;
        QObject::connect(submenu, &QMenu::aboutToShow, [this, id] { callbacks_.showing(id); });
        QObject::connect(submenu, &QMenu::hovered, [this](QAction* hovered) {
            callbacks_.highlighted(hovered->data().toULongLong());
        });
        QObject::connect(submenu, &QMenu::aboutToHide, [this] { callbacks_.highlighted(0); });
        action = submenu->menuAction();
    } else {
        action = new QAction(qtMenuText(row.text), container);
        unsigned long id = row.id;
        // Qt toggles a checkable action before it emits triggered. A marked item thus arrives with
        // checked false, and setting !checked restores the mark before chosen runs.
        QObject::connect(action, &QAction::triggered, [this, action, id](bool checked) {
            // Only the program sets check marks; undo Qt's own toggle.
            if (action->isCheckable()) setChecked(action, !checked);
            callbacks_.chosen(id);
        });
        if (row.kind == MenuRowKind::optionItem) action->setProperty(kNoDismiss, true);
    }
    action->setData(QVariant::fromValue<qulonglong>(row.id));
    container->addAction(action);
    entries_.push_back({row.level, row.id, action});
    return action;
}

MenuTree::Scope MenuTree::submenuContents(unsigned long id) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // An item that shares the id but has no menu is passed over, so it cannot hide the
        // submenu.
        if (entries_[i].id != id || !entries_[i].action || !entries_[i].action->menu()) continue;
        // With levels 0 1 2 1 0 and the submenu at index 0, last stops at 4: the scope {1, 4}
        // takes in nested rows too.
        std::size_t last = i + 1;
        while (last < entries_.size() && entries_[last].level > entries_[i].level) ++last;
        return {i + 1, last};
    }
    return {0, 0};
}

QAction* MenuTree::find(Scope scope, unsigned long id) const {
    for (std::size_t i = scope.first; i < scope.last; ++i) {
        if (entries_[i].id == id) return entries_[i].action.data();
    }
    return nullptr;
}

bool MenuTree::commandEnabled(unsigned long id) const {
    QAction* action = find(wholeMenu(), id);
    return !action || action->isEnabled();
}

// A check mark only where one is set: an unchecked item shows no indicator.
void MenuTree::setChecked(QAction* action, bool checked) {
    // A mark set by the program must not look like a user's toggle, so the action emits no signals
    // meanwhile.
    QSignalBlocker quiet(action);
    action->setCheckable(checked);
    action->setChecked(checked);
}
