#include "app/main_window.h"

#include "app/globals.h"
#include "app/option_items.h"
#include "app/settings_file.h"
#include "app/thread_functions.h"
#include "platform/library/iexception.h"
#include "platform/library/ithread.h"
#include "platform/window/icurrent_application.h"
#include "resources/command_ids.h"
#include "resources/string_table.h"

namespace {

constexpr unsigned long kMenuId = 100;
constexpr unsigned long kEditorId = 101;

// Items that need a source or a text: disabled until the first job ends.
constexpr unsigned long kItemsWithoutSource[] = {kCommandReloadRawHtml, kCommandReloadSource,
                                                 kCommandSaveAs, kCommandSaveNoPrompt,
                                                 kCommandPrint};

}  // namespace

MainWindow::MainWindow(unsigned long id)
    : IFrameWindow(
          IFrameWindow::defaultStyle() | IFrameWindow::accelerator | IFrameWindow::minimizedIcon,
          id),
      CommandHandler(),
      MenuHandler(),
      editor(kEditorId, this, this, IRectangle(), IMultiLineEdit::defaultStyle()),
      title(this, kStringTitle, 0, 0),
      menuBar(kMenuId, this),
      infoArea(this, 0),
      sourceName(),
      exceptionHandler(this) {
    IWindow::setExceptionHandler(&exceptionHandler);
    IThread::setExceptionHandler(
        [this](const IException& exception) { reportJobException(exception); });
    setIcon(IWindow::id());
    setClient(&editor);
    CommandHandler::handleEventsFor(this);
    MenuHandler::handleEventsFor(this);
    for (unsigned long item : kItemsWithoutSource) menuBar.disableItem(item);
    if (locateSettingsFile() != 0) {
        loadSettings();
        sizeTo(ISize(Xsize, Ysize));
        moveTo(IPoint(Xpoint, Ypoint));
    }
    menuBar.checkItem(kCommandWordWrap);
    editor.enableWordWrap(true);
    setOptionCheckMarks();
    if (startWithFile == 1) startConversion();
    editor.setFocus();
    show(true);
}

// A job still running would go on calling a window that no longer exists,
// and nobody waits for jobs: the process ends at once then, as Exit ends it.
// Otherwise the members go in the reverse order of their construction, the
// exception handler first (which removes it from the application), then the
// bases.
MainWindow::~MainWindow() {
    if (WindowThreadFn::jobsAlive() != 0) IApplication::current().exit();
    IThread::setExceptionHandler(nullptr);
}

void MainWindow::setOptionCheckMarks() {
    for (const OptionItem& option : optionItems()) {
        if (option.toggle == OptionToggle::pair) {
            menuBar.checkItem(option.flag ? option.item : option.partner);
        } else if (option.flag) {
            menuBar.checkItem(option.item);
        }
    }
}
