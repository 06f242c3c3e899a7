/*
 * Connects one party to the distributor in both directions of its life: attaching stores a handler
 * and the subscribed kinds and registers the pipe, and customEvent later unpacks each posted
 * OrvixEvent and passes its batch to the party's receiveMultiMessage.
 */
#include "acquisition/bus/MessagePipe.h"

#include "acquisition/bus/BusKinds.h"
#include "acquisition/bus/EventHandOff.h"
#include "acquisition/bus/IModuleInterface.h"
#include "acquisition/bus/MessageCenterImpl.h"
#include "acquisition/bus/OrvixEvent.h"

namespace Tvl::OrvixShared {

MessagePipe::MessagePipe() = default;

MessagePipe::~MessagePipe() = default;

void MessagePipe::attachModule(IModuleInterface *module, const QVector<qint32> &kinds)
{
    // Without this, attaching twice would leave the pipe in the lists twice and deliver each batch
    // twice.
    if (m_registered)
        MessageCenterImpl::unregisterPipe(this);

    // A party that is no QObject gives null here, which leaves the pipe without a parent.
    setParent(dynamic_cast<QObject *>(module));
    m_handler = [module](const OrvixMultiMessage &multiMessage) {
        module->receiveMultiMessage(multiMessage);
    };
    // Must precede registration, because addPipe reads the kinds to choose the lists.
    m_subscribedKinds = kinds;
    // Only now that a handler is bound may batches arrive.
    MessageCenterImpl::registerPipe(this);
    m_registered = true;
}

void MessagePipe::attachModuleBroadcastOnly(IModuleInterface *module)
{
    attachModule(module, {});
}

QVector<qint32> MessagePipe::defaultKinds()
{
    return { BusKind::RawData, BusKind::ParsedData, BusKind::PingResult, BusKind::VehiclePosResult };
}

void MessagePipe::attachModuleDefaultKinds(IModuleInterface *module)
{
    attachModule(module, defaultKinds());
}

void MessagePipe::customEvent(QEvent *event)
{
    EventHandOff::take(event);
    if (event->type() != OrvixEvent::eventType)
        return;
    const auto *orvixEvent = dynamic_cast<const OrvixEvent *>(event);
    if (!orvixEvent)
        return;
    if (m_handler)
        m_handler(orvixEvent->multiMessage());
    event->accept();
}

} // namespace Tvl::OrvixShared
