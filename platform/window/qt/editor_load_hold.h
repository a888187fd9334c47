#pragma once
// While a job loads text into an editor, part by part with the window's
// events handled between the parts, the editor stays responsive (it paints,
// scrolls, moves the cursor and selects), but whatever would change its text
// waits: typed keys and input-method text, pastes and drops, and the
// program's own changes. They are carried out in their order right after the
// load, so nothing lands inside the loaded text. Main thread only.

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QWidget;

class EditorLoadHold : public QObject {
  public:
    // The hold of editor, made on first use; editor owns it.
    static EditorLoadHold& of(QWidget* editor);

    // A load begins.
    void begin();
    // The load is done: what was held is carried out, in order.
    void end();

    // While a load runs, keeps change for its end and answers true;
    // otherwise answers false, and the caller carries the change out now.
    bool hold(std::function<void()> change);

  protected:
    bool eventFilter(QObject* target, QEvent* event) override;

  private:
    explicit EditorLoadHold(QWidget* editor);

    bool loading_ = false;
    std::vector<std::function<void()>> held_;
};
