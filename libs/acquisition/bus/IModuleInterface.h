#pragma once

#include "acquisition/bus/MessagePipe.h"
#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/bus/OrvixMultiMessage.h"

namespace Tvl::OrvixShared {

// A party on the bus, owning its pipe. A party that is also a QObject names
// QObject first among its bases, so that the pipe (a Qt child of the party)
// goes before the QObject part that would otherwise delete it.
class IModuleInterface
{
public:
    // Leaves the bus before the pipe goes.
    virtual ~IModuleInterface();
    // Default: each item as a message of its own, in order.
    virtual void receiveMultiMessage(const OrvixMultiMessage &multiMessage);
    virtual void receiveMessage(const OrvixMessage &message);
    virtual void sendMessage(const OrvixMessage &message);
    virtual void sendMultiMessage(const OrvixMultiMessage &multiMessage);

    MessagePipe &messagePipe() { return m_pipe; }
    const MessagePipe &messagePipe() const { return m_pipe; }

protected:
    IModuleInterface() = default;
    IModuleInterface(const IModuleInterface &) = delete;
    IModuleInterface &operator=(const IModuleInterface &) = delete;

private:
    MessagePipe m_pipe;
};

} // namespace Tvl::OrvixShared
