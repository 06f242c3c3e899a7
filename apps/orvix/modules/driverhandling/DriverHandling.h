#pragma once

#include "acquisition/drivers/DriverRuntime.h"
#include "acquisition/items/LinePlanning.h"
#include "acquisition/settings/GlobalSettings.h"
#include "modules/ModuleBase.h"
#include "modules/datahandling/DataHandlingMetaTypes.h"
#include "modules/datahandling/DeviceWrapper.h"
#include "modules/driverhandling/WorkerEntry.h"
#include "surveyconfig/OnlineSettings.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QVariantMap>
#include <QVector>

#include <map>
#include <memory>

class DataHandling;
class QSettings;

namespace Tvl::OrvixShared {
class DriverInterface;
class IDriverSource;
class OnlineWidget;
} // namespace Tvl::OrvixShared

// Turns the devices of the survey configuration into running device chains:
// loads the driver of every enabled device, runs its worker in a thread of
// its own, builds the chain that the data handling reads the device with, and
// wires worker, online widget, port control and data handling together. It
// starts and stops the data handling's I/O.
//
// Lives in the GUI thread, since it creates the drivers' widgets.
class DriverHandling : public ModuleBase
{
    Q_OBJECT

public:
    // How long the destructor waits for each worker thread.
    static constexpr unsigned long WorkerStopWaitMs = 1000;

    // Drivers are taken from the program folder unless a source is given.
    explicit DriverHandling(DataHandling *dataHandling,
        std::shared_ptr<const Tvl::OrvixShared::IDriverSource> drivers = nullptr);
    ~DriverHandling() override;

    bool runsInOwnThread() const override;
    QVector<qint32> subscribedKinds() const override;
    // Configurations, preferences and the line planning; the rest is ignored.
    void receiveMultiMessage(const Tvl::OrvixShared::OrvixMultiMessage &multiMessage) override;

    // Replaces every chain and worker by those of the configuration, unless
    // its id is the one applied. Restarts I/O when it was running. True when
    // the chains were rebuilt.
    bool applyConfiguration(
        const Tvl::SurveyConfig::SurveyConfiguration_Ptr &configuration, qint32 configurationId);

    bool isDataHandlingOnline() const;
    // The configuration's online settings with the current ones of every
    // online widget under its device id.
    Tvl::SurveyConfig::Devices::OnlineSettings collectOnlineSettings() const;
    // The configuration's online settings into which each device's map that
    // an older version kept in the application settings is moved, once.
    static Tvl::SurveyConfig::Devices::OnlineSettings importStoredOnlineSettings(
        const Tvl::SurveyConfig::SurveyConfiguration &configuration);
    static Tvl::SurveyConfig::Devices::OnlineSettings importStoredOnlineSettings(
        const Tvl::SurveyConfig::SurveyConfiguration &configuration, QSettings &settings);

    // By device id; read by the main window to show the online widgets.
    const std::map<qint32, WorkerEntry> &workers() const { return m_workers; }
    const DeviceWrapperMap &deviceChains() const { return m_deviceChains; }
    const Tvl::SurveyConfig::SurveyConfiguration_Ptr &configuration() const { return m_config; }
    qint32 configurationId() const { return m_configId; }
    const Tvl::OrvixShared::GlobalSettings &globalSettings() const { return m_globalSettings; }
    // The last planning received; every new worker is configured with it.
    const Tvl::OrvixShared::LinePlanning &linePlanning() const { return m_linePlanning; }

public slots:
    void startIO();
    void stopIO();

signals:
    void loadedNewDrivers();
    void saveDriverOfflineSettings(int nDeviceID, const QVariantMap &vmOffline);
    void startDataHandlingIO(
        const Tvl::SurveyConfig::SurveyConfiguration_Ptr &config, const DeviceWrapperMap &wrappers);
    void stopDataHandlingIO();

private:
    void releaseWorkers();
    void setUpDevice(const Tvl::SurveyConfig::Devices::Device &device,
        const Tvl::OrvixShared::DriverInterface &driver);
    void startWorker(const Tvl::SurveyConfig::Devices::Device &device,
        Tvl::OrvixShared::OnlineWidget *onlineWidget,
        std::unique_ptr<Tvl::OrvixShared::DriverWorkerBase> worker, const QIcon &icon);
    void buildDeviceChain(const Tvl::SurveyConfig::Devices::Device &device,
        const Tvl::OrvixShared::DriverRuntime &runtime, Tvl::OrvixShared::DriverWorkerBase *worker);

    DataHandling *m_dataHandling = nullptr;
    std::shared_ptr<const Tvl::OrvixShared::IDriverSource> m_drivers;
    Tvl::OrvixShared::GlobalSettings m_globalSettings;
    Tvl::OrvixShared::LinePlanning m_linePlanning;
    Tvl::SurveyConfig::SurveyConfiguration_Ptr m_config;
    qint32 m_configId = 0;
    std::map<qint32, WorkerEntry> m_workers;
    DeviceWrapperMap m_deviceChains;
};
