#include "FakeNoKindDriver.h"
