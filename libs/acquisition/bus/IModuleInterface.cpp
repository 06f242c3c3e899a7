#include "acquisition/bus/IModuleInterface.h"

#include "acquisition/bus/MessageCenterImpl.h"

namespace Tvl::OrvixShared {

IModuleInterface::~IModuleInterface()
{
    MessageCenterImpl::unregisterPipe(&m_pipe);
}

void IModuleInterface::receiveMultiMessage(const OrvixMultiMessage &multiMessage)
{
    for (const OrvixMessage &message : multiMessage.toMessages())
        receiveMessage(message);
}

void IModuleInterface::receiveMessage(const OrvixMessage &) { }

void IModuleInterface::sendMessage(const OrvixMessage &message)
{
    MessageCenterImpl::distributeMessage(&m_pipe, message);
}

void IModuleInterface::sendMultiMessage(const OrvixMultiMessage &multiMessage)
{
    MessageCenterImpl::distributeMultiMessage(&m_pipe, multiMessage);
}

} // namespace Tvl::OrvixShared
