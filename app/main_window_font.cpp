// The editor font: the font dialog, and textFont, which Save Settings
// writes, kept equal to the editor's font.

#include "app/globals.h"
#include "app/main_window.h"
#include "platform/window/ifont.h"
#include "platform/window/ifont_dialog.h"
#include "resources/string_table.h"

// textFont shares its data with font, into which the dialog writes the choice
// only on OK: after a Cancel it still holds the editor's font. The choice goes
// to textFont before the editor, so a failure of the editor's font leaves
// textFont holding it.
MainWindow& MainWindow::selectFont() {
    IFont font(&editor);
    textFont = font;
    IFontDialog::Settings settings(&font);
    settings.setTitle(kStringFontDialogTitle);
    IFontDialog dialog(IWindow::desktopWindow(), this, IFontDialog::defaultStyle(), settings);
    if (dialog.pressedOK()) {
        textFont = font;
        editor.setFont(font);
    }
    return *this;
}
