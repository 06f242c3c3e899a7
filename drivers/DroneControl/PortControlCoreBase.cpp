#include "PortControlCoreBase.h"

PortControlCoreBase::PortControlCoreBase(const DroneControlSetup &setup, IOPortControl *owner)
    : m_setup(setup)
    , m_owner(owner)
{ }

PortControlCoreBase::~PortControlCoreBase() = default;
