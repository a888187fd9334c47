/*
 * Runs the toolkit's file dialog to its end inside the constructor, so a constructed object
 * already holds the answer. The settings become a start directory, a name filter and a preselected
 * name; the user's choice is stored as an absolute path in the file system's encoding.
 */
#include "platform/window/ifile_dialog.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

#include "platform/window/iwindow.h"
#include "platform/window/main_thread_call.h"
#include "platform/window/qt/file_dialog_start.h"
#include "platform/window/qt/qt_application.h"

IFileDialog::Settings& IFileDialog::Settings::setOpenDialog() {
    openDialog_ = true;
    return *this;
}

IFileDialog::Settings& IFileDialog::Settings::setSaveAsDialog() {
    openDialog_ = false;
    return *this;
}

IFileDialog::Settings& IFileDialog::Settings::setFileName(const char* fileName) {
    fileName_ = IString(fileName);
    return *this;
}

IFileDialog::Style IFileDialog::defaultStyle() {
    return Style(0);
}

IFileDialog::IFileDialog(IWindow*, IWindow* owner, const Settings& settings, const Style&) {
    onMainThread([&] {
        qtApplication();
        bool open = settings.isOpenDialog();
        FileDialogStart start =
            fileDialogStart(QFile::decodeName(settings.fileName().c_str()), open);
        QWidget* ownerWidget =
            owner && owner != IWindow::desktopWindow() ? owner->widget() : nullptr;
        QFileDialog dialog(ownerWidget);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        // ExistingFile accepts only a file that is there, while AnyFile lets the user type a new
        // name to save under.
        dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setWindowModality(Qt::ApplicationModal);
        // Name filters match regardless of letter case without this flag.
        dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
        dialog.setDirectory(start.directory);
        if (!start.nameFilter.isEmpty()) dialog.setNameFilter(start.nameFilter);
        if (!start.fileName.isEmpty()) dialog.selectFile(start.fileName);
        // An accepted dialog with no file selected counts as cancelled, so pressedOK_ is true only
        // when there is a path to store.
        pressedOK_ = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
        if (pressedOK_) {
            // A relative name is resolved against the process's current directory and dot segments
            // are removed: with /home/a current, ../b/x.txt becomes /home/b/x.txt.
            QString chosen =
                QDir::cleanPath(QDir::current().absoluteFilePath(dialog.selectedFiles().value(0)));
            fileName_ = IString(QFile::encodeName(chosen).toStdString());
        }
    });
}

IString IFileDialog::fileName(unsigned long index) const {
    return index == 0 ? fileName_ : IString();
}
