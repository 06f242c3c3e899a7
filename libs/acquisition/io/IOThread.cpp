#include "acquisition/io/IOThread.h"

#include "acquisition/io/DataQueue.h"
#include "acquisition/io/PortControl.h"
#include "acquisition/io/PortDataPath.h"
#include "acquisition/io/PortFactory.h"
#include "acquisition/io/PortLog.h"
#include "acquisition/io/QPort.h"
#include "acquisition/packetizers/PacketizerDummy.h"

#include <vector>

namespace Tvl::IO {

namespace {

template <typename T, typename Default>
std::shared_ptr<T> orDefault(const std::shared_ptr<T> &given)
{
    return given ? given : std::make_shared<Default>();
}

} // namespace

IOThread::IOThread(std::shared_ptr<DataQueue> inputQueue, std::shared_ptr<DataQueue> outputQueue,
    const sPortEntry &entry, QObject *parent)
    : QThread(parent)
    , m_port(entry.port)
    , m_packetizer(orDefault<IPacketizer, PacketizerDummy>(entry.packetizer))
    , m_portControl(orDefault<PortControl, PortControl>(entry.portControl))
    , m_inputQueue(std::move(inputQueue))
    , m_outputQueue(std::move(outputQueue))
    , m_properties(entry.properties)
    , m_dataPath(
          std::make_shared<PortDataPath>(entry.properties.portId, m_inputQueue, m_outputQueue))
{
    connect(m_dataPath.get(), &PortDataPath::connected, this, &IOThread::portConnected,
        Qt::DirectConnection);
    connect(m_dataPath.get(), &PortDataPath::disconnected, this, &IOThread::portDisconnected,
        Qt::DirectConnection);
    connect(m_dataPath.get(), &PortDataPath::unsynchedDataArrived, this,
        &IOThread::unsynchedDataArrived, Qt::DirectConnection);

    m_portControlHome = m_portControl->thread();
    qCDebug(lcPorts) << "current =" << QThread::currentThread();
    qCDebug(lcPorts) << "owner =" << m_portControlHome;
    // Its timers and queued slots run in the port's thread while it runs. An
    // object can only be pushed away by the thread it lives in.
    if (m_portControlHome == QThread::currentThread() && !m_portControl->parent()) {
        m_portControl->moveToThread(this);
        m_portControlMoved = true;
    } else {
        qCWarning(lcPorts) << "port control of port" << m_properties.portId << "stays in its thread"
                           << m_portControlHome;
    }
}

IOThread::~IOThread()
{
    // Pairs with the end of the body for a thread that was never stopped.
    m_bodyEnded.load(std::memory_order_acquire);
}

void IOThread::startThread()
{
    start(QThread::InheritPriority);
}

void IOThread::stopThread()
{
    try {
        {
            std::lock_guard<std::mutex> lock(m_portMutex);
            if (m_port) {
                m_port->stopHook();
            }
        }
        exit(0);
        if (wait(StopWaitMs)) {
            m_bodyEnded.load(std::memory_order_acquire);
            return;
        }
        qCWarning(lcPorts) << "Thread IS KILLED" << this;
        // Whatever it still reads must not reach a queue that the handler
        // hands to the next set of ports.
        m_dataPath->abandon();
        // The body has termination disabled, so this takes effect only if
        // the code it is stuck in enables it; killing it while it holds a
        // queue's mutex would leave that queue locked for good.
        terminate();
        if (!wait(KillWaitMs)) {
            qCWarning(lcPorts) << "Thread" << this << "of port" << m_properties.portId
                               << "does not end; left to end by itself";
        } else {
            m_bodyEnded.load(std::memory_order_acquire);
        }
    } catch (...) {
        qCWarning(lcPorts) << "F>CKED!!" << this;
    }
}

qint32 IOThread::portId() const
{
    return m_properties.portId;
}

qint64 IOThread::packetCount() const
{
    return m_dataPath->packetCount();
}

void IOThread::run()
{
    // A forced stop must never land inside the data path, with a queue's
    // mutex held or a read half delivered.
    setTerminationEnabled(false);
    m_packetizer->init(m_properties.portId, m_properties.bytesPerSecond());
    if (const std::shared_ptr<QPort> port = takeOrMakePort()) {
        runPort(port);
    } else {
        // Nothing to open: the connection type has no port kind and the
        // entry brought none. End at once, without signals.
        qCDebug(lcPorts) << "Thread" << this << "has no port for" << m_properties.toDisplayString();
        emit portFailed(
            m_properties.portId, QStringLiteral("no port for ") + m_properties.toDisplayString());
    }
    releasePort();
    returnPortControl();
    m_bodyEnded.store(true, std::memory_order_release);
}

void IOThread::runPort(const std::shared_ptr<QPort> &port)
{
    port->setPacketizer(*m_packetizer);

    // The port's signals are served in the thread that emits them; a pseudo
    // port emits hasNewData in the thread that feeds it. Everything is
    // connected before the open, so that a block pushed the moment the port
    // opens is not left without anyone hearing its signal.
    const std::shared_ptr<PortDataPath> path = m_dataPath;
    path->attach(port.get(), m_portControl.get());
    std::vector<QMetaObject::Connection> connections;
    connections.push_back(connect(
        port.get(), &QPort::portIsConnected, path.get(), [path] { path->onPortConnected(); },
        Qt::DirectConnection));
    connections.push_back(connect(
        port.get(), &QPort::portIsDisconnected, path.get(), [path] { path->onPortDisconnected(); },
        Qt::DirectConnection));
    connections.push_back(connect(
        port.get(), &QPort::hasNewData, path.get(), [path] { path->onNewData(); },
        Qt::DirectConnection));
    connections.push_back(connect(
        m_portControl.get(), &PortControl::sendMessageToPort, path.get(),
        [path](const QByteArray &bytes) { path->onControlMessage(bytes); }, Qt::DirectConnection));

    // Output is written here, in the port's own thread, whoever queued it.
    QObject outputContext;
    QPort *const rawPort = port.get();
    const QMetaObject::Connection output = connect(
        m_outputQueue.get(), &DataQueue::HasNewData, &outputContext,
        [this, rawPort] {
            if (const DataMessage_Ptr message = m_outputQueue->takeFirst()) {
                rawPort->write(*message);
            }
        },
        Qt::QueuedConnection);

    // The reason a port gives for not opening goes out with the failure; a TCP client's later
    // reasons (refused, unreachable) go out as they come.
    QString openError;
    bool opening = true;
    const qint32 id = m_properties.portId;
    connections.push_back(connect(
        port.get(), &QPort::portError, path.get(),
        [this, id, &openError, &opening](qint32, const QString &reason) {
            if (opening)
                openError = reason;
            else
                emit portFailed(id, reason);
        },
        Qt::DirectConnection));
    const bool opened = port->open(m_properties);
    opening = false;
    if (!opened) {
        emit portFailed(
            id, openError.isEmpty() ? QStringLiteral("the port cannot be opened") : openError);
    } else if (!openError.isEmpty()) {
        emit portFailed(id, openError);
    } else if (m_properties.connectionType != SurveyConfig::Devices::ConnectionTcpClient) {
        emit portOpened(id);
    }

    exec();

    disconnect(output);
    // Notifications still queued died with the event loop; their messages
    // are written before the port closes.
    writePendingOutput(*port);
    port->close();
    qCDebug(lcPorts) << "Thread" << this << "Ends Elegantly -" << m_properties.toDisplayString();

    path->detach();
    // Only the connections made here: a driver's port keeps its own.
    for (const QMetaObject::Connection &connection : connections) {
        disconnect(connection);
    }
}

std::shared_ptr<QPort> IOThread::takeOrMakePort()
{
    std::lock_guard<std::mutex> lock(m_portMutex);
    if (!m_port) {
        // Made in, and belonging to, this thread.
        m_port = createSharedPort(m_properties);
    }
    return m_port;
}

void IOThread::releasePort()
{
    std::lock_guard<std::mutex> lock(m_portMutex);
    // A port made here is deleted later in this thread; a driver's port lives
    // on with the driver.
    m_port.reset();
}

void IOThread::writePendingOutput(QPort &port)
{
    while (const DataMessage_Ptr message = m_outputQueue->takeFirst()) {
        port.write(*message);
    }
}

void IOThread::returnPortControl()
{
    if (m_portControlMoved && m_portControl->thread() == QThread::currentThread()) {
        m_portControl->moveToThread(m_portControlHome);
    }
}

} // namespace Tvl::IO
