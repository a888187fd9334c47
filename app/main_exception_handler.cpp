/*
 * Reports an exception in a message box and answers that it is handled, so event processing
 * continues; exceptions from job threads arrive here too, through MainWindow::reportJobException.
 */
#include "app/main_exception_handler.h"

#include "app/main_window.h"
#include "app/message_box_styles.h"
#include "platform/library/iexception.h"
#include "platform/library/istring.h"

namespace {

constexpr unsigned long kClipboardTooLarge = 4097;

}  // namespace

MainExceptionHandler::MainExceptionHandler(MainWindow* window) : window(window) {}

bool MainExceptionHandler::handleException(IException& exception, IEvent&) {
    // The last text is taken, index 2 of three; the count is tested first because without texts no
    // index is valid.
    IString text = exception.textCount() == 0 ? IString("No error text available")
                                              : IString(exception.text(exception.textCount() - 1));
    // Only the text is replaced; the title still carries the class name and 4097.
    if (exception.errorId() == kClipboardTooLarge)
        text = "Marked text too large for OS/2 Clipboard";
    IString title = IString("Tagrinse : ") + exception.name() + ":" + IString(exception.errorId());
    IMessageBox box(window);
    box.setTitle(title);
    box.show(text, kInformationBox, 0);
    return true;
}
