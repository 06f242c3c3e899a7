#include "drivers/scanner/ScanCommandPanel.h"

#include "drivers/scanner/ScannerMessageCodes.h"

#include "acquisition/drivers/MakeDriverMessage.h"

using Tvl::OrvixShared::DriverMessage;
using namespace ScannerMessageCodes;

ScanCommandPanel::ScanCommandPanel(QWidget *parent)
    : ScannerPanel(parent)
{ }

ScanCommandPanel::~ScanCommandPanel() = default;

void ScanCommandPanel::startScan()
{
    keepControls();
    sendToWorker(codeScanning);
}

void ScanCommandPanel::stopScan()
{
    sendToWorker(codeStopped);
}

void ScanCommandPanel::sendToWorker(qint32 code)
{
    emit sendWorkerMessage(Tvl::OrvixShared::makeDriverMessage(0, code, keptSettings()));
}

void ScanCommandPanel::applyConfiguration(int, const Tvl::SurveyConfig::Devices::sDriverSettings &,
    const QVariantMap &onlineSettings, const Tvl::SurveyConfig::SurveyConfiguration &)
{
    setModel(QString());
    restoreSettings(onlineSettings);
    sendToWorker(0);
}

void ScanCommandPanel::receiveWorkerMessage(const DriverMessage &message)
{
    switch (message.subType()) {
    case codeConnected:
        setConnected(true);
        setModel(message.payload().value(QStringLiteral("SCANNER_MODEL")).toString());
        break;
    case codeDisconnected:
        setConnected(false);
        setScanning(false);
        break;
    case codeScanning:
        setScanning(true);
        break;
    case codeStopped:
        setScanning(false);
        break;
    default:
        onDriverCode(message);
        break;
    }
    updateControls();
}
