/*
 * Builds a fixed-size dialog from a template whose item 0 describes the dialog itself and whose
 * later items become its child widgets. The template measures upwards from the lower edge and Qt
 * downwards from the top, so each vertical position is turned over against the height of what
 * contains it. Button clicks and reject meet in command, which asks the frame's handlers first and
 * calls dismiss when none takes the command. The result is stored before the modal loop ends, so
 * showModally can return it after exec.
 */
#include "platform/window/qt/dialog_widget.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "platform/window/ievent.h"
#include "platform/window/iframe_window.h"
#include "platform/window/qt/event_delivery.h"

namespace {

constexpr unsigned long kDefaultButton = 0x0400;
constexpr unsigned long kCancelCommand = 2;

// Rounds to the nearest pixel: with an average character width of 7 the unit is 1.75, and 50 units
// give 87.5, so 88.
int pixels(int units, double unit) {
    return static_cast<int>(std::lround(units * unit));
}

// A null text counts as empty; other text is decoded the way Qt decodes file names.
QString textOf(const DialogItem& item) {
    return QFile::decodeName(item.text ? item.text : "");
}

}  // namespace

QString controlName(unsigned long id) {
    return QString::number(id);
}

DialogWidget::DialogWidget(IFrameWindow* frame, const DialogTemplateResource& dialogTemplate,
                           QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      frame_(frame) {
    // Dialog units: a quarter of the average character width across, an
    // eighth of the character height up.
    QFontMetrics metrics(font());
    double unitX = metrics.averageCharWidth() / 4.0;
    double unitY = metrics.height() / 8.0;
    const DialogItem& self = dialogTemplate.items[0];
    setWindowTitle(textOf(self));
    int width = pixels(self.width, unitX);
    int height = pixels(self.height, unitY);
    setFixedSize(width, height);
    int desktopHeight = QApplication::primaryScreen()->virtualGeometry().height();
    // self.y is the height of the dialog's lower edge above the desktop's: on a desktop 1080 high,
    // 200 pixels up and 300 tall gives a top of 580.
    move(pixels(self.x, unitX), desktopHeight - pixels(self.y, unitY) - height);
    QWidget* previous = nullptr;
    for (std::size_t i = 1; i < dialogTemplate.count; ++i) {
        addControl(dialogTemplate.items[i], unitX, unitY, height);
        QWidget* added = control(dialogTemplate.items[i].id);
        // Tab order follows template order. Labels take no focus and are passed over, so previous
        // stays the last control that does.
        if (previous && added->focusPolicy() != Qt::NoFocus) setTabOrder(previous, added);
        if (added->focusPolicy() != Qt::NoFocus) previous = added;
    }
}

void DialogWidget::addControl(const DialogItem& item, double unitX, double unitY,
                              int clientHeight) {
    QWidget* control = nullptr;
    switch (item.windowClass) {
        case DialogItemClass::pushButton: {
            auto* button = new QPushButton(textOf(item), this);
            button->setDefault((item.style & kDefaultButton) != 0);
            // The click comes long after item has gone out of scope, so the lambda holds a copy of
            // the id.
            unsigned long id = item.id;
            connect(button, &QPushButton::clicked, this, [this, id] { command(id); });
            control = button;
            break;
        }
        case DialogItemClass::staticText:
            control = new QLabel(textOf(item), this);
            static_cast<QLabel*>(control)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            break;
        case DialogItemClass::entryField:
            control = new QLineEdit(textOf(item), this);
            break;
        case DialogItemClass::frame:
            return;
    }
    // control() finds a child by this name alone, so it must be set before the constructor looks
    // the new control up.
    control->setObjectName(controlName(item.id));
    int width = pixels(item.width, unitX);
    // A control never shows smaller than its text needs; it grows upwards
    // from its lower edge.
    int height = std::max(pixels(item.height, unitY), control->sizeHint().height());
    // With a client 300 high and an item 20 pixels up, the lower edge is at 280; a height of 30
    // then puts the top at 250.
    int bottom = clientHeight - pixels(item.y, unitY);
    control->setGeometry(pixels(item.x, unitX), bottom - height, width, height);
}

QWidget* DialogWidget::control(unsigned long id) const {
    return findChild<QWidget*>(controlName(id), Qt::FindDirectChildrenOnly);
}

unsigned long DialogWidget::showModally() {
    setWindowModality(Qt::ApplicationModal);
    exec();
    return result_;
}

// done takes an int, so the full value is kept in result_, and set first because done ends exec.
void DialogWidget::dismiss(unsigned long result) {
    result_ = result;
    done(static_cast<int>(result));
}

// QDialog's own reject would close at once; going through command lets a handler keep the dialog
// open.
void DialogWidget::reject() {
    command(kCancelCommand);
}

void DialogWidget::command(unsigned long id) {
    ICommandEvent event(frame_, id, ICommandEvent::pushButton);
    // A handler may have called dismiss itself and still answered false; the visibility test keeps
    // that result from being overwritten by id.
    if (!deliverEvent(*frame_, event) && isVisible()) dismiss(id);
}
