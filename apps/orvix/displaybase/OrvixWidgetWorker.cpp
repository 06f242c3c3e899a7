/*
 * Collects bus messages in a bounded queue and hands the whole queue over for each request, so a
 * slow or hidden display holds at most the limit between requests. Survey configuration and global
 * settings skip the queue and go out at once as signals.
 */
#include "displaybase/OrvixWidgetWorker.h"

#include "acquisition/bus/MessagePipe.h"

namespace Display {

OrvixWidgetWorker::OrvixWidgetWorker(int queueLimit, const std::vector<int> &kinds, QObject *parent)
    : QObject(parent)
    , m_queueLimit(queueLimit)
{
    QVector<qint32> subscribed;
    for (int kind : kinds)
        subscribed.push_back(kind);
    // The interface's own pipe: the interface takes it off the bus when the worker goes.
    messagePipe().attachModule(this, subscribed);
}

OrvixWidgetWorker::~OrvixWidgetWorker()
{
    m_queue.clear();
}

void OrvixWidgetWorker::initialise(const Tvl::SurveyConfig::SurveyConfiguration &,
    const Tvl::OrvixShared::GlobalSettings &, const QVariantMap &)
{ }

void OrvixWidgetWorker::onRequest(const Tvl::OrvixShared::GuiMessage &)
{
    auto content = std::make_shared<DefaultGuiMessageContent>();
    content->messages = takeQueued();
    emit guiData(Tvl::OrvixShared::GuiMessage {content});
}

std::vector<Tvl::OrvixShared::OrvixMessage> OrvixWidgetWorker::takeQueued()
{
    // Moving leaves emptied messages behind in the deque, so the clear below is what empties the
    // queue.
    std::vector<Tvl::OrvixShared::OrvixMessage> messages(
        std::make_move_iterator(m_queue.begin()), std::make_move_iterator(m_queue.end()));
    m_queue.clear();
    return messages;
}

void OrvixWidgetWorker::sendToBus(const Tvl::OrvixShared::OrvixMessage &message)
{
    sendMessage(message);
}

bool OrvixWidgetWorker::acceptMessage(const Tvl::OrvixShared::OrvixMessage &)
{
    return true;
}

void OrvixWidgetWorker::receiveMessage(const Tvl::OrvixShared::OrvixMessage &message)
{
    // Kinds 200 and 500 are handled before acceptMessage(), so a subclass's filter cannot hold
    // them back.
    if (message.dataKind() == 200) {
        emit surveyConfiguration(message);
        return;
    }
    if (message.dataKind() == 500) {
        emit globalSettings(message);
        return;
    }
    if (!acceptMessage(message))
        return;
    m_queue.push_back(message);
    // The oldest go first: with a limit of 10000, message 10001 pushes out message 1.
    while (int(m_queue.size()) > m_queueLimit)
        m_queue.pop_front();
}

} // namespace Display
