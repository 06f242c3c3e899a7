#include "drivers/scanner/ScannerWorker.h"

#include "drivers/scanner/ScannerMessageCodes.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/drivers/MakeDriverMessage.h"
#include "acquisition/items/RawDataStatus.h"
#include "util/log/CategoryLog.h"

using namespace ScannerMessageCodes;

ScannerWorker::ScannerWorker(Tvl::Util::CategoryLog &log, QObject *parent)
    : DriverWorkerBase(parent)
    , m_log(log)
{ }

ScannerWorker::~ScannerWorker() = default;

QVector<qint32> ScannerWorker::busKinds() const
{
    QVector<qint32> kinds = DriverWorkerBase::busKinds();
    kinds << Tvl::OrvixShared::RawDataStatus::Kind;
    return kinds;
}

void ScannerWorker::send(qint32 code, const QVariantMap &payload)
{
    emit sendGuiMessage(Tvl::OrvixShared::makeDriverMessage(m_deviceId, code, payload));
}

QString ScannerWorker::identity() const
{
    return QStringLiteral("Model: ") + model();
}

void ScannerWorker::onMessage(const Tvl::OrvixShared::OrvixMessage &message)
{
    const Tvl::OrvixShared::RawDataStatus *status = message.asRawDataStatus();
    if (!status || status->online == m_online)
        return;
    if (m_online)
        disconnectFromScanner();
    else
        connectToScanner();
    m_online = status->online;
}

bool ScannerWorker::connectToScanner()
{
    m_log.info(QStringLiteral("Try connect to Scanner..."));
    if (m_connected) {
        m_log.info(QStringLiteral("Already Connected... "));
        send(codeConnected, { { QStringLiteral("SCANNER_MODEL"), model() } });
        return true;
    }
    if (!openSession()) {
        m_log.debug(QStringLiteral("Connection failed to %1").arg(address()));
        send(codeDisconnected);
        m_connected = false;
        return false;
    }
    m_connected = true;
    m_log.info(QStringLiteral("Connected OK, ") + identity());
    send(codeConnected, { { QStringLiteral("SCANNER_MODEL"), model() } });
    return true;
}

bool ScannerWorker::disconnectFromScanner()
{
    if (!m_connected)
        return true;
    endScan();
    m_log.info(QStringLiteral("Disconnecting from Scanner..."));
    closeSession();
    m_connected = false;
    m_log.info(QStringLiteral("Disconnecting complete"));
    send(codeDisconnected);
    return true;
}
