/*
 * Applies the runtime's remove-unless-held call to the work file's fixed name.
 */
#include "convert/work_file.h"

#include "platform/runtime/exclusive_file.h"

int removeWorkFileUnlessHeld() {
    return rt::removeUnlessHeld(kWorkFileName);
}
