/*
 * Writes a small raw file and reads it back, first through RecordedPositions and then through the
 * viewer. The link under test runs from device number 5 in the packets to the system with id 40,
 * which names that device in the stored configuration. The GGA sentences are built here with
 * matching checksums, so the expected coordinates follow from their text.
 */
#include "viewers/DiaTvlPosViewer.h"
#include "viewers/RecordedPositions.h"

#include "decode/files/ConfigurationBlock.h"
#include "decode/files/FileWriterTvl.h"
#include "decode/files/TvlFileHeader.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/systems/SystemPositioning.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

namespace {

QByteArray gga(const char *time, const char *latitude)
{
    // The latitude argument holds only the minutes: "06.000" becomes 5206.000, which is 52 + 6/60
    // = 52.1 degrees. The longitude 00430.000 is 4 + 30/60 = 4.5.
    QByteArray body = QByteArray("GPGGA,") + time + ",52" + latitude + ",N,00430.000,E,1,08,0.9,5.5,M,46.9,M,,";
    quint8 sum = 0;
    // The NMEA checksum is the XOR of the characters between $ and *, written as two hex digits.
    // The padding below covers sums under 16.
    for (char c : body)
        sum ^= quint8(c);
    return "$" + body + "*" + QByteArray::number(sum, 16).rightJustified(2, '0').toUpper() + "\r\n";
}

} // namespace

TEST(RecordedPositionsTest, PositionsOfTheLinkedSystemAreRead)
{
    QTemporaryDir folder;
    QCoreApplication::setOrganizationName("TarvelinTest");
    QCoreApplication::setApplicationName("RecordedPositionsTest");
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());

    auto configuration = Tvl::SurveyConfig::Creator().createConfiguration("Vessel");
    Tvl::SurveyConfig::Devices::Device device;
    device.setId(5);
    device.setName("GPS");
    configuration.devices.insertOrReplace(device);
    auto positioning = std::make_shared<Tvl::SurveyConfig::SystemPositioning>();
    positioning->setId(40);
    positioning->setName("Antenna");
    positioning->setDeviceId(5);
    configuration.vehicles.first().getSystems().append(positioning);
    QByteArray xml;
    ASSERT_TRUE(configuration.saveToByteArray(xml));
    const QString path = folder.filePath("line.tvlraw");
    {
        // The block destroys the writer before the file is read. The configuration goes in ahead
        // of the packets, and the header is written last.
        Tvl::Decode::FileWriterTvl writer;
        ASSERT_TRUE(writer.openFile(path, true));
        writer.writeDataRecord(-1, 0, 1700000000.0, Tvl::Decode::compressConfigurationBlock(xml));
        writer.writeRawPacket(5, 10100, 107, 1700000001.0, 1.0, gga("221321.00", "06.000"));
        writer.writeRawPacket(5, 10100, 107, 1700000002.0, 2.0, gga("221322.00", "06.006"));
        Tvl::Decode::TvlFileHeader header;
        header.formatVersion = 1;
        writer.writeHeader(header);
    }
    RecordedPositions file;
    ASSERT_TRUE(file.read(path, nullptr));
    ASSERT_EQ(file.positions().size(), 2u);
    const PositionSample sample = file.sampleOf(40);
    ASSERT_EQ(sample.geographic.size(), 2u);
    EXPECT_NEAR(sample.geographic[0].y, 52.1, 1e-9);
    // 6.006 minutes are 0.1001 degrees.
    EXPECT_NEAR(sample.geographic[1].y, 52.1001, 1e-9);
    EXPECT_NEAR(sample.geographic[0].x, 4.5, 1e-9);
    EXPECT_NEAR(sample.lastTime - sample.firstTime, 1.0, 1e-6);
    // An id that no system has gives an empty sample, not an error.
    EXPECT_TRUE(file.sampleOf(41).geographic.empty());

    DiaTvlPosViewer viewer { folder.path() };
    ASSERT_TRUE(viewer.openFile(path));
    EXPECT_EQ(viewer.windowTitle(), "line.tvlraw - Position Statistics Viewer");
    EXPECT_EQ(viewer.selectedSystemId(), 40);
    ASSERT_EQ(viewer.summaryLines().size(), 9);
    EXPECT_EQ(viewer.summaryLines()[1], "Position Count = 2");
}
