#include "istring.h"
