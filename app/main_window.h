#pragma once
// The program's one top-level window: a frame with title, menu bar,
// accelerators, icon and menu-help line, whose client is the editor that
// holds the converted text.

#include "app/main_exception_handler.h"
#include "convert/conversion_window.h"
#include "platform/library/istring.h"
#include "platform/window/command_handler.h"
#include "platform/window/iframe_window.h"
#include "platform/window/iinfo_area.h"
#include "platform/window/imenu_bar.h"
#include "platform/window/imulti_line_edit.h"
#include "platform/window/ititle.h"
#include "platform/window/menu_handler.h"

class IException;
class IThreadFn;
struct OptionItem;

// The conversion reaches the window only through ConversionWindow.
class MainWindow : public IFrameWindow,
                   public CommandHandler,
                   public MenuHandler,
                   private ConversionWindow {
  public:
    // id is the frame's resource id (accelerator table and icon); the title
    // string and the menu are 100 whatever id is. Shows the frame.
    explicit MainWindow(unsigned long id);
    // Saves nothing and removes no file. While a job still runs it ends the
    // process at once with exit code 0, as Exit does, so that no job calls a
    // window that is gone.
    ~MainWindow() override;

    // The jobs. The starters run on the main thread: startConversion takes
    // sourceFileName as the source, startRawLoad the current sourceName; each
    // sets the title and, when there is a source, locks the menus and starts
    // its job. startConversion ends with the abort check. A thread that
    // cannot be made unlocks the menus and raises IResourceExhausted.
    void startConversion();
    void startRawLoad();
    // The workers, each on its job's thread; each ends by unlocking the menus.
    void convertSource();
    void loadRawSource();
    // Writes the editor text to outputFileName, asking before it replaces a
    // file; a failed write shows the write error.
    void saveText();
    // The menu lock: false disables, true enables File, Edit and Options and
    // the items that start jobs or print. Any thread.
    void enableFileMenus(bool on);
    // The About box.
    void showAbout();
    // The font dialog, starting from the editor's font; OK gives the editor
    // the choice. textFont takes the editor's font as the dialog opens and
    // the choice on OK.
    MainWindow& selectFont();
    // Starts the user's script tgr_cmd.cmd in a session of its own; nobody
    // waits for it. True when it could not be started.
    bool launchExternalEditor();

    // Open File: the file chosen in the file dialog becomes the source and
    // is converted; Cancel changes nothing.
    void openFile();
    // The two save commands, with the menus already locked: Save As saves
    // under the name confirmed in the file dialog (Cancel unlocks the
    // menus), Save - No Prompt under the proposed name at once. The save job
    // asks before it replaces a file and unlocks the menus at its end.
    void saveAs();
    void saveNoPrompt();
    // The name both save commands propose (output_naming.h).
    IString proposedOutputName() const;
    // The dialogs of the default save folder (kSavePath), the default load
    // folder (kLoadPath) and the output extension; Cancel changes nothing.
    enum : int { kSavePath = 0, kLoadPath = 1 };
    void editDefaultDirectory(int selector);
    void editDefaultExtent();

    // Reads the settings file into the globals and gives the editor its font;
    // a file that cannot be read completely is rewritten from the values in
    // memory and read again, once. Always answers 1.
    int loadSettings();
    // Writes the 18 settings keys, the frame's geometry taken first; on a
    // failure beeps, shows the error and answers 0, else 1.
    int saveSettings();

    int convertOk = 0;  // 1 when the last conversion could open its files
    IMultiLineEdit editor;
    ITitle title;
    IMenuBar menuBar;
    IInfoArea infoArea;
    IString sourceName;  // the file shown, the input of every conversion
    MainExceptionHandler exceptionHandler;

  protected:
    // The abort check first; then the command table. False for commands not
    // carried out here, which are left to the platform.
    bool command(ICommandEvent& event) override;
    // Refreshes Copy, Cut and Paste as the Edit menu opens; always false.
    bool menuShowing(IMenuEvent& event, ISubmenu& submenu) override;

  private:
    // ConversionWindow, on the conversion's thread.
    const IString& conversionSource() const override;
    void setConvertOk(int ok) override;
    void importText(const IString& fileName) override;
    unsigned long exportText(const IString& fileName) override;
    void setStatusText(unsigned long stringId) override;
    void showConversionError(unsigned long titleId, const char* text) override;

    // Runs function (made with new, its count 1) on a thread of its own and
    // drops the starter's reference.
    void startJob(IThreadFn* function);
    // Locks the menus and runs operation, which leaves them to its job; an
    // exception before the job has started unlocks them.
    void runUnderMenuLock(void (MainWindow::*operation)());
    // Shows an exception that escaped a job as the window exception handler
    // shows one that escaped an event, and unlocks the menus; job thread.
    void reportJobException(const IException& exception);
    // Ends the process, after a box, once a conversion ended in a library
    // exception.
    void abortIfConversionFailed();

    // The option items; chosen is the command, a pair's item or its partner.
    void chooseOption(const OptionItem& option, unsigned long chosen);
    void togglePlainOption(const OptionItem& option);
    void toggleExclusiveOption(const OptionItem& option);
    void choosePairedOption(const OptionItem& option, unsigned long chosen);
    void toggleWordWrap();
    void printText();
    void appendCreditLine();
    [[noreturn]] void exitProgram();
    // Hides the frame, hands the text over as the options say, starts the
    // script and ends the process; a copy the clipboard refuses shows the
    // frame again and raises its exception.
    [[noreturn]] void exitToWordProcessor();
    void copyWholeText();

    static constexpr int kRepairsAtLoad = 1;
    int loadSettings(int repairsLeft);
    void repairSettings(int repairsLeft);
    void takeFrameGeometry();
    void setOptionCheckMarks();
};
