#pragma once
// The platform library's exception family. An exception carries a stack of
// message texts: the first text it was raised with, and any that handlers
// added on its way up. text(0) is the newest.

#include <string>
#include <vector>

class IException {
  public:
    // An exception without a text, which handlers may still add to.
    IException() = default;
    explicit IException(std::string text, unsigned long errorId = 0);
    virtual ~IException() = default;

    // Adds a newer text on top of the stack.
    IException& appendText(std::string text);

    // The text at index (0 = newest, textCount() - 1 = the first); an index
    // past the stack gives an empty text.
    const char* text(unsigned long index = 0) const;
    unsigned long textCount() const { return static_cast<unsigned long>(texts_.size()); }

    // The system's error number where one caused the exception, else 0.
    unsigned long errorId() const { return errorId_; }

    // The class's own name, such as "IAccessError".
    virtual const char* name() const { return "IException"; }

  private:
    std::vector<std::string> texts_;  // oldest first
    unsigned long errorId_ = 0;
};

#define TAGRINSE_DECLARE_EXCEPTION(Child, Parent)            \
    class Child : public Parent {                            \
      public:                                                \
        using Parent::Parent;                                \
        const char* name() const override { return #Child; } \
    }

// A system or runtime call of the access class failed (a file that cannot be
// opened or read, for instance).
TAGRINSE_DECLARE_EXCEPTION(IAccessError, IException);
// The object is not in a state that allows the request (nothing selected, no
// text on the clipboard).
TAGRINSE_DECLARE_EXCEPTION(IInvalidRequest, IException);
// An argument is outside what the call accepts.
TAGRINSE_DECLARE_EXCEPTION(IInvalidParameter, IException);
// The system could not provide a resource (a thread, memory).
TAGRINSE_DECLARE_EXCEPTION(IResourceExhausted, IException);
TAGRINSE_DECLARE_EXCEPTION(IOutOfMemory, IResourceExhausted);

#undef TAGRINSE_DECLARE_EXCEPTION

// Builds an IAccessError from errno after a failed call: "<call>: <strerror>",
// with errno as the error id.
IAccessError accessErrorFromErrno(const std::string& call, int errnoValue);
