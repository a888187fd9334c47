/*
 * Filters an editor's events and, between begin and end, queues changes as closures that end runs
 * in the order they came. Key presses and input-method events enter the queue through eventFilter
 * as copies to be sent again; other code offers its changes to hold and runs them itself when
 * refused. Each editor has one hold, found through of, so both kinds share one queue and keep
 * their order.
 */
#include "platform/window/qt/editor_load_hold.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>
#include <iterator>
#include <memory>

namespace {

// The keys that only move the cursor, select or copy: they act at once.
constexpr QKeySequence::StandardKey kKeysThatChangeNothing[] = {
    QKeySequence::MoveToNextChar,
    QKeySequence::MoveToPreviousChar,
    QKeySequence::MoveToNextWord,
    QKeySequence::MoveToPreviousWord,
    QKeySequence::MoveToNextLine,
    QKeySequence::MoveToPreviousLine,
    QKeySequence::MoveToNextPage,
    QKeySequence::MoveToPreviousPage,
    QKeySequence::MoveToStartOfLine,
    QKeySequence::MoveToEndOfLine,
    QKeySequence::MoveToStartOfBlock,
    QKeySequence::MoveToEndOfBlock,
    QKeySequence::MoveToStartOfDocument,
    QKeySequence::MoveToEndOfDocument,
    QKeySequence::SelectNextChar,
    QKeySequence::SelectPreviousChar,
    QKeySequence::SelectNextWord,
    QKeySequence::SelectPreviousWord,
    QKeySequence::SelectNextLine,
    QKeySequence::SelectPreviousLine,
    QKeySequence::SelectNextPage,
    QKeySequence::SelectPreviousPage,
    QKeySequence::SelectStartOfLine,
    QKeySequence::SelectEndOfLine,
    QKeySequence::SelectStartOfBlock,
    QKeySequence::SelectEndOfBlock,
    QKeySequence::SelectStartOfDocument,
    QKeySequence::SelectEndOfDocument,
    QKeySequence::SelectAll,
    QKeySequence::Copy,
};

// Any key outside the list counts as a change, even one that would do nothing, so a missing entry
// costs a delay and not an edit in the middle of a load.
bool changesNothing(QKeyEvent* key) {
    for (QKeySequence::StandardKey standard : kKeysThatChangeNothing) {
        if (key->matches(standard)) return true;
    }
    return false;
}

// The hold is found by its name: without a meta-object of its own, a cast
// would take any child for it.
const char kHoldName[] = "tagrinseEditorLoadHold";

}  // namespace

EditorLoadHold::EditorLoadHold(QWidget* editor) : QObject(editor) {
    setObjectName(QLatin1String(kHoldName));
    editor->installEventFilter(this);
}

EditorLoadHold& EditorLoadHold::of(QWidget* editor) {
    // Only direct children are searched, so the hold of an editor nested deeper is not taken for
    // this one's.
    QObject* hold =
        editor->findChild<QObject*>(QLatin1String(kHoldName), Qt::FindDirectChildrenOnly);
    return hold ? *static_cast<EditorLoadHold*>(hold) : *new EditorLoadHold(editor);
}

void EditorLoadHold::begin() {
    loading_ = true;
}

void EditorLoadHold::end() {
    // Cleared before the changes run: keys sent again pass through eventFilter once more and would
    // be queued again.
    loading_ = false;
    // A change carried out here may not be held again, and none is lost.
    std::vector<std::function<void()>> held = std::move(held_);
    // A moved-from vector has no promised content. The loop runs over its own list, so a change
    // that starts a new load can add to held_ without disturbing it.
    held_.clear();
    for (const std::function<void()>& change : held) change();
}

bool EditorLoadHold::hold(std::function<void()> change) {
    if (!loading_) return false;
    held_.push_back(std::move(change));
    return true;
}

bool EditorLoadHold::eventFilter(QObject* target, QEvent* event) {
    if (!loading_) return false;
    bool changes =
        event->type() == QEvent::InputMethod ||
        (event->type() == QEvent::KeyPress && !changesNothing(static_cast<QKeyEvent*>(event)));
    if (!changes) return false;
    // Qt destroys the event after delivery, so a copy is kept; it is shared because std::function
    // needs a closure that can be copied.
    std::shared_ptr<QEvent> copy(event->clone());
    // Becomes null if the editor is destroyed before the queue runs, and the event is then
    // dropped.
    QPointer<QObject> receiver(target);
    hold([receiver, copy] {
        if (receiver) QCoreApplication::sendEvent(receiver, copy.get());
    });
    // Answering true keeps the event from the editor for now.
    return true;
}
