/*
 * Checks how an exception that reaches the main window is turned into a message box, and that the
 * program keeps running afterwards. The first test hands prepared exceptions straight to the
 * window's handler and reads the box through a spy. The second goes the whole way: a menu action
 * sends a command, a command handler throws, and the event loop has to bring the exception to the
 * same box.
 */
#include "app/main_exception_handler.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <memory>

#include "app/main_window.h"
#include "platform/library/iexception.h"
#include "platform/window/icurrent_application.h"
#include "resources/command_ids.h"
#include "tests/window/qt_test_support.h"

namespace {

struct HandlerCase {
    const char* name;
    std::shared_ptr<IException> exception;
    const char* title;
    const char* text;
};

// Deducing the concrete class keeps it in the copy, so the handler can still name it through the
// IException base. The newer texts are appended after the one from the constructor, which stays
// the oldest.
template <class Exception>
std::shared_ptr<IException> raised(Exception exception,
                                   std::initializer_list<const char*> newer = {}) {
    for (const char* text : newer) exception.appendText(text);
    return std::make_shared<Exception>(exception);
}

TEST(MainExceptionHandler, ShowsTheClassTheErrorIdAndTheOldestText) {
    // The title has the class and the error id, 0 if none was given. The clipboard case shows a
    // fixed text in place of both of its own, while its title keeps the id 4097.
    const HandlerCase cases[] = {
        {"plain", raised(IException("what went wrong")), "Tagrinse : IException:0",
         "what went wrong"},
        {"derived_with_id", raised(IAccessError("cannot open x", 5)), "Tagrinse : IAccessError:5",
         "cannot open x"},
        {"oldest_text", raised(IInvalidRequest("first", 3), {"second", "third"}),
         "Tagrinse : IInvalidRequest:3", "first"},
        {"clipboard_limit", raised(IResourceExhausted("anything", 4097), {"more"}),
         "Tagrinse : IResourceExhausted:4097", "Marked text too large for OS/2 Clipboard"},
        {"empty_text", raised(IException("")), "Tagrinse : IException:0", ""},
    };
    MainWindow window(100);
    for (const HandlerCase& c : cases) {
        MessageBoxSpy spy;
        IEvent event(&window);
        EXPECT_TRUE(window.exceptionHandler.handleException(*c.exception, event)) << c.name;
        ASSERT_EQ(spy.boxes().size(), 1u) << c.name;
        const ShownBox& box = spy.boxes()[0];
        EXPECT_EQ(box.title, QString(c.title)) << c.name;
        EXPECT_EQ(box.text, QString(c.text)) << c.name;
        EXPECT_EQ(box.icon, QMessageBox::Information) << c.name;
        EXPECT_EQ(box.buttons, QMessageBox::Ok) << c.name;
        EXPECT_EQ(box.parent, window.widget()) << c.name;
    }
}

// A command whose platform call fails.
class FailingCommand : public CommandHandler {
  public:
    int after = 0;

  protected:
    // Throws for Open File and counts the other commands, so the count shows whether commands
    // still arrive after the exception.
    bool command(ICommandEvent& event) override {
        if (event.commandId() == kCommandOpenFile)
            throw IInvalidRequest("copy: no text is selected");
        ++after;
        return true;
    }
};

TEST(MainExceptionHandler, AnExceptionFromACommandIsShownAndTheProgramGoesOn) {
    MainWindow window(100);
    FailingCommand failing;
    failing.handleEventsFor(&window);
    MessageBoxSpy spy;
    auto* bar = static_cast<QMainWindow*>(window.widget())->menuBar();
    QMenu* file = bar->actions().at(0)->menu();
    file->actions().at(0)->trigger();  // Open File
    // The command is not handled within trigger() but by the event loop, so the test has to run
    // events until the box is there.
    runEventsUntil([&] { return !spy.boxes().empty(); });
    // Reload is disabled while the window has no source, and triggering a disabled action does
    // nothing.
    window.menuBar.enableItem(kCommandReloadSource);
    file->actions().at(2)->trigger();  // Reload Source File
    runEventsFor(20);
    ASSERT_EQ(spy.boxes().size(), 1u);
    EXPECT_EQ(spy.boxes()[0].title, QString("Tagrinse : IInvalidRequest:0"));
    EXPECT_EQ(spy.boxes()[0].text, QString("copy: no text is selected"));
    EXPECT_EQ(failing.after, 1);
}

}  // namespace
