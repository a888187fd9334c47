/*
 * Supplies default descriptions; overriding asString alone also changes asDebugInfo.
 */
#include "platform/library/ivbase.h"

IString IVBase::asString() const {
    return "IVBase";
}

IString IVBase::asDebugInfo() const {
    return asString();
}
