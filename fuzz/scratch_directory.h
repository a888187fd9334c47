#pragma once
// The conversion fuzzers write the work file "__tmp2__" into the current
// directory, so they run in a scratch directory of their own. libFuzzer reads
// and writes its corpus folders and crash inputs by the paths it was given
// after that move: linking scratch_directory.cpp also gives the fuzzer an
// LLVMFuzzerInitialize that makes every relative path it was given absolute
// first, and sends crash inputs to the starting directory unless a prefix is
// given.

// Moves the process into a new directory under /tmp named after stem; only
// the first call moves it. Aborts when it cannot.
void enterScratchDirectory(const char* stem);
