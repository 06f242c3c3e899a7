/*
 * Sorts pipes into lists when they register and posts each batch to the one list that fits its
 * flags. Since every batch uses a single list, a pipe gets it at most once even when it stands in
 * several lists. Delivery is by Qt events, so the sender does not wait for the receivers'
 * handlers.
 */
#include "acquisition/bus/QDistributor.h"

#include "acquisition/bus/BusKinds.h"
#include "acquisition/bus/EventHandOff.h"
#include "acquisition/bus/MessagePipe.h"
#include "acquisition/bus/OrvixEvent.h"
#include "acquisition/bus/OrvixMultiMessage.h"

#include <QCoreApplication>

#include <memory>

namespace Tvl::OrvixShared::MessageCenterImpl {

QDistributor::AllListsLock::AllListsLock(std::array<SubscriberList, ListCount> &lists)
    : m_lists(lists)
{
    for (SubscriberList &list : m_lists)
        list.mutex.lock();
}

QDistributor::AllListsLock::~AllListsLock()
{
    for (SubscriberList &list : m_lists)
        list.mutex.unlock();
}

QDistributor::QDistributor() = default;

QDistributor::~QDistributor() = default;

void QDistributor::addPipe(MessagePipe *pipe)
{
    // The default kinds put a pipe into all five lists; an empty kind list puts it into
    // AllPipesList only. Either result kind is enough for ResultsList.
    bool raw = false;
    bool parsed = false;
    bool results = false;
    for (qint32 kind : pipe->subscribedKinds()) {
        raw = raw || kind == BusKind::RawData;
        parsed = parsed || kind == BusKind::ParsedData;
        results = results || kind == BusKind::PingResult || kind == BusKind::VehiclePosResult;
    }

    if (raw)
        append(RawList, pipe);
    if (parsed)
        append(ParsedList, pipe);
    if (raw || parsed)
        append(RawOrParsedList, pipe);
    if (results)
        append(ResultsList, pipe);
    append(AllPipesList, pipe);
}

void QDistributor::removePipe(MessagePipe *pipe)
{
    // Holding all the mutexes takes the pipe out of every list in one step and waits for any
    // posting in progress.
    AllListsLock lock(m_lists);
    for (SubscriberList &list : m_lists)
        list.pipes.removeOne(pipe);
}

void QDistributor::clear()
{
    AllListsLock lock(m_lists);
    for (SubscriberList &list : m_lists)
        list.pipes.clear();
}

void QDistributor::postToSubscribers(
    const MessagePipe *sender, const OrvixMultiMessage &multiMessage)
{
    SubscriberList &list = m_lists[listFor(multiMessage)];
    // Held while posting, so no pipe can leave the list meanwhile.
    std::lock_guard<std::mutex> lock(list.mutex);
    for (MessagePipe *pipe : qAsConst(list.pipes)) {
        if (pipe == sender)
            continue;
        // Qt deletes each event after delivery, so each receiver needs its own.
        auto event = std::make_unique<OrvixEvent>(multiMessage);
        // Comes before postEvent, because once queued the event may be handled and deleted by the
        // receiver's thread at any moment.
        EventHandOff::post(event.get());
        // Low priority: a receiver's queued signal calls go first. Qt's queue owns the event.
        QCoreApplication::postEvent(pipe, event.release(), Qt::LowEventPriority);
    }
}

// The order of the tests decides mixed batches. Kinds 504 and 503 together go to pipes subscribed
// to either; 504 with 100 goes to RawList alone, as the result flag counts only without raw and
// parsed data.
QDistributor::ListIndex QDistributor::listFor(const OrvixMultiMessage &multiMessage)
{
    const bool raw = multiMessage.hasRawData();
    const bool parsed = multiMessage.hasParsedData();
    if (raw && parsed)
        return RawOrParsedList;
    if (raw)
        return RawList;
    if (parsed)
        return ParsedList;
    if (multiMessage.hasResults())
        return ResultsList;
    return AllPipesList;
}

void QDistributor::append(ListIndex index, MessagePipe *pipe)
{
    SubscriberList &list = m_lists[index];
    std::lock_guard<std::mutex> lock(list.mutex);
    list.pipes.append(pipe);
}

} // namespace Tvl::OrvixShared::MessageCenterImpl
