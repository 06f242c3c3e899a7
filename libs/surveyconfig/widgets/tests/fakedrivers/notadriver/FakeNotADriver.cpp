#include "FakeNotADriver.h"
