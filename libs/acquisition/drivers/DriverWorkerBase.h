#pragma once

#include "acquisition/bus/IModuleInterface.h"
#include "acquisition/drivers/DriverMessage.h"
#include "acquisition/drivers/DriverWorkerSetup.h"

#include <QByteArray>
#include <QObject>
#include <QVariantMap>

namespace Tvl::OrvixShared {

// The part of a driver that runs in a thread of its own: it listens to the bus,
// talks to its device through the host and to its online widget. It is configured
// and put on the bus in the GUI thread, then moved to its thread by the host.
class DriverWorkerBase : public QObject, public IModuleInterface
{
    Q_OBJECT

public:
    explicit DriverWorkerBase(QObject *parent = nullptr);
    // Leaves the bus before the pipe and the QObject go.
    ~DriverWorkerBase() override;

    // Once, before the worker moves to its thread.
    virtual void configure(const DriverWorkerSetup &setup) = 0;

public slots:
    virtual void onDriverMessage(const Tvl::OrvixShared::DriverMessage &message) = 0;
    virtual void onPortControlSettings(int nToken, const QVariantMap &settings);

public:
    // Every bus message while the worker serves its configuration.
    virtual void onMessage(const OrvixMessage &message);

    // The change counter of the configuration the worker serves; joining the bus
    // for it subscribes to raw data, parsed data and both results.
    void setConfigurationId(qint32 configurationId);
    qint32 configurationId() const { return m_configurationId; }

    // A configuration other than the worker's own takes it off the bus for good.
    void receiveMessage(const OrvixMessage &message) override;

protected:
    // The bus kinds the worker joins for: raw data, parsed data and both results; a worker
    // that acts on other results adds their kinds.
    virtual QVector<qint32> busKinds() const;

public slots:
    // Connected to the finished signal of the worker's thread.
    void onThreadFinished();

signals:
    void sendOutputMessage(int nDeviceID, const QByteArray &arMessage);
    void sendGuiMessage(const Tvl::OrvixShared::DriverMessage &messageToGui);
    void sendSettingstoPortControl(int nToken, const QVariantMap &settings);
    void sendSaveOfflineSettingsRequest(int nDeviceID, const QVariantMap &vmOffline);

private:
    void leaveBus();

    qint32 m_configurationId = 0;
    // Set once off the bus: batches already queued for the pipe are dropped.
    bool m_offBus = true;
};

} // namespace Tvl::OrvixShared
