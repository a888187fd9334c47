// The program's resources, as the window layer loads them by id.

#include "platform/library/resource_module.h"
#include "resources/accelerator_table_100.h"
#include "resources/dialog_templates.h"
#include "resources/icon_100.h"
#include "resources/menu_100.h"
#include "resources/string_table.h"

// Gathers the resource tables into one module, built on the first call and shared by later ones.
// Each array is followed by its count, written by hand: a third dialog template needs the 2 raised
// to 3.
const ResourceModule& programResourceModule() {
    static const MenuResource menus[] = {kMenu100};
    static const AcceleratorTableResource acceleratorTables[] = {kAcceleratorTable100};
    static const IconResource icons[] = {kIcon100};
    static const DialogTemplateResource dialogTemplates[] = {kDialogTemplate4115,
                                                             kDialogTemplate4116};
    static const ResourceModule module = {
        resourceString, menus, 1, acceleratorTables, 1, icons, 1, dialogTemplates, 2,
    };
    return module;
}
