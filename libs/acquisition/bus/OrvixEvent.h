#pragma once

#include "acquisition/bus/OrvixMultiMessage.h"

#include <QEvent>

namespace Tvl::OrvixShared {

// Carries its own copy of a batch to one receiving pipe.
class OrvixEvent : public QEvent
{
public:
    static constexpr QEvent::Type eventType = QEvent::User;

    explicit OrvixEvent(const OrvixMultiMessage &multiMessage);
    ~OrvixEvent() override;

    const OrvixMultiMessage &multiMessage() const { return m_multiMessage; }

private:
    OrvixMultiMessage m_multiMessage;
};

} // namespace Tvl::OrvixShared
