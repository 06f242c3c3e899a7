/*
 * Describes the generic driver to its ProfiledDriver base through one profile of fixed values and
 * function pointers. profile() only stores the addresses of detailedSettings, systems and
 * makeRuntime, so they run when called through the profile, the last two with a device's settings.
 * The "Format1" text ties them together: detailedSettings writes a default one, which makeRuntime
 * reads back.
 */
#include "drivers/Generic/OrvixDriverGeneric.h"

#include "drivers/profile/DriverParts.h"

#include "drivers/Generic/GenericFormatSystems.h"
#include "drivers/Generic/GenericSetupWidget.h"

#include "acquisition/packetizers/PacketizerGeneric.h"
#include "decode/decoders/DecoderGeneric.h"
#include "decode/formats/BuiltInFormats.h"
#include "decode/formats/FormatDefCollection.h"

using Tvl::OrvixShared::DriverRuntime;
using Tvl::OrvixShared::DriverSystemDef;
using Tvl::SurveyConfig::Devices::sDriverSettings;
using Tvl::SurveyConfig::Devices::sPortProperties;

namespace {

constexpr qint32 deviceTypeFlags = 21;
constexpr qint32 defaultPort = 2012;

QVariantMap detailedSettings()
{
    QVariantMap map;
    Tvl::Decode::Fmt::FormatDefCollection formats;
    formats.push_back(Tvl::Decode::Fmt::makeTvlVariousFormat());
    QString xml;
    formats.toXml(xml);
    map.insert(QStringLiteral("Format1"), xml);
    return map;
}

QList<DriverSystemDef> systems(const sDriverSettings &settings)
{
    // What the device's decoder will read its records with.
    Tvl::Decode::DecoderGeneric decoder;
    decoder.configure(settings, {});
    return genericFormatSystems(decoder.format());
}

// The packetizer stays null when the settings hold no usable format, so callers must test it. The
// decoder is created in any case and gets its settings through a separate configure call.
DriverRuntime makeRuntime(const sDriverSettings &settings)
{
    DriverRuntime runtime;
    const Tvl::Decode::Fmt::FormatDef format = readGenericFormat(settings);
    if (!format.fields.isEmpty())
        runtime.packetizer = std::make_shared<Tvl::Decode::PacketizerGeneric>(&format);
    runtime.decoder = std::make_shared<Tvl::Decode::DecoderGeneric>();
    return runtime;
}

DriverProfile profile()
{
    DriverProfile p;
    p.context = "OrvixDriverGeneric";
    // QT_TRANSLATE_NOOP leaves the text as it is and only marks it for translation under the given
    // context; a later lookup must use that same context.
    p.name = QT_TRANSLATE_NOOP("OrvixDriverGeneric", "Generic Driver");
    p.description = QT_TRANSLATE_NOOP(
        "OrvixDriverGeneric", "This driver reads Generic User definable ASCII Strings.");
    p.detailedSettings = &detailedSettings;
    p.useCheckSum = 1;
    p.port.connectionType = Tvl::SurveyConfig::Devices::ConnectionUdpClient;
    p.port.networkPorts = { defaultPort };
    p.deviceType = deviceTypeFlags;
    p.systems = &systems;
    p.runtime = &makeRuntime;
    p.setupWidget = &DriverParts::setupWidget<GenericSetupWidget>;
    return p;
}

} // namespace

OrvixDriverGeneric::OrvixDriverGeneric()
    : ProfiledDriver(profile())
{ }
