#include "OrvixDriverQINSy.h"

#include "drivers/positioning/PositioningDriverSpecs.h"

OrvixDriverQINSy::OrvixDriverQINSy()
    : PositioningDriver(PositioningDriverSpecs::qinsyNav())
{ }
