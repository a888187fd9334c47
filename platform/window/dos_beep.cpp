/*
 * Rings the desktop's bell on the main thread, asking for the Qt application before beeping.
 */
#include "platform/window/dos_beep.h"

#include <QApplication>

#include "platform/window/main_thread_call.h"
#include "platform/window/qt/qt_application.h"

unsigned long DosBeep(unsigned long /*frequency*/, unsigned long /*duration*/) {
    onMainThread([] {
        qtApplication();
        QApplication::beep();
    });
    return 0;
}
