#pragma once

#include "acquisition/packetizers/DataMessage.h"

#include <QByteArray>
#include <QObject>
#include <QVariantMap>

#include <vector>

namespace Tvl::SurveyConfig {
struct DeviceDecodeSetup;
namespace Devices {
struct sPortProperties;
}
} // namespace Tvl::SurveyConfig

namespace Tvl::IO {

// The per-device hook on a port's data path that drivers subclass. While the
// port runs it lives in the port's I/O thread: it may answer or swallow the
// packets cut from each read, send bytes when the port connects or whenever
// it likes, and trade settings with the driver's worker. The base passes
// every packet and sends nothing.
class PortControl : public QObject
{
    Q_OBJECT

public:
    PortControl();
    ~PortControl() override;

    // Called once when the device's runtime objects are built.
    virtual void setup(const QVariantMap &detailedSettings,
        const SurveyConfig::Devices::sPortProperties &port,
        const SurveyConfig::DeviceDecodeSetup &decodeSetup);
    // state 0: the port has connected, 1: it has disconnected. The bytes
    // returned for a connect are written to the port; those for a
    // disconnect are dropped.
    virtual QByteArray connectionChanged(qint32 state);
    // pass is false on entry; the batch goes on to decoding only when it is
    // set on return. The bytes returned are written to the port either way.
    virtual QByteArray handlePackets(const std::vector<DataMessage_Ptr> &packets, bool &pass);

public slots:
    virtual void settingsFromWorker(qint32 nToken, const QVariantMap &settings);

signals:
    void sendSettingstoDriverWorker(qint32 nToken, const QVariantMap &settings);
    // Queued at once for writing to this control's own port.
    void sendMessageToPort(const QByteArray &message);
};

} // namespace Tvl::IO
