#pragma once

#include <QObject>
#include <QVector>

#include <array>
#include <mutex>

namespace Tvl::OrvixShared {

class MessagePipe;
class OrvixMultiMessage;

namespace MessageCenterImpl {

// The process's subscriber lists. Raw, parsed and result data reach only the
// pipes subscribed to them; everything else reaches every pipe. Each list
// has its own mutex; where several are held they are taken in list order.
class QDistributor : public QObject
{
    Q_OBJECT

public:
    QDistributor();
    ~QDistributor() override;

    void addPipe(MessagePipe *pipe);
    void removePipe(MessagePipe *pipe);
    void clear();
    // Posts a copy of the batch to every pipe of the list its flags select,
    // except the sender's.
    void postToSubscribers(const MessagePipe *sender, const OrvixMultiMessage &multiMessage);

private:
    enum ListIndex
    {
        RawList,
        ParsedList,
        RawOrParsedList,
        ResultsList,
        AllPipesList,
        ListCount
    };

    struct SubscriberList
    {
        std::mutex mutex;
        QVector<MessagePipe *> pipes;
    };

    // Holds every list's mutex, taken and released in list order.
    class AllListsLock
    {
    public:
        explicit AllListsLock(std::array<SubscriberList, ListCount> &lists);
        ~AllListsLock();
        AllListsLock(const AllListsLock &) = delete;
        AllListsLock &operator=(const AllListsLock &) = delete;

    private:
        std::array<SubscriberList, ListCount> &m_lists;
    };

    static ListIndex listFor(const OrvixMultiMessage &multiMessage);
    void append(ListIndex index, MessagePipe *pipe);

    std::array<SubscriberList, ListCount> m_lists;
};

} // namespace MessageCenterImpl
} // namespace Tvl::OrvixShared
