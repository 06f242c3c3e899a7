/*
 * Keeps the port's defaulted constructor and destructor out of the header.
 */
#include "GrabDredgingPort.h"

GrabDredgingPort::GrabDredgingPort() = default;

GrabDredgingPort::~GrabDredgingPort() = default;
