/*
 * Each run hands over to one worker of the window, while the base class counts the live objects.
 */
#include "app/thread_functions.h"

#include <atomic>

#include "app/main_window.h"

namespace {

// Atomic, since objects may be made and freed on different threads.
std::atomic<unsigned long> alive{0};

}  // namespace

unsigned long WindowThreadFn::jobsAlive() {
    return alive.load();
}

WindowThreadFn::WindowThreadFn(MainWindow* window) : window(window) {
    alive.fetch_add(1);
}

WindowThreadFn::~WindowThreadFn() {
    alive.fetch_sub(1);
}

void ConvertThreadFn::run() {
    window->convertSource();
}

void RawLoadThreadFn::run() {
    window->loadRawSource();
}

void SaveThreadFn::run() {
    window->saveText();
}
