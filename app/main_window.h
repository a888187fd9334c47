#pragma once
// The program's one top-level window: a frame with title, menu bar,
// accelerators, icon and menu-help line, whose client is the editor that
// holds the converted text.

#include "app/main_exception_handler.h"
#include "platform/library/istring.h"
#include "platform/window/command_handler.h"
#include "platform/window/iframe_window.h"
#include "platform/window/iinfo_area.h"
#include "platform/window/imenu_bar.h"
#include "platform/window/imulti_line_edit.h"
#include "platform/window/ititle.h"
#include "platform/window/menu_handler.h"

class MainWindow : public IFrameWindow, public CommandHandler, public MenuHandler {
  public:
    // id is the frame's resource id (accelerator table and icon); the title
    // string and the menu are 100 whatever id is. Shows the frame.
    explicit MainWindow(unsigned long id);
    // Saves nothing and removes no file.
    ~MainWindow() override;

    // Converts sourceFileName on a job thread with the menus locked.
    void startConversion();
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

  private:
    static constexpr int kRepairsAtLoad = 1;
    int loadSettings(int repairsLeft);
    void repairSettings(int repairsLeft);
    void takeFrameGeometry();
    void setOptionCheckMarks();
};
