/*
 * Implements frames over two kinds of Qt widget: a FrameWidget for an ordinary frame and a
 * DialogWidget built from a template resource. Methods meant for one kind find it by dynamic_cast
 * and, on the other, do nothing, answer a default or throw. Position and size go through the
 * frame's FramePlacement instead of straight to the widget. FrameInternals opens the private data
 * to the rest of the layer and turns commands and opening menus into events for the frame.
 */
#include "platform/window/iframe_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QMetaObject>
#include <QPixmap>
#include <QScreen>
#include <string>

#include "platform/library/iexception.h"
#include "platform/window/iinfo_area.h"
#include "platform/window/isubmenu.h"
#include "platform/window/main_thread_call.h"
#include "platform/window/qt/accelerator_router.h"
#include "platform/window/qt/dialog_widget.h"
#include "platform/window/qt/event_delivery.h"
#include "platform/window/qt/frame_internals.h"
#include "platform/window/qt/frame_placement.h"
#include "platform/window/qt/frame_widget.h"
#include "platform/window/qt/menu_tree.h"
#include "platform/window/qt/qt_application.h"

// Created only after the base class has its widget, which placement needs. The raw pointers are
// borrowed: destroying this record deletes none of their targets.
struct IFrameWindow::Data {
    explicit Data(QWidget* widget) : placement(widget) {}
    FramePlacement placement;
    const AcceleratorTableResource* accelerators = nullptr;
    MenuTree* menu = nullptr;
    IInfoArea* infoArea = nullptr;
    IWindow* client = nullptr;
};

namespace {

// The size proposed for a new frame, as a share of the desktop.
constexpr int kProposedShareNumerator = 3;
constexpr int kProposedShareDenominator = 5;

// Called while the base class is being initialized, so the frame's own members, data_ included, do
// not exist yet; the pointer may be passed on but not used to reach them.
FrameWidget* makeFrame(IFrameWindow* frame) {
    return onMainThread([&] {
        qtApplication();
        return new FrameWidget(frame);
    });
}

// The geometry a new frame gets: a share of the desktop, centred on it. It
// is the frame's (decorations included) from the start, so a frame asked for
// its position and size before it is shown answers what it will show.
void proposeGeometry(FramePlacement& placement) {
    QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    // Multiplied before dividing: an available area of 1920 by 1040 gives a frame of 1152 by 624,
    // placed 384 from its left edge and 208 from its top.
    QSize size = desktop.size() * kProposedShareNumerator / kProposedShareDenominator;
    QPoint topLeft = desktop.topLeft() + QPoint((desktop.width() - size.width()) / 2,
                                                (desktop.height() - size.height()) / 2);
    placement.sizeTo(ISize(size.width(), size.height()));
    // Qt gives the top edge with y counted downwards, while IPoint wants the lower-left corner
    // with y counted upwards, hence the conversion from top, height and desktop height.
    placement.moveTo(
        IPoint(topLeft.x(), frameBottomY(topLeft.y(), size.height(), desktopHeight())));
}

DialogWidget* makeDialog(IFrameWindow* frame, unsigned long id, IWindow* owner) {
    return onMainThread([&] {
        qtApplication();
        const DialogTemplateResource* dialogTemplate = findDialogTemplate(id);
        // A template without entries is treated like a missing one, before any widget is made.
        if (!dialogTemplate || dialogTemplate->count == 0) {
            throw IAccessError("the program has no dialog template " + std::to_string(id));
        }
        QWidget* ownerWidget =
            owner && owner != IWindow::desktopWindow() ? owner->widget() : nullptr;
        return new DialogWidget(frame, *dialogTemplate, ownerWidget);
    });
}

// Call it on the main thread, where QPixmap belongs. An unknown id throws instead of giving an
// empty icon.
QIcon loadIcon(unsigned long id) {
    const IconResource* icon = findIconResource(id);
    if (!icon) throw IAccessError("the program has no icon " + std::to_string(id));
    return QIcon(QPixmap(icon->xpm));
}

}  // namespace

IFrameWindow::Style IFrameWindow::defaultStyle() {
    return titleBar | systemMenu | minimizeButton | maximizeButton | sizingBorder | windowList;
}

// One id serves as the window's id and as the key of its accelerator table and minimized icon.
// Those two are looked up only when the style asks for them, and a missing one throws out of the
// constructor.
IFrameWindow::IFrameWindow(const Style& style, const IResourceId& id)
    : IWindow(id, makeFrame(this)) {
    onMainThread([&] {
        // Must come first: the accelerator table and the proposed geometry are both stored in this
        // record.
        data_ = std::make_unique<Data>(widget());
        if (style.contains(accelerator)) {
            data_->accelerators = findAcceleratorTable(id);
            if (!data_->accelerators) {
                throw IAccessError("the program has no accelerator table " +
                                   std::to_string(id.id()));
            }
            AcceleratorRouter::install();
        }
        if (style.contains(minimizedIcon)) widget()->setWindowIcon(loadIcon(id));
        proposeGeometry(data_->placement);
    });
}

// The FrameSource argument only selects this overload. Unlike an ordinary frame, a dialog gets no
// proposed geometry here.
IFrameWindow::IFrameWindow(const IResourceId& id, IWindow* owner, FrameSource)
    : IWindow(id, makeDialog(this, id, owner)) {
    onMainThread([&] { data_ = std::make_unique<Data>(widget()); });
}

// Defined here because deleting data_ needs the complete Data type.
IFrameWindow::~IFrameWindow() = default;

// Null for a dialog, and also when widget() is null, so callers must check.
FrameWidget* IFrameWindow::frameWidget() const {
    return dynamic_cast<FrameWidget*>(widget());
}

DialogWidget* IFrameWindow::dialogWidget() const {
    return dynamic_cast<DialogWidget*>(widget());
}

// Throws for an ordinary frame, whereas dismiss ignores one and result answers 0.
unsigned long IFrameWindow::showModally() {
    return onMainThread([&] {
        DialogWidget* dialog = dialogWidget();
        if (!dialog) throw IInvalidRequest("showModally: the frame is not a dialog");
        return dialog->showModally();
    });
}

IFrameWindow& IFrameWindow::dismiss(unsigned long result) {
    onMainThread([&] {
        if (DialogWidget* dialog = dialogWidget()) dialog->dismiss(result);
    });
    return *this;
}

unsigned long IFrameWindow::result() const {
    return onMainThread([&] {
        DialogWidget* dialog = dialogWidget();
        return dialog ? dialog->result() : 0ul;
    });
}

// The old client is hidden but stays a child of the frame, so it can become the client again. A
// null client leaves the frame without one, and a dialog is left unchanged.
IFrameWindow& IFrameWindow::setClient(IWindow* client) {
    onMainThread([&] {
        FrameWidget* frame = frameWidget();
        if (!frame) return;
        // Qt deletes a replaced central widget; the old client keeps its own.
        if (QWidget* old = frame->takeCentralWidget()) {
            old->hide();
            // takeCentralWidget passes ownership to the caller; making the frame the parent again
            // lets Qt still delete the widget with the frame.
            old->setParent(frame);
        }
        data_->client = client;
        if (client && client->widget()) {
            frame->setCentralWidget(client->widget());
            // Needed because a widget that was the client before has been hidden above, even when
            // the same client is set twice in a row.
            client->widget()->show();
        }
    });
    return *this;
}

IWindow* IFrameWindow::client() const {
    return data_->client;
}

IFrameWindow& IFrameWindow::setIcon(const IResourceId& iconId) {
    onMainThread([&] {
        // Loaded before the kind of frame is checked, so an unknown icon id throws for a dialog
        // too.
        QIcon icon = loadIcon(iconId);
        if (FrameWidget* frame = frameWidget()) frame->setWindowIcon(icon);
    });
    return *this;
}

IWindow& IFrameWindow::show(bool showWindow) {
    onMainThread([&] {
        IWindow::show(showWindow);
        // Told only after the window has been shown; hiding it does not reach the placement.
        if (showWindow) data_->placement.shown();
    });
    return *this;
}

IWindow& IFrameWindow::sizeTo(const ISize& size) {
    onMainThread([&] { data_->placement.sizeTo(size); });
    return *this;
}

IWindow& IFrameWindow::moveTo(const IPoint& position) {
    onMainThread([&] { data_->placement.moveTo(position); });
    return *this;
}

IPoint IFrameWindow::position() const {
    return onMainThread([&] { return data_->placement.position(); });
}

ISize IFrameWindow::size() const {
    return onMainThread([&] { return data_->placement.size(); });
}

// Goes up to the top-level window, so a control nested at any depth finds its frame. Answers null
// for a null widget and for one inside a dialog, whose window is no FrameWidget.
IFrameWindow* FrameInternals::frameOf(const QWidget* widget) {
    auto* frame = widget ? dynamic_cast<const FrameWidget*>(widget->window()) : nullptr;
    return frame ? frame->frame() : nullptr;
}

MenuTree* FrameInternals::menu(const IFrameWindow& frame) {
    return frame.data_->menu;
}

void FrameInternals::setMenu(IFrameWindow& frame, MenuTree* menu) {
    frame.data_->menu = menu;
}

void FrameInternals::setInfoArea(IFrameWindow& frame, IInfoArea* infoArea) {
    frame.data_->infoArea = infoArea;
}

const AcceleratorTableResource* FrameInternals::accelerators(const IFrameWindow& frame) {
    return frame.data_->accelerators;
}

// Queues the command and returns before it is handled. For a dialog nothing is queued.
void FrameInternals::postCommand(IFrameWindow& frame, unsigned long id,
                                 ICommandEvent::Source source) {
    FrameWidget* widget = frame.frameWidget();
    if (!widget) return;
    // The widget as context drops the call when the frame is gone first.
    // Whether the command may run is decided again as it is delivered: a
    // command queued before it, a job's starter, may have locked its item,
    // or may be running a modal dialog, which the frame's input then belongs
    // to (else a second Alt+F typed fast would open a second file dialog).
    QMetaObject::invokeMethod(
        widget,
        [&frame, id, source] {
            // The command is dropped, not postponed until the modal dialog closes.
            if (QApplication::activeModalWidget()) return;
            MenuTree* menu = FrameInternals::menu(frame);
            // Without a menu there is no item that could be locked, so the command goes through.
            if (menu && !menu->commandEnabled(id)) return;
            ICommandEvent event(&frame, id, source);
            deliverEvent(frame, event);
        },
        Qt::QueuedConnection);
}

// Delivered at once instead of queued, so handlers run before this call returns. The submenu
// object and the event live only for this delivery, and a handler must not keep references to
// them.
void FrameInternals::menuShowing(IFrameWindow& frame, unsigned long submenuId) {
    ISubmenu submenu(frame.data_->menu, submenuId);
    IMenuEvent event(&frame, submenu);
    deliverEvent(frame, event);
}

void FrameInternals::showMenuHelp(IFrameWindow& frame, unsigned long id) {
    // A frame with no info area set ignores the request.
    if (frame.data_->infoArea) frame.data_->infoArea->showHelpFor(id);
}
