#include "OrvixDriverQINSy.h"

#include "drivers/positioning/PositioningDriverProfiles.h"

OrvixDriverQINSy::OrvixDriverQINSy()
    : PositioningDriver(PositioningDriverProfiles::qinsyNav())
{ }
