#pragma once
// Icon 100: the main window's icon, a page of text with markup brackets.

#include "platform/library/resource_module.h"

extern const IconResource kIcon100;
