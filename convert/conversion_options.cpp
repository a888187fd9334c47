/*
 * Defines the conversion's shared state, with every option off at start.
 */
#include "convert/conversion_options.h"

int NoNL = 0;
int NoBR = 0;
int AddUrl = 0;
int MixUrl = 0;
int SaveTemp = 0;

std::atomic<int> conversionFailed{0};

IString autoSaveFileName;
