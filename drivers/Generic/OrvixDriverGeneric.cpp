#include "drivers/Generic/OrvixDriverGeneric.h"

#include "drivers/Generic/GenericFormatSystems.h"
#include "drivers/Generic/GenericSetupWidget.h"

#include "acquisition/packetizers/PacketizerGeneric.h"
#include "decode/decoders/DecoderGeneric.h"
#include "decode/formats/BuiltInFormats.h"
#include "decode/formats/FormatDefCollection.h"

#include <memory>

using Tvl::OrvixShared::DriverRuntime;
using Tvl::OrvixShared::DriverSystemDef;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

constexpr qint32 deviceTypeFlags = 21;
constexpr qint32 defaultPort = 2012;

} // namespace

QString OrvixDriverGeneric::getDescription() const
{
    return tr("This driver reads Generic User definable ASCII Strings.");
}

QString OrvixDriverGeneric::getName() const
{
    return tr("Generic Driver");
}

sDriverSettings OrvixDriverGeneric::getDefaultDeviceSettings() const
{
    sDriverSettings settings;
    settings.leadingValue = 1;
    settings.timeTagMethod = 2;
    settings.framingMethod = 0;
    settings.useCheckSum = 1;
    settings.recordAllRawData = false;
    Tvl::Decode::Fmt::FormatDefCollection formats;
    formats.push_back(Tvl::Decode::Fmt::makeTvlVariousFormat());
    QString xml;
    formats.toXml(xml);
    settings.detailedSettings.insert(QStringLiteral("Format1"), xml);
    return settings;
}

sPortProperties OrvixDriverGeneric::getDefaultPortProperties() const
{
    sPortProperties port;
    port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    port.networkPorts = { defaultPort };
    return port;
}

QList<DriverSystemDef> OrvixDriverGeneric::getSystemDefinitions(const sDriverSettings &settings) const
{
    // What the device's decoder will read its records with.
    Tvl::Decode::DecoderGeneric decoder;
    decoder.configure(settings, {});
    return genericFormatSystems(decoder.format());
}

int OrvixDriverGeneric::getDeviceType() const
{
    return deviceTypeFlags;
}

DriverRuntime OrvixDriverGeneric::createInstance(const sDriverSettings &settings) const
{
    DriverRuntime runtime;
    const Tvl::Decode::Fmt::FormatDef format = readGenericFormat(settings);
    if (!format.fields.isEmpty())
        runtime.packetizer = std::make_shared<Tvl::Decode::PacketizerGeneric>(&format);
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderGeneric>();
    return runtime;
}

Tvl::OrvixShared::ISetupWidget *OrvixDriverGeneric::createSetupWidget(int deviceId,
    sDriverSettings *settings, const Tvl::SurveyConfig::SurveyConfiguration &configuration) const
{
    auto widget = std::make_unique<GenericSetupWidget>();
    widget->load(deviceId, settings, configuration);
    // The caller takes it over.
    return widget.release();
}
