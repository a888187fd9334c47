#pragma once
// Menu 100: the main window's menu bar.

#include "platform/library/resource_module.h"

extern const MenuResource kMenu100;
