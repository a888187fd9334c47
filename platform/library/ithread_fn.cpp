#include "ithread_fn.h"

#include "ivbase.h"

IString IVBase::asString() const { return "IVBase"; }

IString IVBase::asDebugInfo() const { return asString(); }

void IThreadFn::addRef() { count_.fetch_add(1, std::memory_order_relaxed); }

void IThreadFn::removeRef() {
    if (count_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

IString IThreadFn::asString() const { return "IThreadFn"; }
