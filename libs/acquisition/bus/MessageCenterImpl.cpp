/*
 * Holds the one distributor of the process in an atomic pointer and forwards bus calls to it.
 * Registering a pipe creates the distributor on demand, while unregistering and sending only use
 * one that already exists. A single message is wrapped as a batch, so both kinds of sending take
 * one path into postToSubscribers.
 */
#include "acquisition/bus/MessageCenterImpl.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/bus/OrvixMultiMessage.h"
#include "acquisition/bus/QDistributor.h"

#include <atomic>
#include <memory>

namespace Tvl::OrvixShared::MessageCenterImpl {

namespace {

// Owns the distributor between its creation and destroyDistributor.
std::atomic<QDistributor *> processDistributor { nullptr };

QDistributor *existingOrNewDistributor()
{
    QDistributor *current = processDistributor.load(std::memory_order_acquire);
    if (current)
        return current;
    // When another thread has won, the failed exchange puts its distributor into current and the
    // one created here is deleted unused.
    auto created = std::make_unique<QDistributor>();
    // Two first registrations at once must still give one distributor.
    if (processDistributor.compare_exchange_strong(
            current, created.get(), std::memory_order_acq_rel))
        return created.release();
    return current;
}

} // namespace

QDistributor *distributor()
{
    return processDistributor.load(std::memory_order_acquire);
}

void createDistributor()
{
    existingOrNewDistributor();
}

void registerPipe(MessagePipe *pipe)
{
    existingOrNewDistributor()->addPipe(pipe);
}

void unregisterPipe(MessagePipe *pipe)
{
    if (QDistributor *current = distributor())
        current->removePipe(pipe);
}

void destroyDistributor()
{
    // The pointer is swapped out first, so later calls find null; the old lists are then emptied
    // under their locks before the distributor is deleted.
    std::unique_ptr<QDistributor> old(
        processDistributor.exchange(nullptr, std::memory_order_acq_rel));
    if (old)
        old->clear();
}

void distributeMessage(const MessagePipe *sender, const OrvixMessage &message)
{
    distributeMultiMessage(sender, OrvixMultiMessage(message));
}

void distributeMultiMessage(const MessagePipe *sender, const OrvixMultiMessage &multiMessage)
{
    if (multiMessage.items().isEmpty())
        return;
    if (QDistributor *current = distributor())
        current->postToSubscribers(sender, multiMessage);
}

} // namespace Tvl::OrvixShared::MessageCenterImpl
