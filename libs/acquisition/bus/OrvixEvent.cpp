#include "acquisition/bus/OrvixEvent.h"

#include "acquisition/bus/EventHandOff.h"

namespace Tvl::OrvixShared {

OrvixEvent::OrvixEvent(const OrvixMultiMessage &multiMessage)
    : QEvent(eventType)
    , m_multiMessage(multiMessage)
{ }

// Also where Qt discards the event undelivered, in whichever thread that is.
OrvixEvent::~OrvixEvent()
{
    EventHandOff::take(this);
}

} // namespace Tvl::OrvixShared
