/*
 * Builds a menu bar from a resource and connects it to its frame through three callbacks that hand
 * item ids to FrameInternals. The frame and the IMenu base point to the tree owned here, so the
 * frame must outlive this object.
 */
#include "platform/window/imenu_bar.h"

#include <QMenuBar>
#include <string>

#include "platform/library/iexception.h"
#include "platform/window/iframe_window.h"
#include "platform/window/main_thread_call.h"
#include "platform/window/qt/frame_internals.h"
#include "platform/window/qt/frame_widget.h"
#include "platform/window/qt/menu_tree.h"

IMenuBar::IMenuBar(const IResourceId& menuId, IFrameWindow* frame) : frame_(frame) {
    const MenuResource* resource = findMenuResource(menuId);
    // Checked before the frame is touched, so a missing menu leaves the frame's present one in
    // place.
    if (!resource) throw IAccessError("the program has no menu " + std::to_string(menuId.id()));
    onMainThread([&] {
        auto* widget = static_cast<QMainWindow*>(frame->widget());
        MenuTree::Callbacks callbacks{
            [frame](unsigned long id) {
                FrameInternals::postCommand(*frame, id, ICommandEvent::menu);
            },
            [frame](unsigned long id) { FrameInternals::menuShowing(*frame, id); },
            [frame](unsigned long id) { FrameInternals::showMenuHelp(*frame, id); },
        };
        tree_ = std::make_unique<MenuTree>(*resource, widget, std::move(callbacks));
        widget->setMenuBar(tree_->bar());
        FrameInternals::setMenu(*frame, tree_.get());
        setTree(tree_.get());
    });
}

IMenuBar::~IMenuBar() {
    onMainThread([&] {
        // The frame may have been given another tree since; only this one is taken off, before it
        // is deleted.
        if (FrameInternals::menu(*frame_) == tree_.get()) FrameInternals::setMenu(*frame_, nullptr);
        tree_.reset();
    });
}
