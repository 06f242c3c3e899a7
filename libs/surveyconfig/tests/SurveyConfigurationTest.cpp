#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/ItemCreator.h"
#include "surveyconfig/SurveyConfigurationUtils.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemPositioning.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

#include "testing/FileSizeLimit.h"

#include <functional>

using namespace Tvl::SurveyConfig;

namespace {

struct RootContent
{
    QString rootName;
    QString format;
    QString version;
    // Names of the root's child elements after "Format" and "Version".
    QStringList sections;
};

// The root element and its direct children, read with an XML reader.
RootContent rootContent(const QByteArray &bytes)
{
    RootContent content;
    QXmlStreamReader reader(bytes);
    if (!reader.readNextStartElement())
        return content;
    content.rootName = reader.name().toString();
    while (reader.readNextStartElement()) {
        const QString name = reader.name().toString();
        if (name == QLatin1String("Format")) {
            content.format = reader.readElementText();
        } else if (name == QLatin1String("Version")) {
            content.version = reader.readElementText();
        } else {
            content.sections << name;
            reader.skipCurrentElement();
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return content;
}

QByteArray savedBytes(const SurveyConfiguration &document)
{
    QByteArray bytes;
    EXPECT_TRUE(document.saveToByteArray(bytes));
    return bytes;
}

// Two vehicles, their computation and echo-sounder records.
SurveyConfiguration twoVehicleDocument()
{
    Creator creator;
    SurveyConfiguration document = creator.createConfiguration(QStringLiteral("Ship"));
    document.vehicles.append(creator.createVehicleSetup(QStringLiteral("Launch")));
    document.prepareAfterLoad();
    return document;
}

QString fixturePath()
{
    return QStringLiteral(TVL_TEST_DATA_DIR "/full_config.xml");
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// A device that refuses every write.
class RefusingDevice : public QIODevice
{
protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64) override { return -1; }
};

const QString minimalFile = QStringLiteral(
    "<?xml version=\"1.0\"?><Tarvelin><Format>SurveyConfig</Format><Version>%1</Version>"
    "%2</Tarvelin>");

QByteArray minimalBytes(const QString &content, const QString &version = QStringLiteral("1.0"))
{
    return minimalFile.arg(version, content).toUtf8();
}

const QString geodeticElement = QStringLiteral(
    "<GeodeticSettings ID=\"0\" Name=\"G\"><Mode>%1</Mode><Definition>%2</Definition>"
    "</GeodeticSettings>");

QString deviceElement(int id, const QString &name)
{
    return QStringLiteral("<Device Version=\"1\" ID=\"%1\" Name=\"%2\" State=\"1\">"
                          "<DllName>OrvixDrv_NMEA.dll</DllName></Device>")
        .arg(id)
        .arg(name);
}

} // namespace

// --- the file's layout -------------------------------------------------------

TEST(SurveyConfigurationTest, EmptyDocumentWritesTheFixedSectionsOnly)
{
    const RootContent content = rootContent(savedBytes(SurveyConfiguration()));
    EXPECT_EQ(content.rootName, QStringLiteral("Tarvelin"));
    EXPECT_EQ(content.format, QStringLiteral("SurveyConfig"));
    EXPECT_EQ(content.version, QStringLiteral("1.0"));
    // No devices, online settings or custom items: no element for them.
    EXPECT_EQ(content.sections,
        (QStringList { "GeodeticSettings", "Vehicles", "AlertSetup",
            "ComputationSettingsCollection", "ESProcessingSettingsCollection",
            "DredgeSettingsCollection", "ObjectDetectionSettingsCollection",
            "SoundVelocityProfileCollection", "ClockSettings", "TpuSetup",
            "AnchorHandlingSetup" }));
}

TEST(SurveyConfigurationTest, FullDocumentWritesEverySectionInOrder)
{
    SurveyConfiguration document;
    ASSERT_TRUE(document.loadFromFile(fixturePath()));
    const QByteArray bytes = savedBytes(document);
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\""));
    const RootContent content = rootContent(bytes);
    EXPECT_EQ(content.rootName, QStringLiteral("Tarvelin"));
    EXPECT_EQ(content.format, QStringLiteral("SurveyConfig"));
    EXPECT_EQ(content.version, QStringLiteral("1.0"));
    EXPECT_EQ(content.sections,
        (QStringList { "GeodeticSettings", "Vehicles", "Devices", "OnlineDeviceSettings",
            "CustomItemSettingsCollection", "AlertSetup", "ComputationSettingsCollection",
            "ESProcessingSettingsCollection", "DredgeSettingsCollection",
            "ObjectDetectionSettingsCollection", "SoundVelocityProfileCollection", "ClockSettings",
            "TpuSetup", "AnchorHandlingSetup" }));
}

// --- reading -----------------------------------------------------------------

TEST(SurveyConfigurationTest, WrongRootStillReadsTheRecords)
{
    const QByteArray bytes = QStringLiteral(
        "<?xml version=\"1.0\"?><Settings><Format>SurveyConfig</Format>%1<Devices>%2</Devices>"
        "</Settings>")
                                 .arg(geodeticElement.arg("EPSG", "25832"), deviceElement(4, "GPS"))
                                 .toUtf8();
    SurveyConfiguration document;
    QXmlStreamReader reader(bytes);
    EXPECT_FALSE(document.readXml(reader));
    EXPECT_EQ(document.geodeticSettings.mode, 2);
    EXPECT_EQ(document.geodeticSettings.definition, std::wstring(L"25832"));
    ASSERT_NE(document.devices.getDevice(4), nullptr);
    EXPECT_EQ(document.devices.getDevice(4)->getName(), QStringLiteral("GPS"));

    // Loading such bytes fails and keeps what the document held.
    SurveyConfiguration held = twoVehicleDocument();
    const SurveyConfiguration before = held;
    EXPECT_FALSE(held.loadFromByteArray(bytes));
    EXPECT_EQ(held.compareChanges(before), 0u);
}

TEST(SurveyConfigurationTest, FormatDecidesVersionDoesNot)
{
    struct Case
    {
        const char *label;
        QByteArray bytes;
        bool expected;
    };
    const Case cases[] = {
        { "version 2.0", minimalBytes(QString(), QStringLiteral("2.0")), true },
        { "other format", QByteArray("<Tarvelin><Format>SVPCollection</Format></Tarvelin>"),
            false },
        { "no format", QByteArray("<Tarvelin><Version>1.0</Version></Tarvelin>"), false },
        { "malformed", QByteArray("<Tarvelin><Format>SurveyConfig</Format><Vehicles>"), false },
        { "empty", QByteArray(), false },
    };
    for (const Case &c : cases) {
        SurveyConfiguration document;
        EXPECT_EQ(document.loadFromByteArray(c.bytes), c.expected) << c.label;
    }
}

TEST(SurveyConfigurationTest, LaterRecordsReplaceEarlierOnes)
{
    const QByteArray bytes = minimalBytes(geodeticElement.arg("EPSG", "4326")
        + geodeticElement.arg("PROJ4", "+proj=longlat") + QStringLiteral("<Devices>")
        + deviceElement(3, "First") + deviceElement(3, "Second") + QStringLiteral("</Devices>"));
    SurveyConfiguration document;
    ASSERT_TRUE(document.loadFromByteArray(bytes));
    EXPECT_EQ(document.geodeticSettings.mode, 3);
    EXPECT_EQ(document.devices.size(), 1);
    EXPECT_EQ(document.devices.getDevice(3)->getName(), QStringLiteral("Second"));
    // No alert set-up in the file.
    EXPECT_EQ(document.alertSetup.version, 0);
    EXPECT_TRUE(document.filePath.isEmpty());
}

TEST(SurveyConfigurationTest, UnnumberedVehiclesGetConsecutiveIds)
{
    const QString vehicle = QStringLiteral(
        "<Vehicle><ID>%1</ID><Name>%2</Name><Type>Vessel</Type><Offset ID=\"%3\" Name=\"COG\">"
        "<Location Forward=\"0\" Starboard=\"0\" Down=\"0\"/></Offset><Systems/></Vehicle>");
    const QByteArray bytes = minimalBytes(QStringLiteral("<Vehicles>")
        + vehicle.arg(0).arg("A").arg(1) + vehicle.arg(5).arg("B").arg(2)
        + vehicle.arg(0).arg("C").arg(3) + QStringLiteral("</Vehicles>"));
    SurveyConfiguration document;
    ASSERT_TRUE(document.loadFromByteArray(bytes));
    ASSERT_EQ(document.vehicles.size(), 3);
    EXPECT_EQ(document.vehicles.at(0).getId(), 6);
    EXPECT_EQ(document.vehicles.at(1).getId(), 5);
    EXPECT_EQ(document.vehicles.at(2).getId(), 7);
    // Every vehicle got its computation record.
    EXPECT_EQ(document.computationSettings.size(), 3u);
}

// --- loading and saving files --------------------------------------------------

TEST(SurveyConfigurationTest, FailedLoadKeepsTheDocument)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString malformed = folder.filePath(QStringLiteral("bad.xml"));
    {
        QFile file(malformed);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<Tarvelin><Format>SurveyConfig</Format><Vehicles><Vehicle>");
    }
    for (const QString &path : { folder.filePath(QStringLiteral("missing.xml")), malformed }) {
        SurveyConfiguration document = twoVehicleDocument();
        document.filePath = QStringLiteral("/previous.xml");
        const SurveyConfiguration before = document;
        EXPECT_FALSE(document.loadFromFile(path));
        EXPECT_EQ(document.compareChanges(before), 0u) << path.toStdString();
    }
}

TEST(SurveyConfigurationTest, SaveAndLoadSetThePath)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("config.xml"));
    SurveyConfiguration document = twoVehicleDocument();
    ASSERT_TRUE(document.saveToFile(path));
    EXPECT_EQ(document.filePath, path);

    SurveyConfiguration loaded;
    ASSERT_TRUE(loaded.loadFromFile(path));
    EXPECT_EQ(loaded.filePath, path);
    for (const Vehicle &vehicle : loaded.vehicles)
        EXPECT_EQ(vehicle.getSourceKey(), path);
    EXPECT_EQ(loaded.compareChanges(document), 0u);
}

TEST(SurveyConfigurationTest, FailedSaveKeepsTheFileAndThePath)
{
    QTemporaryDir folder;
    SurveyConfiguration document = twoVehicleDocument();
    document.filePath = QStringLiteral("/previous.xml");
    EXPECT_FALSE(document.saveToFile(folder.filePath(QStringLiteral("no/such/folder/c.xml"))));
    EXPECT_EQ(document.filePath, QStringLiteral("/previous.xml"));

    const QString path = folder.filePath(QStringLiteral("kept.xml"));
    const QByteArray old("previous contents");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    bool saved = true;
    {
        const FileSizeLimit limit(64);
        saved = document.saveToFile(path);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(readAll(path), old);
    EXPECT_EQ(document.filePath, QStringLiteral("/previous.xml"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList { "kept.xml" });
}

TEST(SurveyConfigurationTest, WriteErrorsAreReported)
{
    RefusingDevice device;
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    QXmlStreamWriter writer(&device);
    EXPECT_FALSE(twoVehicleDocument().writeXml(writer));
}

TEST(SurveyConfigurationTest, FixtureRoundTripIsStable)
{
    QTemporaryDir folder;
    const QString first = folder.filePath(QStringLiteral("first.xml"));
    const QString second = folder.filePath(QStringLiteral("second.xml"));

    SurveyConfiguration original;
    ASSERT_TRUE(original.loadFromFile(fixturePath()));
    ASSERT_TRUE(original.saveToFile(first));
    SurveyConfiguration reloaded;
    ASSERT_TRUE(reloaded.loadFromFile(first));
    EXPECT_EQ(original.compareChanges(reloaded), 0u);
    ASSERT_TRUE(reloaded.saveToFile(second));
    const QByteArray firstBytes = readAll(first);
    EXPECT_FALSE(firstBytes.isEmpty());
    EXPECT_EQ(firstBytes, readAll(second));

    SurveyConfiguration third;
    ASSERT_TRUE(third.loadFromFile(second));
    third.filePath = reloaded.filePath;
    EXPECT_EQ(reloaded.compareChanges(third), 0u);
}

TEST(SurveyConfigurationTest, FixtureLosesWhatTheFormatDrops)
{
    SurveyConfiguration document;
    ASSERT_TRUE(document.loadFromFile(fixturePath()));

    // The vehicle without locations is dropped; the unnumbered one is numbered.
    ASSERT_EQ(document.vehicles.size(), 3);
    EXPECT_EQ(document.vehicles.at(2).getName(), QStringLiteral("ROV"));
    EXPECT_EQ(document.vehicles.at(2).getId(), 3);
    EXPECT_EQ(document.getVehicleByName(QStringLiteral("Spare Launch")), nullptr);

    // Observation ids follow their system and position.
    const SystemBase *motion = document.getSystem(2);
    ASSERT_NE(motion, nullptr);
    EXPECT_EQ(static_cast<const SystemMotion *>(motion)->getObservations().at(3).getId(), 20004);
    EXPECT_EQ(document.getObservation(77), nullptr);

    // A positioning system always carries its eight observations.
    EXPECT_EQ(
        static_cast<const SystemPositioning *>(document.getSystem(1))->getObservations().size(), 8);

    // An observation at an unknown location moves to the reference point.
    EXPECT_EQ(document.getObservation(50002)->getOffsetId(), 1);

    // Computation records: renamed, and one added for the new vehicle.
    ASSERT_EQ(document.computationSettings.size(), 3u);
    EXPECT_EQ(document.computationSettings.at(1).getName(), QStringLiteral("Computation - Cutter"));
    EXPECT_EQ(document.computationSettings.at(2).VehicleID, 3);
    EXPECT_EQ(document.computationSettings.at(2).getId(), 3);

    // Echo-sounder records follow the sounding systems.
    ASSERT_EQ(document.esProcessingSettings.size(), 2u);
    EXPECT_EQ(document.esProcessingSettings.at(0).getId(), 3);
    EXPECT_EQ(document.esProcessingSettings.at(0).PingSkipPercentage, 50);
    EXPECT_EQ(document.esProcessingSettings.at(1).getId(), 4);
}

TEST(SurveyConfigurationTest, DecimalsAreRoundedOnWriting)
{
    Vehicle vehicle;
    vehicle.setId(1);
    vehicle.getOffsets().append(
        OffsetLocation(1, 1, QStringLiteral("GPS"), Tvl::Math::Point3D(2.12345, 0.0, 0.0)));
    SurveyConfiguration document;
    document.vehicles.append(vehicle);
    document.prepareAfterLoad();
    const QByteArray bytes = savedBytes(document);
    EXPECT_TRUE(bytes.contains("Forward=\"2.123\""));

    // Lever arms keep three decimals, so the reloaded document differs.
    SurveyConfiguration reloaded;
    ASSERT_TRUE(reloaded.loadFromByteArray(bytes));
    EXPECT_EQ(document.compareChanges(reloaded), 0x100u);
    EXPECT_EQ(reloaded.vehicles.at(0).getOffsets().at(0).getForward(), 2.123);
}

// --- comparison ----------------------------------------------------------------

TEST(SurveyConfigurationTest, EachChangeSetsItsBit)
{
    struct Case
    {
        const char *label;
        std::function<void(SurveyConfiguration &)> change;
        uint32_t expected;
    };
    const Case cases[] = {
        { "geodetic", [](SurveyConfiguration &d) { d.geodeticSettings.mode = 2; }, 0x1 },
        { "devices",
            [](SurveyConfiguration &d) {
                Devices::Device device;
                device.setId(3);
                d.devices.insertOrReplace(device);
            },
            0x2 },
        { "systems",
            [](SurveyConfiguration &d) { d.vehicles[1].getSystems().at(0)->setLatency(0.5); },
            0x4 },
        { "profiles", [](SurveyConfiguration &d) { d.svpProfiles.addProfile(SvpProfile(), true); },
            0x8 },
        { "echo sounder",
            [](SurveyConfiguration &d) { d.esProcessingSettings.front().PingSkipPercentage = 90; },
            0x10 },
        { "computation",
            [](SurveyConfiguration &d) { d.computationSettings.front().StartTime = 5.0; }, 0x20 },
        { "object detection",
            [](SurveyConfiguration &d) {
                d.objectDetectionSettings.push_back(ObjectDetectionSettings());
            },
            0x40 },
        { "file path", [](SurveyConfiguration &d) { d.filePath = QStringLiteral("/x.xml"); },
            0x80 },
        { "offsets",
            [](SurveyConfiguration &d) { d.vehicles[0].getOffsets()[1].setLocation(9, 9, 9); },
            0x100 },
        { "model",
            [](SurveyConfiguration &d) {
                VehicleShape3D model;
                model.mode = 2;
                d.vehicles[0].setModel3D(model);
            },
            0x200 },
        { "type", [](SurveyConfiguration &d) { d.vehicles[0].setType(eVehicleType::Rov); }, 0x400 },
        { "clock", [](SurveyConfiguration &d) { d.clockSettings.syncMode = 2; }, 0x800 },
        { "dredge", [](SurveyConfiguration &d) { d.dredgeSettings.push_back(DredgeSettings()); },
            0x1000 },
        { "online",
            [](SurveyConfiguration &d) {
                d.onlineSettings.setDeviceSettings(1, { { QStringLiteral("Key"), 1 } });
            },
            0x2000 },
        { "custom items",
            [](SurveyConfiguration &d) {
                d.customItems.setItem(
                    1, 1, QStringLiteral("C"), { { QStringLiteral("K"), 1 } }, {});
            },
            0x4000 },
        { "alerts", [](SurveyConfiguration &d) { d.alertSetup.beepOnAlert = true; }, 0x8000 },
        { "uncertainty", [](SurveyConfiguration &d) { d.tpuSetup.calcMode = 1; }, 0x10000 },
        { "anchors",
            [](SurveyConfiguration &d) { d.anchorHandlingSetup.anchors.push_back(AnchorEntry()); },
            0x20000 },
    };
    const SurveyConfiguration base = twoVehicleDocument();
    ASSERT_FALSE(base.esProcessingSettings.empty());
    EXPECT_EQ(base.compareChanges(base), 0u);
    for (const Case &c : cases) {
        SurveyConfiguration changed = base;
        c.change(changed);
        EXPECT_EQ(base.compareChanges(changed), c.expected) << c.label;
        EXPECT_EQ(changed.compareChanges(base), c.expected) << c.label;
        EXPECT_TRUE(base.differsFrom(changed)) << c.label;
        EXPECT_FALSE(base.equals(changed)) << c.label;
    }
}

TEST(SurveyConfigurationTest, VehicleChangesReportTheFirstDifferingVehicle)
{
    const SurveyConfiguration base = twoVehicleDocument();
    SurveyConfiguration changed = base;
    changed.vehicles[0].setName(QStringLiteral("Renamed"));
    changed.vehicles[1].getSystems().at(0)->setLatency(0.5);
    EXPECT_EQ(base.compareChanges(changed), 0x400u);

    // Within one vehicle the highest-priority category decides.
    SurveyConfiguration both = base;
    both.vehicles[0].setName(QStringLiteral("Renamed"));
    both.vehicles[0].getOffsets()[1].setLocation(9, 9, 9);
    EXPECT_EQ(base.compareChanges(both), 0x100u);

    SurveyConfiguration fewer = base;
    fewer.vehicles.removeLast();
    EXPECT_EQ(base.compareChanges(fewer) & 0x704u, 0x704u);
}

TEST(SurveyConfigurationTest, CopyChangedPartsCopiesOnlyTheSelectedMembers)
{
    SurveyConfiguration source = twoVehicleDocument();
    source.geodeticSettings.mode = 2;
    source.dredgeSettings.push_back(DredgeSettings());
    source.filePath = QStringLiteral("/source.xml");
    SurveyConfiguration target;
    source.copyChangedParts(target, 0x1 | 0x400);
    EXPECT_EQ(target.geodeticSettings.mode, 2);
    EXPECT_EQ(target.vehicles.size(), 2);
    EXPECT_TRUE(target.dredgeSettings.empty());
    EXPECT_TRUE(target.filePath.isEmpty());
    EXPECT_TRUE(target.computationSettings.empty());
}

TEST(SurveyConfigurationTest, CopiesAreDeep)
{
    const SurveyConfiguration base = twoVehicleDocument();
    SurveyConfiguration copy(base);
    copy.vehicles[1].getSystems().at(0)->setName(QStringLiteral("Changed"));
    EXPECT_NE(base.vehicles.at(1).getSystems().at(0)->getName(), QStringLiteral("Changed"));
}

// --- synchronisation of the settings records -----------------------------------

TEST(SurveyConfigurationTest, SingleComputationRecordFollowsTheSingleVehicle)
{
    Vehicle vehicle;
    vehicle.setId(7);
    vehicle.setName(QStringLiteral("Seven"));
    ComputationSettings record;
    record.VehicleID = 3;
    SurveyConfiguration document(vehicle, record, {});
    document.syncComputationSettings();
    ASSERT_EQ(document.computationSettings.size(), 1u);
    EXPECT_EQ(document.computationSettings.front().VehicleID, 7);
    EXPECT_EQ(document.computationSettings.front().getId(), 1);
    EXPECT_EQ(
        document.computationSettings.front().getName(), QStringLiteral("Computation - Seven"));
}

TEST(SurveyConfigurationTest, ComputationRecordsAreMadeAndRemoved)
{
    VehicleCollection vehicles;
    for (int32_t id : { 4, 2 }) {
        Vehicle vehicle;
        vehicle.setId(id);
        vehicle.setName(QStringLiteral("V%1").arg(id));
        vehicles.append(vehicle);
    }
    ComputationSettings orphan;
    orphan.VehicleID = 9;
    SurveyConfiguration document(vehicles, { orphan }, {});
    document.syncComputationSettings();
    ASSERT_EQ(document.computationSettings.size(), 2u);
    EXPECT_EQ(document.computationSettings.at(0).VehicleID, 4);
    EXPECT_EQ(document.computationSettings.at(0).getId(), 1);
    EXPECT_EQ(document.computationSettings.at(1).VehicleID, 2);
    EXPECT_EQ(document.computationSettings.at(1).getId(), 2);
    EXPECT_EQ(document.computationSettings.at(1).getName(), QStringLiteral("Computation - V2"));
}

TEST(SurveyConfigurationTest, DredgeRecordsFollowDredgeTools)
{
    SurveyConfiguration document;
    Vehicle tool;
    tool.setId(3);
    tool.setName(QStringLiteral("Cutter"));
    tool.setType(eVehicleType::DredgeTool);
    document.vehicles.append(tool);
    document.syncDredgeSettings();
    ASSERT_EQ(document.dredgeSettings.size(), 1u);
    EXPECT_EQ(document.dredgeSettings.front().VehicleID, 3);
    EXPECT_EQ(document.dredgeSettings.front().getId(), 1);
    EXPECT_EQ(document.dredgeSettings.front().getName(), QStringLiteral("Dredging - Cutter"));

    document.vehicles[0].setType(eVehicleType::Vessel);
    document.syncDredgeSettings();
    EXPECT_TRUE(document.dredgeSettings.empty());
}

TEST(SurveyConfigurationTest, EchoSounderRecordsFollowSystemIds)
{
    SurveyConfiguration document = twoVehicleDocument();
    const SystemBase *multibeam = document.getSystems(SystemKindMultibeam).value(0);
    ASSERT_NE(multibeam, nullptr);
    const int32_t id = multibeam->getId();
    ASSERT_NE(document.getEsProcessingSettings(id), nullptr);

    // A motion system with the same id keeps the record alive.
    Vehicle &vehicle = document.vehicles[1];
    vehicle.getSystems().removeSystemById(id);
    auto motion = std::make_shared<SystemMotion>();
    motion->setId(id);
    vehicle.getSystems().append(motion);
    document.syncEsProcessingSettings();
    EXPECT_NE(document.getEsProcessingSettings(id), nullptr);

    EXPECT_TRUE(document.removeSystem(id));
    EXPECT_EQ(document.getEsProcessingSettings(id), nullptr);
}

TEST(SurveyConfigurationTest, FactoriesBindToTheDocument)
{
    SurveyConfiguration document = twoVehicleDocument();
    EXPECT_NE(document.createUtils(), nullptr);
    EXPECT_NE(document.createItemCreator(), nullptr);
    // The utilities act on this document.
    document.createUtils()->removeSystemsWithoutDevice();
    EXPECT_EQ(document.getSystems(0).size(), 3);
}
