// The program's entry: takes at most two arguments (the file to convert at
// start and the file every conversion is also written to), builds the main
// window and runs the message loop.

#include "app/globals.h"
#include "app/main_window.h"
#include "app/message_box_styles.h"
#include "platform/library/iexception.h"
#include "platform/window/icurrent_application.h"

int main(int argc, char** argv) {
    try {
        if (argc > 1) {
            sourceFileName = argv[1];
            startWithFile = 1;
        }
        if (argc > 2) autoSaveFileName = argv[2];
        MainWindow mainWindow(100);
        IApplication::current().setArgs(argc, argv);
        IApplication::current().run();
    } catch (IException& exception) {
        IMessageBox box(IWindow::desktopWindow());
        box.setTitle("Exception Caught");
        box.show(exception.text(0), kPlainBox, 0);
    }
    return 0;
}
