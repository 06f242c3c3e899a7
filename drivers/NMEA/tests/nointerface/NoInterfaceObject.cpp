#include "NoInterfaceObject.h"
