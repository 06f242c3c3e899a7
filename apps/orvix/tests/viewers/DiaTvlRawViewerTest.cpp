/*
 * Writes small raw files into a temporary folder, opens them in the viewer and checks the record
 * list, the detail fields, the filter and the handling of the embedded configuration. Each file
 * starts from rawFile, which stores a configuration, lets the test add records and then writes the
 * header. A recording prompt takes the place of message boxes. The last test reads a large file
 * through the record list alone and shortens it during the read.
 */
#include "viewers/DiaTvlRawViewer.h"

#include "decode/files/ConfigurationBlock.h"
#include "decode/files/FileWriterTvl.h"
#include "decode/files/TvlFileHeader.h"
#include "decode/files/TvlResultRecords.h"
#include "decode/tvlraw/ReaderTvlRaw.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "testing/ChangedWhileReadText.h"
#include "testing/CutAtFirstProgress.h"
#include "testing/WidgetScreenshot.h"
#include "util/widgets/IUserPrompt.h"
#include "widgets/grid/GridCtrl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Keeps the texts instead of opening boxes, which would block the test, and answers each question
// with No.
class Prompt : public Tvl::Util::IUserPrompt
{
public:
    void inform(QMessageBox::Icon, const QString &, const QString &text) override { shown << text; }
    QMessageBox::StandardButton ask(QMessageBox::Icon, const QString &, const QString &text,
        QMessageBox::StandardButtons) override
    {
        shown << text;
        return QMessageBox::No;
    }
    QStringList shown;
};

// The failure is recorded without ending the test, and the null check keeps the missing field from
// being dereferenced; the caller then compares with an empty string.
QString field(QWidget &dialog, const char *name)
{
    auto *edit = dialog.findChild<QLineEdit *>(QString::fromLatin1(name));
    EXPECT_NE(edit, nullptr) << name;
    return edit != nullptr ? edit->text() : QString();
}

class DiaTvlRawViewerTest : public ::testing::Test
{
protected:
    // Sends default QSettings objects to ini files in the temporary folder, so the viewer neither
    // reads nor changes the settings of the user who runs the tests. This has to be done before a
    // viewer is built.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QCoreApplication::setOrganizationName("TarvelinTest");
        QCoreApplication::setApplicationName("DiaTvlRawViewerTest");
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    }

    // A raw file of the configuration with device 5 and a profile, then what the writer adds.
    QString rawFile(const QString &name, const std::function<void(Tvl::Decode::FileWriterTvl &)> &records)
    {
        auto configuration = Tvl::SurveyConfig::Creator().createConfiguration("Vessel");
        Tvl::SurveyConfig::Devices::Device device;
        device.setId(5);
        device.setName("GPS");
        configuration.devices.insertOrReplace(device);
        configuration.svpProfiles.addProfile(Tvl::SurveyConfig::SvpProfile(), true);
        QByteArray xml;
        EXPECT_TRUE(configuration.saveToByteArray(xml));
        const QString path = folder.filePath(name);
        Tvl::Decode::FileWriterTvl writer;
        EXPECT_TRUE(writer.openFile(path, true));
        // The configuration goes in first as a compressed block, so it becomes entry 1 of the
        // list, right after the file header.
        writer.writeDataRecord(-1, 0, 1700000000.0, Tvl::Decode::compressConfigurationBlock(xml));
        // An empty function is allowed and leaves a file with just the header and the
        // configuration; calling it unchecked would throw.
        if (records)
            records(writer);
        // The header is written after the records, yet the viewer lists it first, at position 0.
        Tvl::Decode::TvlFileHeader header;
        header.formatVersion = 1;
        header.firstTime = 1700000000.5;
        writer.writeHeader(header);
        writer.close();
        return path;
    }

    // The fixture is built anew for each test, so each one has its own folder, which is deleted
    // together with the files in it.
    QTemporaryDir folder;
    // Shared with the viewer, so a test can read the texts after the viewer has added to them.
    std::shared_ptr<Prompt> prompt = std::make_shared<Prompt>();
};

} // namespace

TEST_F(DiaTvlRawViewerTest, TheFileHeaderComesFirstWithItsGeneralInfo)
{
    const QString path = rawFile("empty.tvlraw", nullptr);
    DiaTvlRawViewer viewer(folder.path(), nullptr, prompt);
    viewer.openFile(path);
    EXPECT_TRUE(viewer.windowTitle().endsWith(" - Tvl Raw Data File Viewer"));
    ASSERT_EQ(viewer.table()->rowCount(), 2);
    EXPECT_EQ(viewer.table()->cellText(0, 0), "File Header");
    EXPECT_EQ(viewer.table()->cellText(0, 1), "0");
    // 1700000000 falls on 22:13:20 UTC, and the half second comes from firstTime in the header.
    EXPECT_EQ(viewer.table()->cellText(0, 2), "22:13:20.500");
    EXPECT_EQ(viewer.table()->cellText(1, 0), "Survey Configuration");
    // Right after opening, the fields describe the header row. It has no device, decoder or
    // decoded data, so they must show zeros and placeholders and not be left blank.
    EXPECT_EQ(field(viewer, "edtRecordSize"), "0 bytes");
    EXPECT_EQ(field(viewer, "edtRawRecordType"), "0");
    EXPECT_EQ(field(viewer, "edtDecoder"), "0");
    EXPECT_EQ(field(viewer, "edtDeviceID"), "[0]");
    EXPECT_EQ(field(viewer, "edtRecordCount"), "0");
    EXPECT_EQ(field(viewer, "edtDecodedTime"), "<No Data>");
    EXPECT_EQ(field(viewer, "edtDataType"), "????");
    EXPECT_EQ(field(viewer, "edtSystems"), "No Slot Link To System");
    auto *raw = viewer.findChild<QPlainTextEdit *>("teRaw");
    ASSERT_NE(raw, nullptr);
    EXPECT_TRUE(raw->toPlainText().startsWith("Number Of Raw Records: 0 oldest Time: 1700000000.500"));
}

TEST_F(DiaTvlRawViewerTest, RecordTextsAndTheInternalFilter)
{
    // Adds four records: a raw packet, a state record and two fixes. With the header and the
    // configuration in front, they become entries 2 to 5.
    const QString path = rawFile("line.tvlraw", [](Tvl::Decode::FileWriterTvl &writer) {
        writer.writeRawPacket(5, 10100, 107, 1700000001.0, 3.0, QByteArray(300, 'a'));
        writer.writeStateRecord(6, 1700000002.0, 4.0, 1, 2, 0, 5.0f, 6.0f);
        Tvl::Decode::TvlFixRecord fix;
        fix.fixFlags = 6;
        fix.fixNumber = 12;
        writer.writeEncodedRecord(fix);
        Tvl::Decode::TvlFixRecord plain;
        writer.writeEncodedRecord(plain);
    });
    DiaTvlRawViewer viewer(folder.path(), nullptr, prompt);
    viewer.openFile(path);
    const auto &entries = viewer.records().entries();
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[2].recordType, 3);
    // The payload has 300 characters, but the list text stops at 200.
    EXPECT_EQ(entries[2].text, QString(200, 'a'));
    EXPECT_EQ(entries[2].deviceId, 5);
    EXPECT_EQ(viewer.table()->cellText(2, 0), "Raw[NMEA GGA Position]");
    // The name comes from the configuration in the file, where rawFile stored device 5 as GPS.
    EXPECT_EQ(viewer.table()->cellText(2, 3), "GPS[5]");
    EXPECT_TRUE(entries[3].text.startsWith("Logging Change ???, timeSinceStartup 4.000"));
    EXPECT_TRUE(entries[4].text.startsWith("Fix Number 12,"));
    // Flag value 6 is written out as names, and the untouched fix below has no flags and so ends
    // right after the equals sign.
    EXPECT_TRUE(entries[4].text.endsWith("flags = SolEol"));
    EXPECT_TRUE(entries[5].text.endsWith("flags = "));

    auto *filter = viewer.findChild<QComboBox *>("cmbFilter");
    ASSERT_NE(filter, nullptr);
    ASSERT_EQ(filter->count(), 3);
    EXPECT_EQ(filter->itemText(2), "Device GPS(id:5)");
    filter->setCurrentIndex(1);
    // The second filter entry leaves out the raw packet, entry 2. rowIndex maps visible rows to
    // entries, so after filtering a row number is no longer an entry number.
    EXPECT_EQ(viewer.rowIndex(), (std::vector<int> { 0, 1, 3, 4, 5 }));
    filter->setCurrentIndex(2);
    EXPECT_EQ(viewer.rowIndex(), std::vector<int> { 2 });
    // Row 0 is now the raw packet, and the detail fields must follow it: the decoder changes from
    // the header's 0 to NMEA.
    EXPECT_EQ(field(viewer, "edtDecoder"), "NMEA");
}

TEST_F(DiaTvlRawViewerTest, AResultFileHasNoConfigurationToView)
{
    // The content is made in the same way as for a raw file and does hold a configuration; just
    // the file extension differs, and that decides the refusal.
    const QString path = rawFile("line.tvlres", nullptr);
    DiaTvlRawViewer viewer(folder.path(), nullptr, prompt);
    viewer.openFile(path);
    viewer.onViewSurveyConfig();
    EXPECT_EQ(prompt->shown, QStringList { "Loaded file is not a TvlRaw file. Only TvlRaw files contain "
                                           "a survey configuration" });
}

TEST_F(DiaTvlRawViewerTest, TheEmbeddedConfigurationSavesAndAFailedSaveIsReported)
{
    const QString path = rawFile("saved.tvlraw", nullptr);
    DiaTvlRawViewer viewer(folder.path(), nullptr, prompt);
    viewer.openFile(path);
    const QString xml = folder.filePath("saved.xml");
    ASSERT_TRUE(viewer.saveConfigurationAs(viewer.records().configuration(), xml));
    EXPECT_TRUE(prompt->shown.isEmpty());
    Tvl::SurveyConfig::SurveyConfiguration loaded;
    ASSERT_TRUE(loaded.loadFromFile(xml));
    QByteArray original;
    QByteArray again;
    // Both configurations are written out again and compared as bytes, so a difference in any
    // saved value shows up without comparing field by field.
    ASSERT_TRUE(viewer.records().configuration().saveToByteArray(original));
    ASSERT_TRUE(loaded.saveToByteArray(again));
    EXPECT_EQ(again, original);
    ASSERT_NE(loaded.devices.getDevice(5), nullptr);

    // The folder does not exist, so the file can not be created. The save must return false and
    // tell the user exactly once.
    const QString unwritable = folder.filePath("missing-folder/saved.xml");
    EXPECT_FALSE(viewer.saveConfigurationAs(viewer.records().configuration(), unwritable));
    ASSERT_EQ(prompt->shown.size(), 1);
    EXPECT_TRUE(prompt->shown[0].startsWith("The survey configuration could not be saved"));
}

// The recorded configuration whole: its CRS, profile, clock and the ports of its devices.
TEST_F(DiaTvlRawViewerTest, TheEmbeddedConfigurationShowsEveryPage)
{
    const QString path = rawFile("shown.tvlraw", nullptr);
    DiaTvlRawViewer viewer(folder.path(), nullptr, prompt);
    viewer.openFile(path);
    QStringList tree;
    // onViewSurveyConfig does not return while its modal dialog is open, so the dialog has to be
    // inspected from a timer that fires in the dialog's own event loop.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The first ticks may come before the dialog is open; they return and the timer tries
        // again.
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before the screenshot, so that a later tick can not enter here again and collect
        // the tree twice.
        poll.stop();
        if (auto *navigation = dialog->findChild<QTreeWidget *>()) {
            for (int i = 0; i < navigation->topLevelItemCount(); ++i)
                tree << navigation->topLevelItem(i)->text(0);
        }
        Tvl::Testing::screenshot(*dialog, QStringLiteral("orvix_raw_viewer_configuration"));
        // Closes the dialog, which lets onViewSurveyConfig return; without it the test would hang.
        dialog->reject();
    });
    // Must be started before the blocking call below.
    poll.start(10);
    viewer.onViewSurveyConfig();
    // Made by the same creator call as the recorded configuration, so it supplies the clock name
    // to expect without spelling it out.
    const auto configuration = Tvl::SurveyConfig::Creator().createConfiguration("Vessel");
    EXPECT_TRUE(tree.contains("Geodetic Settings")) << tree.join('|').toStdString();
    EXPECT_TRUE(tree.contains("Sound Velocity Profile")) << tree.join('|').toStdString();
    EXPECT_TRUE(tree.contains(configuration.clockSettings.getName())) << tree.join('|').toStdString();
    EXPECT_TRUE(tree.contains("Devices")) << tree.join('|').toStdString();
    EXPECT_TRUE(tree.contains("Vessel")) << tree.join('|').toStdString();
}

// A raw file past the size from which it is mapped, cut by another program where a packet
// starts while the viewer's list reads it: the records before the cut are listed, and the list
// names the file and the byte from which it was not read, for the viewer to tell.
TEST_F(DiaTvlRawViewerTest, AFileCutWhileReadIsNamed)
{
    const QByteArray payload(65536, 'p');
    // A packet takes 30 bytes on disk besides its payload, so 65566 in all. The cut is computed
    // from this, and a wrong size would place it inside a packet.
    const qint64 recordSize = 30 + payload.size();
    // The division rounds down, so the 16 extra packets put the file safely past the threshold.
    // The count also has to stay above 1000, because that many packets are cut off below.
    const int count = int(Tvl::Decode::ReaderTvlRaw::mapThreshold / recordSize) + 16;
    const QString path = rawFile("large.tvlraw", [&](Tvl::Decode::FileWriterTvl &writer) {
        for (int i = 0; i < count; ++i)
            writer.writeRawPacket(5, 0, 0, 1700000001.0 + 0.01 * i, 0.0, payload);
    });
    // The packets come last: the 1001st from the end starts there.
    const qint64 cut = QFileInfo(path).size() - 1000 * recordSize;
    RawRecordList list;
    Tvl::Testing::CutAtFirstProgress cutting(path, cut);
    // A file that shrinks is not a failed read: read still returns true, and the loss is told
    // through readError.
    ASSERT_TRUE(list.read(path, &cutting));
    // Makes sure the cut really took place; otherwise the checks below would say nothing about a
    // shortened file.
    ASSERT_EQ(QFileInfo(path).size(), cut);
    // The file header and the configuration, then the whole packets.
    EXPECT_EQ(list.entries().size(), size_t(2 + count - 1000));
    EXPECT_EQ(
        list.readError(), Tvl::Testing::changedWhileReadText(path, QStringLiteral("records"), cut));
}
