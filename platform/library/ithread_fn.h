#pragma once
// Reference-counted work for a thread, and the smart reference that holds it.

#include <atomic>

#include "platform/library/ivbase.h"

// A unit of work that a thread runs. The use count starts at 1 for whoever
// made the object with new; the release that drops it to 0 deletes it.
// addRef and removeRef may be called from any thread.
class IThreadFn : public IVBase {
  public:
    IThreadFn() = default;
    IThreadFn(const IThreadFn&) = delete;
    IThreadFn& operator=(const IThreadFn&) = delete;

    virtual void addRef();
    virtual void removeRef();
    virtual void run() = 0;

    unsigned long useCount() const { return count_.load(); }

    IString asString() const override;

  protected:
    ~IThreadFn() override = default;  // only removeRef deletes

  private:
    std::atomic<unsigned long> count_{1};
};

// Holds one reference to a reference-counted object for as long as it lives.
template <class T>
class IReference {
  public:
    IReference() = default;
    // Takes a reference of its own to object (which may be null).
    explicit IReference(T* object) : object_(object) {
        if (object_) object_->addRef();
    }
    IReference(const IReference& other) : IReference(other.object_) {}
    IReference& operator=(const IReference& other) {
        IReference copy(other);
        std::swap(object_, copy.object_);
        return *this;
    }
    ~IReference() {
        if (object_) object_->removeRef();
    }

    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    T* get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

  private:
    T* object_ = nullptr;
};
