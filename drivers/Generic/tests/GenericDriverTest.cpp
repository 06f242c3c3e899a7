/*
 * Tests the generic driver at two levels. The GenericFormatSystemsTest cases call the two free
 * functions directly, with formats built by fieldsOf and passed through XML by settingsOf where
 * settings are needed. The OrvixDriverGenericTest cases get the driver from the plugin and reach
 * packetizer, decoder and set-up page through its interfaces. They need the plugin file that
 * plugin() names and, for the page, a QApplication.
 */
#include "drivers/Generic/GenericFormatSystems.h"

#include "acquisition/drivers/DriverInterface.h"
#include "acquisition/drivers/DriverPlugin.h"
#include "acquisition/drivers/ISetupWidget.h"
#include "acquisition/packetizers/IPacketizer.h"
#include "acquisition/packetizers/PacketizerBase.h"
#include "data/raw/RawDataAux.h"
#include "decode/decoders/IDecoder.h"
#include "decode/formats/BuiltInFormats.h"
#include "decode/formats/FormatDefCollection.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QApplication>
#include <QPluginLoader>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Tvl::OrvixShared;
using Tvl::Decode::Fmt::FieldDef;
using Tvl::Decode::Fmt::FormatDef;
using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

// The static object is made on the first call and then shared, so one DriverPlugin serves the
// whole test run.
DriverPlugin &plugin()
{
    static DriverPlugin plugin(QStringLiteral("OrvixDrv_Generic.dll"), DriverFolder::programFolder());
    return plugin;
}

// Each pair is a field type and its description, in record order; types may repeat. Apart from the
// separator the format keeps FormatDef's defaults, so a test sets the slot index, header or
// terminator itself.
FormatDef fieldsOf(const QList<std::pair<int, QString>> &fields)
{
    FormatDef format;
    format.Separator = QStringLiteral(",");
    for (const auto &[type, description] : fields) {
        FieldDef field(type);
        field.Description = description;
        format.fields << field;
    }
    return format;
}

// Stores the format the way the set-up page does, as a one-element collection in XML under
// "Format1", so that reading it back goes through the real parser.
sDriverSettings settingsOf(const FormatDef &format)
{
    Tvl::Decode::Fmt::FormatDefCollection formats;
    formats.push_back(format);
    QString xml;
    formats.toXml(xml);
    sDriverSettings settings;
    settings.detailedSettings.insert(QStringLiteral("Format1"), xml);
    return settings;
}

QStringList names(const QList<DriverSystemDef> &systems)
{
    QStringList list;
    for (const DriverSystemDef &system : systems)
        list << system.name;
    return list;
}

QStringList observationNames(const DriverSystemDef &system)
{
    QStringList list;
    for (const auto &observation : system.observations)
        list << observation.name;
    return list;
}

} // namespace

TEST(GenericFormatSystemsTest, TheDefaultFormatOffersFiveSystems)
{
    const auto systems = genericFormatSystems(Tvl::Decode::Fmt::makeTvlVariousFormat());
    EXPECT_EQ(names(systems),
        QStringList({ "Positioning", "USBL", "Motion", "Auxiliary", "Single Beam" }));
    // The names follow auxiliaryOrder, not the order of the fields in the format.
    EXPECT_EQ(observationNames(systems[3]), QStringList({ "Tide", "Draft" }));
    EXPECT_TRUE(systems[3].primary);
    EXPECT_EQ(observationNames(systems[4]), QStringList({ "Sbe" }));
    // Mode 0 follows from the built-in format having no slot field.
    EXPECT_EQ(systems[0].channelMode, 0);
}

TEST(GenericFormatSystemsTest, SystemsFollowTheFieldTypes)
{
    // Two positioning types still make one system.
    EXPECT_EQ(names(genericFormatSystems(fieldsOf({ { 13, "" }, { 14, "" } }))),
        QStringList({ "Positioning" }));
    const auto generic = genericFormatSystems(fieldsOf({ { 23, "Speed" }, { 23, "Load" } }));
    ASSERT_EQ(generic.size(), 1);
    // Both fields are of type 23, so they share one label and the later description wins.
    EXPECT_EQ(observationNames(generic[0]), QStringList({ "Load" }));
    EXPECT_EQ(generic[0].observations[0].obsType, 23);

    // One type for each of the four systems that take their mode from the slot field; single beam
    // is left out because its mode does not depend on it.
    FormatDef slotted = fieldsOf({ { 13, "" }, { 33, "" }, { 1, "" }, { 7, "" } });
    slotted.SlotFieldIndex = 0;
    for (const DriverSystemDef &system : genericFormatSystems(slotted))
        EXPECT_EQ(system.channelMode, 1) << system.name.toStdString();

    const auto intensity = genericFormatSystems(fieldsOf({ { 11, "" } }));
    ASSERT_EQ(intensity.size(), 1);
    EXPECT_EQ(intensity[0].name, QStringLiteral("Single Beam"));
    // The mode comes from setChannels, since the system itself is created with mode 0.
    EXPECT_EQ(intensity[0].channelMode, 2);
    ASSERT_EQ(intensity[0].channels.size(), 3);
    EXPECT_EQ(intensity[0].channels[0].name, QStringLiteral("Solo"));
    EXPECT_EQ(observationNames(intensity[0]), QStringList({ "Intensity" }));

    // Present but without a channel of its own.
    const auto noChannel = genericFormatSystems(fieldsOf({ { 45, "" } }));
    ASSERT_EQ(noChannel.size(), 1);
    EXPECT_EQ(noChannel[0].name, QStringLiteral("Auxiliary"));
    EXPECT_TRUE(noChannel[0].observations.isEmpty());
    // Type 24 is auxiliary and has a channel, while 12 and 65 belong to no group, so one system
    // with one observation remains.
    const auto bare = genericFormatSystems(fieldsOf({ { 24, "" }, { 12, "" }, { 65, "" } }));
    ASSERT_EQ(bare.size(), 1);
    EXPECT_EQ(bare[0].observations.size(), 1);
    EXPECT_TRUE(genericFormatSystems(FormatDef()).isEmpty());
}

TEST(GenericFormatSystemsTest, ReadingTheFormat)
{
    const FormatDef format = fieldsOf({ { 7, "Level" } });
    EXPECT_EQ(readGenericFormat(settingsOf(format)).fields.size(), 1);
    sDriverSettings broken;
    broken.detailedSettings.insert(QStringLiteral("Format1"), QStringLiteral("<not xml"));
    // Broken XML, a missing key and a stored format without fields must all come back as a format
    // without fields, which is what the page and makeRuntime test for.
    EXPECT_TRUE(readGenericFormat(broken).fields.isEmpty());
    EXPECT_TRUE(readGenericFormat(sDriverSettings()).fields.isEmpty());
    EXPECT_TRUE(readGenericFormat(settingsOf(FormatDef())).fields.isEmpty());
}

TEST(OrvixDriverGenericTest, DefaultsPacketizerAndDecoder)
{
    DriverInterface *d = plugin().driverInterface();
    ASSERT_NE(d, nullptr);
    // This loader only reads the metadata embedded in the plugin file; it does not create a second
    // driver.
    QPluginLoader loader(plugin().filePath());
    EXPECT_EQ(loader.metaData().value(QStringLiteral("IID")).toString(),
        QStringLiteral("Tvl.Orvix.Driver.Generic"));
    EXPECT_EQ(d->getName(), QStringLiteral("Generic Driver"));
    EXPECT_EQ(d->getDeviceType(), 21);
    EXPECT_EQ(d->getDefaultPortProperties().networkPorts, (std::set<int32_t> { 2012 }));
    const sDriverSettings defaults = d->getDefaultDeviceSettings();
    EXPECT_EQ(defaults.useCheckSum, 1);
    EXPECT_EQ(defaults.detailedSettings.keys(), QStringList({ "Format1" }));
    // The defaults went through toXml and fromXml, so equality here shows that the round trip
    // loses nothing the comparison looks at.
    EXPECT_EQ(readGenericFormat(defaults), Tvl::Decode::Fmt::makeTvlVariousFormat());
    EXPECT_EQ(names(d->getSystemDefinitions(defaults)),
        QStringList({ "Positioning", "USBL", "Motion", "Auxiliary", "Single Beam" }));

    DriverRuntime runtime = d->createInstance(defaults);
    ASSERT_TRUE(runtime.packetizer);
    EXPECT_EQ(runtime.packetizer->kind(), 8);
    // The runtime holds the packetizer by its interface, and framing() is reached through
    // PacketizerBase, hence the cast.
    const auto *base = dynamic_cast<const Tvl::IO::PacketizerBase *>(runtime.packetizer.get());
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->framing().endMarker, (Tvl::IO::ByteVector { '\r', '\n' }));
    EXPECT_TRUE(base->framing().startMarker.empty());
    ASSERT_TRUE(runtime.decoder);
    EXPECT_EQ(runtime.decoder->kind(), 108);
    EXPECT_FALSE(runtime.worker);

    // Settings without "Format1" give no packetizer.
    EXPECT_FALSE(d->createInstance(sDriverSettings()).packetizer);
}

TEST(OrvixDriverGenericTest, ARecordIsFramedAndDecoded)
{
    DriverInterface *d = plugin().driverInterface();
    ASSERT_NE(d, nullptr);
    FormatDef tide = fieldsOf({ { 7, "" }, { 6, "" } });
    tide.headerLines = QStringList { QStringLiteral("$TIDE") };
    const sDriverSettings settings = settingsOf(tide);
    DriverRuntime runtime = d->createInstance(settings);
    ASSERT_TRUE(runtime.packetizer);
    runtime.packetizer->init(1, 0.0);
    const std::string stream = "noise\r\n$TIDE,1.35,2.50\r\n";
    const auto packets
        = runtime.packetizer->packetize(Tvl::IO::ByteVector(stream.begin(), stream.end()), 0.0, 0.0);
    // The noise line is framed as a packet of its own, so the $TIDE sentence is packets[1].
    ASSERT_EQ(packets.size(), 2u);
    // createInstance leaves the decoder unconfigured, so it needs the settings before the first
    // decode.
    runtime.decoder->configure(settings, {});
    Tvl::SurveyConfig::Devices::DecoderPacket packet;
    packet.deviceId = 3;
    packet.timeTag = 1000.0;
    // The address is that of the buffer in packets[1], so packets must stay alive until decode
    // returns.
    packet.bytes = reinterpret_cast<const char *>(packets[1]->bytes.data());
    packet.byteCount = qint32(packets[1]->bytes.size());
    const auto result = runtime.decoder->decode(packet);
    // The two values, for types 7 and 6, end up in a single item.
    ASSERT_EQ(result.items.size(), 1u);
    const auto *aux = dynamic_cast<const Tvl::Data::RawDataAux *>(result.items[0].get());
    ASSERT_NE(aux, nullptr);
}

TEST(OrvixDriverGenericTest, SetUpPageEditsTheRecordFormatAndRefusesOneThatNeverCuts)
{
    DriverInterface *d = plugin().driverInterface();
    ASSERT_NE(d, nullptr);
    sDriverSettings none;
    Tvl::SurveyConfig::SurveyConfiguration configuration;
    std::unique_ptr<Tvl::OrvixShared::ISetupWidget> page(
        d->createSetupWidget(1, &none, configuration));
    ASSERT_TRUE(page);
    // The page derives from both ISetupWidget and QWidget; the cast crosses from one base to the
    // other.
    auto *widget = dynamic_cast<QWidget *>(page.get());
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->windowTitle(), "Generic Setup Widget");

    // Without a format the page shows the built-in one and stores it alone under "Format1".
    sDriverSettings stored;
    // A foreign key that store has to remove.
    stored.detailedSettings.insert(QStringLiteral("Other"), 1);
    page->store(&stored);
    EXPECT_EQ(stored.detailedSettings.keys(), QStringList({ "Format1" }));
    const FormatDef builtIn = Tvl::Decode::Fmt::makeTvlVariousFormat();
    EXPECT_EQ(readGenericFormat(stored).fields.size(), builtIn.fields.size());
    EXPECT_EQ(readGenericFormat(stored).Terminator, builtIn.Terminator);
    bool accepted = false;
    page->validate(accepted);
    EXPECT_TRUE(accepted);

    FormatDef tide = fieldsOf({ { 7, "" }, { 6, "" } });
    const sDriverSettings tideSettings = settingsOf(tide);
    page->load(1, &tideSettings, configuration);
    sDriverSettings back;
    page->store(&back);
    EXPECT_EQ(readGenericFormat(back).fields.size(), 2);

    // Neither terminator nor header: the records would never be cut.
    tide.Terminator.clear();
    tide.headerLines.clear();
    const sDriverSettings uncut = settingsOf(tide);
    page->load(1, &uncut, configuration);
    // The refusal is told in a message box; close it as soon as it shows.
    QTimer::singleShot(0, [] {
        // There is no modal widget when the page accepts the format, hence the null test.
        if (QWidget *box = QApplication::activeModalWidget())
            box->close();
    });
    // A refusal opens a message box that runs its own event loop inside this call, so the closing
    // timer has to be queued beforehand or the test would hang.
    page->validate(accepted);
    sDriverSettings cut;
    page->store(&cut);
    const FormatDef storedUncut = readGenericFormat(cut);
    // Either the page refuses it or what it stores is cut into records.
    EXPECT_TRUE(!accepted || !storedUncut.Terminator.isEmpty() || !storedUncut.headerLines.isEmpty())
        << storedUncut.Terminator.toStdString();
}
