#pragma once
// Accelerator table 100: the main window's keys.

#include "platform/library/resource_module.h"

extern const AcceleratorTableResource kAcceleratorTable100;
