#include "FakeTcpDriver.h"
