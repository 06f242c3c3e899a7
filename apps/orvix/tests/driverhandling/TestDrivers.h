#pragma once

#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverWorkerBase.h"
#include "acquisition/drivers/IDriverSource.h"
#include "acquisition/drivers/DriverWorkerSetup.h"
#include "acquisition/items/LinePlanning.h"
#include "acquisition/io/PortControl.h"
#include "acquisition/packetizers/PacketizerNMEA.h"
#include "acquisition/widgets/OnlineWidget.h"
#include "decode/decoders/DecoderRegistry.h"
#include "surveyconfig/DeviceDecodeSetup.h"

#include <QMap>
#include <QThread>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

// In-process drivers for the driver handling tests. What a driver hands out,
// and what is done to it, is kept in a record that the test reads.
namespace TestDrivers {

struct Record
{
    std::mutex mutex;
    // Online widget.
    int widgetDeviceId = 0;
    QVariantMap widgetOnlineSettings;
    QColor widgetColour;
    std::vector<qint32> widgetReceivedTypes;
    // Worker.
    std::atomic<bool> workerConfigured { false };
    int workerDeviceId = 0;
    QVariantMap workerOnlineSettings;
    // The planning the worker was configured with: whether there was one, its active line.
    bool workerHadPlanning = false;
    QString workerActiveLine;
    bool workerLineReversed = false;
    std::atomic<bool> workerDestroyed { false };
    std::atomic<Tvl::OrvixShared::DriverWorkerBase *> worker { nullptr };
    std::atomic<QThread *> workerThread { nullptr };
    std::vector<qint32> workerPortControlTokens;
    // Port control.
    QVariantMap portControlDetailed;
    Tvl::SurveyConfig::DeviceDecodeSetup portControlDecodeSetup;
    std::vector<qint32> portControlWorkerTokens;
    std::atomic<QThread *> portControlThread { nullptr };
    // Decoder.
    Tvl::SurveyConfig::Devices::DeviceDecodeSetup decoderSetup;
    std::atomic<bool> decoderConfigured { false };
};

class Widget : public Tvl::OrvixShared::OnlineWidget
{
public:
    explicit Widget(std::shared_ptr<Record> record)
        : m_record(std::move(record))
    { }

    void applyConfiguration(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings &,
        const QVariantMap &onlineSettings, const Tvl::SurveyConfig::SurveyConfiguration &) override
    {
        m_record->widgetDeviceId = deviceId;
        m_record->widgetOnlineSettings = onlineSettings;
    }
    void receiveWorkerMessage(const Tvl::OrvixShared::DriverMessage &message) override
    {
        m_record->widgetReceivedTypes.push_back(message.type());
    }
    QVariantMap getOnlineSettings() const override { return current; }
    void setBackgroundColour(const QColor &colour) override { m_record->widgetColour = colour; }

    QVariantMap current;

private:
    std::shared_ptr<Record> m_record;
};

// Answers a widget message with its type + 100.
class Worker : public Tvl::OrvixShared::DriverWorkerBase
{
public:
    explicit Worker(std::shared_ptr<Record> record)
        : m_record(std::move(record))
    {
        m_record->worker = this;
    }
    ~Worker() override
    {
        m_record->worker = nullptr;
        m_record->workerDestroyed = true;
    }

    void configure(const Tvl::OrvixShared::DriverWorkerSetup &setup) override
    {
        m_record->workerDeviceId = setup.deviceId;
        m_record->workerOnlineSettings = *setup.onlineSettings;
        m_record->workerHadPlanning = setup.linePlanning != nullptr;
        if (setup.linePlanning) {
            const Tvl::Planning::PlannedLine *active = setup.linePlanning->lines.activeLine();
            m_record->workerActiveLine = active ? active->name() : QString();
            m_record->workerLineReversed = setup.linePlanning->reversed;
        }
        m_record->workerConfigured = true;
    }
    void onDriverMessage(const Tvl::OrvixShared::DriverMessage &message) override
    {
        m_record->workerThread = QThread::currentThread();
        emit sendGuiMessage(Tvl::OrvixShared::DriverMessage(message.type() + 100));
    }
    void onPortControlSettings(int nToken, const QVariantMap &) override
    {
        std::lock_guard<std::mutex> lock(m_record->mutex);
        m_record->workerPortControlTokens.push_back(nToken);
    }

private:
    std::shared_ptr<Record> m_record;
};

class PortControl : public Tvl::IO::PortControl
{
public:
    explicit PortControl(std::shared_ptr<Record> record)
        : m_record(std::move(record))
    { }
    void setup(const QVariantMap &detailedSettings,
        const Tvl::SurveyConfig::Devices::sPortProperties &,
        const Tvl::SurveyConfig::DeviceDecodeSetup &decodeSetup) override
    {
        m_record->portControlDetailed = detailedSettings;
        m_record->portControlDecodeSetup = decodeSetup;
    }
    void settingsFromWorker(qint32 nToken, const QVariantMap &) override
    {
        std::lock_guard<std::mutex> lock(m_record->mutex);
        m_record->portControlWorkerTokens.push_back(nToken);
        m_record->portControlThread = QThread::currentThread();
    }

private:
    std::shared_ptr<Record> m_record;
};

// The NMEA decoder, noting the set-up it is configured with.
class Decoder : public Tvl::SurveyConfig::Devices::IDecoder
{
public:
    explicit Decoder(std::shared_ptr<Record> record)
        : m_record(std::move(record))
        , m_nmea(Tvl::Decode::createDecoder(107))
    { }
    qint32 kind() const override { return m_nmea->kind(); }
    void configure(const Tvl::SurveyConfig::Devices::sDriverSettings &settings,
        const Tvl::SurveyConfig::Devices::DeviceDecodeSetup &setup) override
    {
        m_record->decoderSetup = setup;
        m_record->decoderConfigured = true;
        m_nmea->configure(settings, setup);
    }
    Tvl::SurveyConfig::Devices::DecodeResult decode(
        const Tvl::SurveyConfig::Devices::DecoderPacket &packet) override
    {
        return m_nmea->decode(packet);
    }

private:
    std::shared_ptr<Record> m_record;
    std::unique_ptr<Tvl::SurveyConfig::Devices::IDecoder> m_nmea;
};

// An NMEA driver with whichever of worker, online widget and port control
// the test asks for.
class Driver : public Tvl::OrvixShared::DriverInterface
{
public:
    QString getDescription() const override { return QStringLiteral("Driver For Tests"); }
    QString getName() const override { return QStringLiteral("Test NMEA"); }
    Tvl::SurveyConfig::Devices::sDriverSettings getDefaultDeviceSettings() const override
    {
        return {};
    }
    Tvl::SurveyConfig::Devices::sPortProperties getDefaultPortProperties() const override
    {
        return {};
    }
    QList<Tvl::OrvixShared::DriverSystemDef> getSystemDefinitions(
        const Tvl::SurveyConfig::Devices::sDriverSettings &) const override
    {
        return {};
    }
    int getDeviceType() const override { return 0; }

    Tvl::OrvixShared::DriverRuntime createInstance(
        const Tvl::SurveyConfig::Devices::sDriverSettings &) const override
    {
        Tvl::OrvixShared::DriverRuntime runtime;
        runtime.packetizer = std::make_shared<Tvl::IO::PacketizerNMEA>(false);
        runtime.decoder = std::make_shared<Decoder>(record);
        if (withWorker)
            runtime.worker = std::make_unique<Worker>(record);
        if (withPortControl)
            runtime.portControl = std::make_shared<PortControl>(record);
        return runtime;
    }

    Tvl::OrvixShared::OnlineWidget *createOnlineWidget(
        const Tvl::SurveyConfig::Devices::sDriverSettings &) const override
    {
        if (!withWidget)
            return nullptr;
        auto *widget = new Widget(record);
        widgets.push_back(widget);
        return widget;
    }

    bool withWorker = false;
    bool withWidget = false;
    bool withPortControl = false;
    std::shared_ptr<Record> record = std::make_shared<Record>();
    mutable std::vector<QPointer<Widget>> widgets;
};

class Source : public Tvl::OrvixShared::IDriverSource
{
public:
    Driver &add(const QString &driverKey)
    {
        auto &slot = m_drivers[driverKey];
        slot = std::make_shared<Driver>();
        return *slot;
    }
    const Tvl::OrvixShared::DriverInterface *findDriver(const QString &driverKey) const override
    {
        const auto found = m_drivers.constFind(driverKey);
        return found == m_drivers.constEnd() ? nullptr : found.value().get();
    }

private:
    QMap<QString, std::shared_ptr<Driver>> m_drivers;
};

} // namespace TestDrivers
