/*
 * Turns each incoming message into signals at once and queues nothing. configure has to run before
 * the first bus message, or the answer goes out under device id 0.
 */
#include "TestEchoWorker.h"

#include <QThread>

using namespace Tvl::OrvixShared;

TestEchoWorker::TestEchoWorker(const QString &prefix)
    : m_prefix(prefix)
{ }

TestEchoWorker::~TestEchoWorker() = default;

void TestEchoWorker::configure(const DriverWorkerSetup &setup)
{
    m_deviceId = setup.deviceId;
}

void TestEchoWorker::onDriverMessage(const DriverMessage &message)
{
    // A message of type 3 comes back as type 103.
    DriverMessage answer(message.type() + 100);
    answer.setSubType(message.subType());
    answer.payload() = message.payload();
    emit sendGuiMessage(answer);
}

void TestEchoWorker::onMessage(const OrvixMessage &message)
{
    emit sendOutputMessage(m_deviceId, (m_prefix + QString::number(message.dataKind())).toLatin1());

    DriverMessage toGui(1);
    toGui.payload().insert(QStringLiteral("kind"), message.dataKind());
    // The thread's address travels as an integer, so a receiver can compare it with its own
    // thread.
    toGui.payload().insert(QStringLiteral("thread"),
        QVariant::fromValue(reinterpret_cast<quintptr>(QThread::currentThread())));
    emit sendGuiMessage(toGui);
}
