/*
 * Builds and replaces the drivers of the configured devices. A new survey configuration arrives as
 * a message and leads to applyConfiguration, which stops running I/O, releases the old workers,
 * sets up each enabled device and starts I/O again if it was running. A device can have an online
 * widget in this module's thread, a worker in a thread of its own, and a device chain (decoder,
 * port control, grouper, packetizer) that is handed to the data handling with the start signal.
 * Workers belong to the end of their threads, and widgets to this class.
 */
#include "modules/driverhandling/DriverHandling.h"

#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverMessage.h"
#include "acquisition/drivers/DriverWorkerSetup.h"
#include "acquisition/drivers/FolderDriverSource.h"
#include "acquisition/io/PortControl.h"
#include "acquisition/items/Message_SurveyConfig.h"
#include "acquisition/widgets/OnlineWidget.h"
#include "decode/decoders/DecodeSetupConversion.h"
#include "modules/datahandling/DataHandling.h"
#include "modules/driverhandling/DriverHandlingLog.h"
#include "modules/grouping/MessageGrouperFactory.h"
#include "shared/SurveyConfigFromMessage.h"

#include <QSettings>
#include <QThread>

using namespace Tvl;
using Tvl::OrvixShared::DriverInterface;
using Tvl::OrvixShared::DriverWorkerBase;
using Tvl::OrvixShared::OnlineWidget;
using Tvl::SurveyConfig::Devices::Device;
using Tvl::SurveyConfig::Devices::OnlineSettings;

namespace {

// Device 5 with driver ABC gives Online-Device5-ABC. Stored settings are found only by this exact
// text, and a device that was given another driver no longer matches its old entry.
QString storedOnlineSettingsKey(const Device &device)
{
    return QStringLiteral("Online-Device%1-%2").arg(device.getId()).arg(device.getDriverName());
}

} // namespace

DriverHandling::DriverHandling(
    DataHandling *dataHandling, std::shared_ptr<const OrvixShared::IDriverSource> drivers)
    : m_dataHandling(dataHandling)
    , m_drivers(
          drivers ? std::move(drivers) : std::make_shared<const OrvixShared::FolderDriverSource>())
    , m_config(std::make_shared<SurveyConfig::SurveyConfiguration>())
{
    // Types carried by signals between threads must be registered with Qt before the first queued
    // delivery.
    registerDataHandlingMetaTypes();
    OrvixShared::DriverMessage::registerMetaType();
    // Without a data handling the start and stop signals have no receiver from here, and
    // isDataHandlingOnline stays false.
    if (m_dataHandling) {
        connect(this, &DriverHandling::startDataHandlingIO, m_dataHandling, &DataHandling::startIO);
        connect(this, &DriverHandling::stopDataHandlingIO, m_dataHandling, &DataHandling::stopIO);
    }
}

// All threads are told to end before the first wait, so that they wind down side by side and not
// one after the other.
DriverHandling::~DriverHandling()
{
    QVector<QThread *> threads;
    for (auto &entry : m_workers) {
        if (QThread *thread = entry.second.workerThread) {
            thread->exit(0);
            threads.append(thread);
        }
    }
    for (QThread *thread : qAsConst(threads)) {
        // A finished thread is freed now: at shutdown no event loop may be
        // left to run its own deletion. One still running deletes itself.
        if (thread->wait(WorkerStopWaitMs))
            delete thread;
        else
            qCWarning(lcDriverHandling) << "Driver worker thread" << thread << "did not end within"
                                        << WorkerStopWaitMs << "ms";
    }
    // The widgets are ours: a panel showing one only borrows it.
    for (auto &entry : m_workers)
        delete entry.second.onlineWidget.data();
}

// setUpDevice creates widgets, which Qt allows only in the main thread, so this module has to stay
// there.
bool DriverHandling::runsInOwnThread() const
{
    return false;
}

QVector<qint32> DriverHandling::subscribedKinds() const
{
    return { 503, 100, 101 };
}

void DriverHandling::receiveMultiMessage(const OrvixShared::OrvixMultiMessage &multiMessage)
{
    // Messages sent by this module itself are ignored.
    if (multiMessage.senderId() == moduleId())
        return;
    for (const Data::IData_Ptr &item : multiMessage.items()) {
        if (const auto *message
            = dynamic_cast<const OrvixShared::Message_SurveyConfig *>(item.get())) {
            // An already loaded configuration is skipped before the cost of reading it again. If
            // reading fails, m_configId stays as it was, so a repeated message with the same
            // counter is tried again.
            if (message->changeCounter() == m_configId)
                continue;
            if (const auto configuration = surveyConfigFromMessage(*message))
                applyConfiguration(configuration, message->changeCounter());
            else
                qCWarning(lcDriverHandling) << "Survey configuration" << message->filePath()
                                            << "could not be read; the drivers stay as they are";
        } else if (const auto *settings
            = dynamic_cast<const OrvixShared::GlobalSettings *>(item.get())) {
            // Kept for workers and widgets created later; nothing here passes the change on to
            // those already running.
            m_globalSettings = *settings;
        } else if (const auto *planning
            = dynamic_cast<const OrvixShared::LinePlanning *>(item.get())) {
            m_linePlanning = *planning;
        }
    }
}

// Returns false without touching anything for a null configuration or one already loaded.
// Otherwise the order matters: I/O stops before the chains are replaced and starts only when all
// of them are complete.
bool DriverHandling::applyConfiguration(
    const SurveyConfig::SurveyConfiguration_Ptr &configuration, qint32 configurationId)
{
    if (!configuration || configurationId == m_configId)
        return false;
    // Set before the devices are set up, because startWorker gives this id to each worker.
    m_configId = configurationId;

    // Asked before the stop signal, since afterwards the data handling may no longer report that
    // it was online.
    const bool wasOnline = isDataHandlingOnline();
    if (wasOnline)
        emit stopDataHandlingIO();

    m_config = configuration;
    releaseWorkers();

    for (const auto &entry : m_config->devices.getDevices()) {
        const Device &device = entry.second;
        // Disabled devices get no widget, worker or chain.
        if (!device.isEnabled())
            continue;
        // Without its plug-in a device gets no chain; the data handling counts it as failed.
        if (const DriverInterface *driver = m_drivers->findDriver(device.getDriverName()))
            setUpDevice(device, *driver);
    }

    if (wasOnline)
        emit startDataHandlingIO(m_config, m_deviceChains);
    emit loadedNewDrivers();
    return true;
}

bool DriverHandling::isDataHandlingOnline() const
{
    return m_dataHandling != nullptr && m_dataHandling->isOnline();
}

// Starts from the configured settings and replaces those of each device that has a widget with
// what the widget holds now. Other devices keep their configured values.
OnlineSettings DriverHandling::collectOnlineSettings() const
{
    OnlineSettings settings = m_config->onlineSettings;
    for (const auto &entry : m_workers) {
        if (const OnlineWidget *widget = entry.second.onlineWidget)
            settings.setDeviceSettings(entry.first, widget->getOnlineSettings());
    }
    return settings;
}

OnlineSettings DriverHandling::importStoredOnlineSettings(
    const SurveyConfig::SurveyConfiguration &configuration)
{
    QSettings settings;
    return importStoredOnlineSettings(configuration, settings);
}

// Moves settings stored under the device keys into a copy of the configuration's online settings,
// where they take precedence. Each key is removed once read, so a second call finds nothing and
// the caller must keep the returned value.
OnlineSettings DriverHandling::importStoredOnlineSettings(
    const SurveyConfig::SurveyConfiguration &configuration, QSettings &settings)
{
    OnlineSettings online = configuration.onlineSettings;
    for (const auto &entry : configuration.devices.getDevices()) {
        const QString key = storedOnlineSettingsKey(entry.second);
        const QVariantMap stored = settings.value(key).toMap();
        // A missing key and a value that is not a map both give an empty map, and the configured
        // settings stay.
        if (stored.isEmpty())
            continue;
        settings.remove(key);
        online.setDeviceSettings(entry.first, stored);
    }
    return online;
}

void DriverHandling::startIO()
{
    emit startDataHandlingIO(m_config, m_deviceChains);
}

void DriverHandling::stopIO()
{
    emit stopDataHandlingIO();
}

// Does not wait for the threads, unlike the destructor. The connections made in startWorker clean
// up after each thread ends, even though m_workers has forgotten it by then.
void DriverHandling::releaseWorkers()
{
    for (auto &entry : m_workers) {
        if (OnlineWidget *widget = entry.second.onlineWidget)
            widget->deleteLater();
        // The worker leaves the bus and is deleted as its thread ends.
        if (QThread *thread = entry.second.workerThread)
            thread->exit(0);
    }
    m_workers.clear();
    m_deviceChains.clear();
}

// Both the widget and the worker are optional for a driver. The chain is built in either case, so
// a device without a worker can still be decoded.
void DriverHandling::setUpDevice(const Device &device, const DriverInterface &driver)
{
    const SurveyConfig::Devices::sDriverSettings &settings = device.getDriverSettings();

    OnlineWidget *widget = driver.createOnlineWidget(settings);
    if (widget) {
        // The widget receives its stored settings before a worker exists that could send it
        // messages.
        widget->applyConfiguration(device.getId(), settings,
            m_config->onlineSettings.getDeviceSettings(device.getId()), *m_config);
        widget->setBackgroundColour(m_globalSettings.BackgroundColor);
    }

    OrvixShared::DriverRuntime runtime = driver.createInstance(settings);
    // The plain pointer is taken before ownership moves to startWorker. It stays usable for
    // buildDeviceChain because the worker is then owned by its thread's end.
    DriverWorkerBase *worker = runtime.worker.get();
    if (worker) {
        startWorker(device, widget, std::move(runtime.worker), driver.getIcon());
    } else if (widget) {
        // Without a worker the widget has nobody to talk to and no place in
        // the main window.
        widget->deleteLater();
    }
    buildDeviceChain(device, runtime, worker);
}

void DriverHandling::startWorker(const Device &device, OnlineWidget *onlineWidget,
    std::unique_ptr<DriverWorkerBase> owned, const QIcon &icon)
{
    DriverWorkerBase *worker = owned.get();
    if (!worker)
        return;

    if (onlineWidget) {
        // These connections choose their delivery when a signal is sent. Once the worker has moved
        // to its thread, messages in both directions are queued, and neither side runs in the
        // other's thread.
        connect(onlineWidget, &OnlineWidget::sendWorkerMessage, worker,
            &DriverWorkerBase::onDriverMessage);
        connect(worker, &DriverWorkerBase::sendGuiMessage, onlineWidget,
            &OnlineWidget::receiveWorkerMessage);
    }

    // This map is local and the setup only points to it, so configure must copy whatever the
    // worker needs later.
    const QVariantMap onlineSettings = m_config->onlineSettings.getDeviceSettings(device.getId());
    OrvixShared::DriverWorkerSetup setup;
    setup.deviceId = device.getId();
    setup.driverSettings = &device.getDriverSettings();
    setup.globalSettings = &m_globalSettings;
    setup.surveyConfiguration = m_config.get();
    setup.linePlanning = &m_linePlanning;
    setup.onlineSettings = &onlineSettings;
    // Runs in the calling thread, before the move, so the worker is fully configured when its
    // thread starts.
    worker->configure(setup);
    worker->setConfigurationId(m_configId);

    // The thread object itself stays in the creating thread; only the worker's slots run in the
    // new one.
    auto *thread = new QThread;
    worker->moveToThread(thread);
    if (m_dataHandling)
        connect(worker, &DriverWorkerBase::sendOutputMessage, m_dataHandling,
            &DataHandling::writeWorkerOutput);
    connect(worker, &DriverWorkerBase::sendSaveOfflineSettingsRequest, this,
        &DriverHandling::saveDriverOfflineSettings);
    // The ending thread emits finished itself, so onThreadFinished runs in the worker's own
    // thread. The deletion of the thread object is queued to the thread that created it and needs
    // an event loop there.
    connect(thread, &QThread::finished, worker, &DriverWorkerBase::onThreadFinished);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    // From here on the thread's end owns the worker.
    owned.release();

    WorkerEntry entry;
    entry.deviceId = device.getId();
    entry.deviceName = device.getName();
    entry.driverName = device.getDriverName();
    entry.onlineWidget = onlineWidget;
    entry.workerThread = thread;
    entry.driverIcon = icon;
    // Recorded before the start, so the thread can be found and ended by releaseWorkers or the
    // destructor from the moment it runs.
    m_workers[device.getId()] = entry;

    thread->start(QThread::InheritPriority);
}

// Assembles what the data handling needs to read from one device. The worker comes as a separate
// argument because runtime.worker has been moved from by now; it is null for drivers without one.
void DriverHandling::buildDeviceChain(
    const Device &device, const OrvixShared::DriverRuntime &runtime, DriverWorkerBase *worker)
{
    DeviceWrapper &wrapper = m_deviceChains[device.getId()];
    // Resets the slot first, so that no part of an earlier chain for the same device id remains.
    wrapper = DeviceWrapper();
    wrapper.device = device;
    wrapper.decoder = runtime.decoder;
    wrapper.portControl = runtime.portControl;
    wrapper.port = runtime.port;
    wrapper.grouper = createGrouper(runtime.decoder);

    const SurveyConfig::DeviceDecodeSetup decodeSetup
        = m_config->getDeviceDecodeSetup(device.getId());
    // The decoder is optional, but when present it gets its settings before the chain is used.
    if (wrapper.decoder)
        wrapper.decoder->configure(device.getDriverSettings(), Decode::toDecoderSetup(decodeSetup));

    if (wrapper.portControl) {
        Tvl::IO::PortControl *portControl = wrapper.portControl.get();
        // Set up while the control is still in its first thread. It is moved to the data
        // handling's thread only afterwards, because Qt lets an object be moved only from the
        // thread it lives in.
        portControl->setup(
            device.getDriverSettings().detailedSettings, device.getPortProperties(), decodeSetup);
        // The worker's thread is already running here. Qt allows connecting across threads, and
        // settings exchanged between the two are queued whenever they live in different ones.
        if (worker) {
            connect(portControl, &Tvl::IO::PortControl::sendSettingstoDriverWorker, worker,
                &DriverWorkerBase::onPortControlSettings);
            connect(worker, &DriverWorkerBase::sendSettingstoPortControl, portControl,
                &Tvl::IO::PortControl::settingsFromWorker);
        }
        // The ports are started from the data handling's thread, and an I/O
        // thread takes over only a control of the thread that starts it.
        if (m_dataHandling && portControl->thread() != m_dataHandling->thread())
            portControl->moveToThread(m_dataHandling->thread());
    }

    wrapper.packetizer = runtime.packetizer;
}
