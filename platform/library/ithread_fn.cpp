/*
 * Counts uses atomically, so whichever thread releases last deletes the object.
 */
#include "platform/library/ithread_fn.h"

void IThreadFn::addRef() {
    count_.fetch_add(1, std::memory_order_relaxed);
}

void IThreadFn::removeRef() {
    // The acquire-release order makes other holders' earlier writes visible before the delete.
    if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

IString IThreadFn::asString() const {
    return "IThreadFn";
}
