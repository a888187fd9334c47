#pragma once
// The root of the library's classes that describe themselves.

#include "platform/library/istring.h"

class IVBase {
  public:
    virtual ~IVBase() = default;
    // A short description of the object for people.
    virtual IString asString() const;
    // The same with details for debugging.
    virtual IString asDebugInfo() const;
};
