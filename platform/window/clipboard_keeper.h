#pragma once
// On X11 the clipboard's content lives in the process that put it there. When
// this process ends while it owns the clipboard, keepClipboardAfterExit hands
// the text to a small detached keeper program, which holds it until another
// program takes the clipboard. Main thread only; does nothing when this
// process does not own the clipboard or does not run on X11, and after the
// first hand-over (the process is about to end).
void keepClipboardAfterExit();
