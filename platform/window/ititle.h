#pragma once
// The title of a frame: an object text and a view text. The title bar shows
// the object text and, when the view text is not empty, " - " and the view
// text. A text given by id is the program's string of that id (id 0: empty).
// Texts are bytes in the locale's encoding. Callable from any thread.

#include "platform/library/istring.h"
#include "platform/library/resource_module.h"

class IWindow;

class ITitle {
  public:
    ITitle(IWindow* frame, const IResourceId& objectTextId, const IResourceId& viewTextId = 0,
           unsigned long viewNumber = 0);

    ITitle& setObjectText(const char* text);
    ITitle& setObjectText(const IResourceId& textId);
    ITitle& setViewText(const char* text);
    ITitle& setViewText(const IResourceId& textId);

    IString objectText() const;
    IString viewText() const;
    // What the title bar shows.
    IString text() const;

  private:
    ITitle& setText(IString& part, const char* text);
    void update();

    IWindow* frame_;
    IString objectText_;
    IString viewText_;
};
