#include "platform/window/ifont_dialog.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontDialog>

#include "platform/library/iexception.h"
#include "platform/window/ifont.h"
#include "platform/window/iwindow.h"
#include "platform/window/main_thread_call.h"
#include "platform/window/qt/qt_application.h"

IFontDialog::Settings::Settings(IFont* font) : font_(font) {
    if (!font_) throw IInvalidParameter("WinFontDlg: the settings need a font");
}

IFontDialog::Settings& IFontDialog::Settings::setTitle(const char* title) {
    title_ = IString(title);
    return *this;
}

IFontDialog::Settings& IFontDialog::Settings::setTitle(const IResourceId& titleId) {
    return setTitle(findResourceString(titleId));
}

// Qt's own dialog, never the desktop's, so that it behaves the same
// everywhere; the parent stands for the desktop, and Qt's parent is the owner,
// above which the dialog stays and is centred.
IFontDialog::IFontDialog(IWindow*, IWindow* owner, const Style&, Settings& settings) {
    pressedOK_ = onMainThread([&] {
        qtApplication();
        QWidget* ownerWidget = nullptr;
        if (owner && owner != IWindow::desktopWindow()) {
            ownerWidget = owner->widget();
            if (!ownerWidget) throw IAccessError("WinFontDlg: the owner window no longer exists");
        }
        if (QFontDatabase::families().isEmpty())
            throw IAccessError("WinFontDlg: the system offers no fonts");
        QFontDialog dialog(settings.font_->qtFont(), ownerWidget);
        dialog.setOption(QFontDialog::DontUseNativeDialog);
        dialog.setWindowTitle(QFile::decodeName(settings.title_.c_str()));
        dialog.setWindowModality(Qt::ApplicationModal);
        if (dialog.exec() != QDialog::Accepted) return false;
        settings.font_->adopt(dialog.selectedFont());
        return true;
    });
}
