/*
 * Wraps the included XPM image as the icon resource numbered 100.
 */
#include "resources/icon_100.h"

namespace {
#include "resources/icon_100.xpm"
}  // namespace

const IconResource kIcon100 = {100, icon100Xpm};
