#pragma once
// The desktop's warning sound.

// Sounds the desktop's beep; the desktop decides pitch and length, so
// frequency and duration only say what the caller asked for. Callable from
// any thread. Answers 0.
unsigned long DosBeep(unsigned long frequency, unsigned long duration);
