#pragma once
// Matching a key press against an accelerator table.

#include "platform/library/resource_module.h"

class QKeyEvent;

// The first row of table that the key press matches, or nullptr. A character
// row matches the character the key types (its case decided by Shift and
// Caps Lock) with exactly the row's Ctrl and Alt; a virtual-key row matches
// the key with exactly the row's Shift, Ctrl and Alt.
const AcceleratorRow* findAccelerator(const AcceleratorTableResource& table, const QKeyEvent& key);
