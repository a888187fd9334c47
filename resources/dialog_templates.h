#pragma once
// Dialog templates 4115 (a default directory) and 4116 (the default
// extension of output files): one entry field with its label, OK and Cancel.

#include "platform/library/resource_module.h"

// The entry field and its label in both templates.
enum : unsigned long {
    kDialogEntryField = 5635,
    kDialogEntryLabel = 5636,
};

extern const DialogTemplateResource kDialogTemplate4115;
extern const DialogTemplateResource kDialogTemplate4116;
