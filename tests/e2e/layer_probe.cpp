// A frame of the window layer with menu 100 and accelerator table 100 that
// reports on standard output what reaches it, for tests in a real X server:
//   layer_probe X Y WIDTH HEIGHT
// places the frame (lower-left corner, frame size) and, a moment after it
// shows, prints where the frame stands; then prints "command N" for every
// command and "showing N" for every submenu about to show. Reload Source
// File is disabled. Exit to Word Processor (Alt+W) copies the whole text to
// the clipboard and ends the process through the application's exit; Copy
// (no key) is never given, Ctrl+P copies the whole text and stays.

#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

#include "platform/window/command_handler.h"
#include "platform/window/icurrent_application.h"
#include "platform/window/iframe_window.h"
#include "platform/window/iinfo_area.h"
#include "platform/window/imenu_bar.h"
#include "platform/window/imulti_line_edit.h"
#include "platform/window/isubmenu.h"
#include "platform/window/menu_handler.h"
#include "platform/window/qt/frame_placement.h"
#include "resources/command_ids.h"

namespace {

class Reporter : public CommandHandler, public MenuHandler {
  public:
    Reporter(IMultiLineEdit& editor, IInfoArea& infoArea) : editor_(editor), infoArea_(infoArea) {}

  protected:
    bool command(ICommandEvent& event) override {
        std::printf("command %lu\n", event.commandId());
        if (event.commandId() == kCommandCtrlBackslash) {
            std::printf("help '%s'\n", infoArea_.text().c_str());
        }
        std::fflush(stdout);
        if (event.commandId() == kCommandCreditLine ||
            event.commandId() == kCommandExitToWordProcessor) {
            editor_.selectRange();
            editor_.copy();
        }
        if (event.commandId() == kCommandExitToWordProcessor) IApplication::current().exit();
        return true;
    }
    bool menuShowing(IMenuEvent&, ISubmenu& submenu) override {
        std::printf("showing %lu\n", submenu.id());
        std::fflush(stdout);
        return false;
    }

  private:
    IMultiLineEdit& editor_;
    IInfoArea& infoArea_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) return 2;
    IFrameWindow frame(
        IFrameWindow::defaultStyle() | IFrameWindow::accelerator | IFrameWindow::minimizedIcon,
        100);
    IMultiLineEdit editor(101, &frame, &frame);
    IMenuBar menuBar(100, &frame);
    IInfoArea infoArea(&frame);
    Reporter reporter(editor, infoArea);
    frame.setClient(&editor);
    reporter.CommandHandler::handleEventsFor(&frame);
    reporter.MenuHandler::handleEventsFor(&frame);
    menuBar.disableItem(kCommandReloadSource);
    frame.sizeTo(ISize(std::atol(argv[3]), std::atol(argv[4])));
    frame.moveTo(IPoint(std::atol(argv[1]), std::atol(argv[2])));
    editor.setFocus();
    frame.show();
    QTimer::singleShot(3500, [&] {
        QRect placed = frame.widget()->frameGeometry();
        IPoint position = frame.position();
        ISize size = frame.size();
        std::printf("frame %d %d %d %d desktop %ld\n", placed.x(), placed.y(), placed.width(),
                    placed.height(), desktopHeight());
        std::printf("position %ld %ld size %ld %ld\n", position.x(), position.y(), size.width(),
                    size.height());
        std::fflush(stdout);
    });
    IApplication::current().run();
    return 0;
}
