#pragma once
// Environment look-up as the control program offers it.

// Finds the environment variable name; answers 0 and sets *value to its text
// (valid until the environment changes), or non-zero when there is no such
// variable.
unsigned long DosScanEnv(const char* name, const char** value);
