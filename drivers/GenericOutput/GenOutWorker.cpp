#include "GenOutWorker.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/items/Message_SurveyConfig.h"
#include "acquisition/output/GenericOutCore.h"
#include "acquisition/timing/ClockAccess.h"
#include "decode/formats/StreamDef.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/SurveyConfiguration.h"

using Tvl::OrvixShared::DriverMessage;

GenOutWorker::GenOutWorker()
    : m_core(new Tvl::OrvixShared::GenericOutCore(true, this))
{
    connect(m_core, &Tvl::OrvixShared::GenericOutCore::setupChanged, this,
        &GenOutWorker::sendStreamList);
    connect(m_core, &Tvl::OrvixShared::GenericOutCore::outputData, this,
        [this](int streamIndex, const QByteArray &data, double) { sendLine(streamIndex, data); });
}

GenOutWorker::~GenOutWorker() = default;

void GenOutWorker::configure(const Tvl::OrvixShared::DriverWorkerSetup &setup)
{
    m_deviceId = setup.deviceId;
    Tvl::Decode::Fmt::StreamDefList streams;
    if (setup.driverSettings) {
        Tvl::Decode::Fmt::readStreamDefs(streams, setup.driverSettings->detailedSettings);
    }
    m_core->applySetup(streams);
}

void GenOutWorker::onDriverMessage(const DriverMessage &) { }

void GenOutWorker::onMessage(const Tvl::OrvixShared::OrvixMessage &message)
{
    if (const auto *config = message.asSurveyConfig()) {
        Tvl::SurveyConfig::SurveyConfiguration configuration;
        if (configuration.loadFromByteArray(config->configurationXml())) {
            takeStreams(configuration);
        }
        return;
    }
    m_core->processMessage(message);
}

void GenOutWorker::takeStreams(const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    // A configuration without this device keeps the streams: the host replaces the worker
    // when the device goes.
    const auto *device = configuration.devices.getDevice(m_deviceId);
    if (!device) {
        return;
    }
    Tvl::Decode::Fmt::StreamDefList streams;
    Tvl::Decode::Fmt::readStreamDefs(streams, device->getDriverSettings().detailedSettings);
    m_core->applySetup(streams);
}

void GenOutWorker::sendStreamList()
{
    const Tvl::Decode::Fmt::StreamDefList &streams = m_core->streamDefinitions();
    DriverMessage message(m_deviceId);
    QVariantMap &payload = message.payload();
    payload.insert(QStringLiteral("IsSetup"), true);
    payload.insert(QStringLiteral("StreamCount"), static_cast<qulonglong>(streams.size()));
    for (int n = 1; n <= streams.size(); ++n) {
        const QString prefix = QStringLiteral("Stream") + QString::number(n) + QLatin1Char('-');
        payload.insert(prefix + QStringLiteral("Active"), streams[n - 1].isActive());
        payload.insert(prefix + QStringLiteral("Description"), streams[n - 1].formatName());
    }
    emit sendGuiMessage(message);
}

void GenOutWorker::sendLine(int streamIndex, const QByteArray &data)
{
    emit sendOutputMessage(m_deviceId, data);
    DriverMessage message(m_deviceId);
    QVariantMap &payload = message.payload();
    payload.insert(QStringLiteral("IsSetup"), false);
    payload.insert(QStringLiteral("StreamIndex"), streamIndex);
    payload.insert(QStringLiteral("StreamTxTime"), Tvl::OrvixShared::currentClockTime());
    payload.insert(QStringLiteral("StreamMessage"), QString::fromLatin1(data));
    emit sendGuiMessage(message);
}
