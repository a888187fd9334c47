/*
 * Answers each look-up from programResourceModule() and caches nothing: strings come from the
 * module's own function, the other kinds from one shared linear search over an array and its
 * count.
 */
#include "platform/library/resource_module.h"

namespace {

// Of duplicate ids the first wins; a count of 0 never touches the array, so its pointer may then
// be null.
template <class Resource>
const Resource* findById(const Resource* resources, std::size_t count, unsigned long id) {
    for (std::size_t i = 0; i < count; ++i) {
        if (resources[i].id == id) return &resources[i];
    }
    return nullptr;
}

}  // namespace

const char* findResourceString(unsigned long id) {
    const ResourceModule& module = programResourceModule();
    // A module without strings may leave this function null.
    return module.string ? module.string(id) : nullptr;
}

const MenuResource* findMenuResource(unsigned long id) {
    const ResourceModule& module = programResourceModule();
    return findById(module.menus, module.menuCount, id);
}

const AcceleratorTableResource* findAcceleratorTable(unsigned long id) {
    const ResourceModule& module = programResourceModule();
    return findById(module.acceleratorTables, module.acceleratorTableCount, id);
}

const IconResource* findIconResource(unsigned long id) {
    const ResourceModule& module = programResourceModule();
    return findById(module.icons, module.iconCount, id);
}

const DialogTemplateResource* findDialogTemplate(unsigned long id) {
    const ResourceModule& module = programResourceModule();
    return findById(module.dialogTemplates, module.dialogTemplateCount, id);
}
