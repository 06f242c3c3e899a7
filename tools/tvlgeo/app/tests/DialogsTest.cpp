#include "tvlgeo/app/DiaConvertFiles.h"
#include "tvlgeo/app/DiaGeoidConversion.h"
#include "tvlgeo/app/GeoSetup.h"

#include "data/results/PingResult.h"
#include "decode/files/FileTypes.h"
#include "decode/files/FileWriterTvl.h"
#include "decode/registry/ResultFileReader.h"
#include "decode/widgets/formats/DiaFormatFields.h"
#include "geodesy/CrsCollection.h"
#include "geodesy/widgets/CRSWidget.h"
#include "testing/FullDisk.h"
#include "testing/ModalAnswer.h"
#include "testing/ReferenceTool.h"
#include "testing/ScopedSuiteSettings.h"
#include "testing/UserFormatFile.h"
#include "testing/WidgetScreenshot.h"
#include "testing/XmlLint.h"
#include "util/widgets/AppStartup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDataStream>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <memory>
#include <vector>

using Tvl::Math::CRSDef;
using namespace Tvl::TvlGeo;

namespace {

class TvlGeoDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.filePath("ini"));
        QSettings().clear();
    }
    void TearDown() override { QSettings().clear(); }

    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QString write(const char *name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path(name);
    }
    static QByteArray read(const QString &file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
    }

    // Answers the next message box with the button and keeps its text. Polls, because a
    // conversion processes events before its box opens.
    void answerNextMessageBox(QMessageBox::StandardButton button = QMessageBox::Ok)
    {
        m_messageText.clear();
        auto *timer = new QTimer(qApp);
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [this, button, timer]() {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            m_messageText = box->text();
            timer->stop();
            timer->deleteLater();
            if (QAbstractButton *b = box->button(button))
                b->click();
            else
                box->accept();
        });
        timer->start();
    }

    // Files listed from the temporary folder, output beside them.
    static void listFiles(DiaConvertFiles &dialog, const QStringList &names)
    {
        auto *list = dialog.findChild<QListWidget *>(QStringLiteral("lstFiles"));
        list->addItems(names);
    }
    template <typename T> static T *child(QWidget &parent, const char *name)
    {
        T *widget = parent.findChild<T *>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Runs the geoid dialog on the input with the format kind and the input CRS choice (0 none,
    // 1 the first system, 2 the second) and answers its closing box; its text stays in
    // m_messageText.
    void convertGeoid(int kind, const QString &input, const QString &output, int crsChoice = 0)
    {
        DiaGeoidConversion dialog(m_crs1, m_crs2);
        dialog.show();
        auto *format = child<QComboBox>(dialog, "cmbFormat");
        format->setCurrentIndex(format->findData(kind));
        child<QLineEdit>(dialog, "edtInputFile")->setText(input);
        child<QLineEdit>(dialog, "edtOutputFile")->setText(output);
        auto *crs = child<QComboBox>(dialog, "cmbInputCRS");
        crs->setCurrentIndex(crs->findData(crsChoice));
        answerNextMessageBox(QMessageBox::Ok);
        dialog.accept();
    }

    // The standard output of a reference tool; empty, with a test failure, when it fails.
    static QString runTool(const QString &program, const QStringList &arguments,
        const QByteArray &input = QByteArray())
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PROJ_NETWORK"), QStringLiteral("OFF"));
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
        process.write(input);
        process.closeWriteChannel();
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            ADD_FAILURE() << program.toStdString() << ": "
                          << process.readAllStandardError().toStdString();
            return QString();
        }
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // The user's point format "Geoid x y N" (longitude, latitude, geoid height), chosen in the
    // geoid dialog; the suite's settings live while `suite` does.
    static bool useGeoidPointFormat()
    {
        QSettings().setValue(
            QStringLiteral("DiaGeoidConversion/ASCIIUserDefinedFormat"), "Geoid x y N");
        return Tvl::Testing::writeUserFormatFile(
            QDir(Tvl::AppUtil::appSettingsFolder(true)).filePath(QStringLiteral("ASCIIFormats.xml")),
            { "Geoid x y N" }, QStringLiteral(" "), { 603, 604, 605 });
    }

    QTemporaryDir m_dir;
    QString m_messageText;
    // EPSG:25831 is ETRS89 / UTM 31N: no datum shift between the two.
    const CRSDef m_crs1 = CRSDef(4258);
    const CRSDef m_crs2 = CRSDef(25831);
};

} // namespace

// echo "52 4" | cs2cs -d 3 EPSG:4258 EPSG:25831 gives 568649.705 5761510.316, "0 0" gives
// 166021.443 0.000.
TEST_F(TvlGeoDialogsTest, TextFileGetsConvertedColumnsAppendedAndCountsBadLines)
{
    const QString input
        = write("points.xyz", "4 52 10.5\r\n\r\n1,2\r\nx y z\r\n4\t52\t-3\r\n");
    QSettings().setValue(QStringLiteral("DiaConvertFiles/LastFolder"), m_dir.path());
    QSettings().setValue(QStringLiteral("DiaConvertFiles/Convert2DOnly"), true);
    DiaConvertFiles dialog(m_crs1, m_crs2);
    listFiles(dialog, { QStringLiteral("points.xyz") });
    // "1,2" has too few fields; the empty line is no error.
    EXPECT_EQ(dialog.convertAll(), 1);
    EXPECT_EQ(read(path("pointsCONVERTED_.xyz")),
        QByteArray("4 52 10.5 568649.705 5761510.316 10.500\r\n"
                   "x y z\r\n"
                   "4\t52\t-3\t568649.705\t5761510.316\t-3.000\r\n"));
    EXPECT_EQ(read(input), QByteArray("4 52 10.5\r\n\r\n1,2\r\nx y z\r\n4\t52\t-3\r\n"));
}

// A line whose coordinate fields are not all numbers is no point: it is kept as its text, never
// written as the point (0, 0, 0). cs2cs as above; "4 52" gives 568649.705 5761510.316.
TEST_F(TvlGeoDialogsTest, LinesThatAreNoPointsAreKeptAsText)
{
    const struct
    {
        const char *line;
        bool replace;
        const char *written; // null: nothing written
        int errors;
    } cases[] = {
        { "x y z", false, "x y z", 0 },
        { "x y z", true, "x y z", 0 },
        { "Easting,Northing,Height", false, "Easting,Northing,Height", 0 },
        { "4\tlat\t1", false, "4\tlat\t1", 0 },
        { "4 52 depth", true, "4 52 depth", 0 },
        { "name 4 52 1", false, "name 4 52 1", 0 },
        { "4 52 1", false, "4 52 1 568649.705 5761510.316 1.000", 0 },
        { "4 52 1", true, "568649.705 5761510.316 1.000", 0 },
        { " 4 , 52 , 1 ", true, "568649.705,5761510.316,1.000", 0 },
        { "1,2", false, nullptr, 1 },
    };
    int n = 0;
    for (const auto &c : cases) {
        const QByteArray name = "case" + QByteArray::number(++n);
        write(QByteArray(name + ".xyz").constData(), QByteArray(c.line) + "\r\n");
        QSettings settings;
        settings.setValue(QStringLiteral("DiaConvertFiles/LastFolder"), m_dir.path());
        settings.setValue(QStringLiteral("DiaConvertFiles/Convert2DOnly"), true);
        settings.setValue(QStringLiteral("DiaConvertFiles/ReplaceCoordinates"), c.replace);
        DiaConvertFiles dialog(m_crs1, m_crs2);
        listFiles(dialog, { QString::fromLatin1(name + ".xyz") });
        EXPECT_EQ(dialog.convertAll(), c.errors) << c.line;
        const QByteArray expected = c.written ? QByteArray(c.written) + "\r\n" : QByteArray();
        EXPECT_EQ(read(path(QByteArray(name + "CONVERTED_.xyz").constData())), expected) << c.line;
    }
}

// echo "568000 5760000" | cs2cs -d 10 EPSG:25831 EPSG:4258 gives 51.9865027785 3.9902378972.
TEST_F(TvlGeoDialogsTest, ReplacedColumnsKeepEmptyFieldsAndPutLatitudeFirst)
{
    write("grid", "a,,568000,5760000,7\n");
    QSettings settings;
    settings.setValue(QStringLiteral("DiaConvertFiles/LastFolder"), m_dir.path());
    settings.setValue(QStringLiteral("DiaConvertFiles/SelectedDatum"), 2);
    settings.setValue(QStringLiteral("DiaConvertFiles/ReplaceCoordinates"), true);
    settings.setValue(QStringLiteral("DiaConvertFiles/Convert2DOnly"), true);
    settings.setValue(QStringLiteral("DiaConvertFiles/LastColX"), 3);
    settings.setValue(QStringLiteral("DiaConvertFiles/LastColY"), 4);
    settings.setValue(QStringLiteral("DiaConvertFiles/LastColZ"), 5);
    settings.setValue(QStringLiteral("DiaConvertFiles/Suffix"), QStringLiteral("_ll"));
    DiaConvertFiles dialog(m_crs1, m_crs2);
    EXPECT_TRUE(child<QRadioButton>(dialog, "rbDatum2")->isChecked());
    listFiles(dialog, { QStringLiteral("grid") });
    EXPECT_EQ(dialog.convertAll(), 0);
    const QList<QByteArray> fields = read(path("grid_ll.txt")).trimmed().split(',');
    ASSERT_EQ(fields.size(), 5);
    EXPECT_EQ(fields.at(0), QByteArray("a"));
    EXPECT_EQ(fields.at(1), QByteArray());
    EXPECT_EQ(fields.at(2).split('.').value(1).size(), 10);
    EXPECT_NEAR(fields.at(2).toDouble(), 51.9865027785, 1e-9);
    EXPECT_NEAR(fields.at(3).toDouble(), 3.9902378972, 1e-9);
    EXPECT_EQ(fields.at(4), QByteArray("7.000"));
}

TEST_F(TvlGeoDialogsTest, OutputThatWouldOverwriteItsInputIsRefused)
{
    const QByteArray original("4 52 1\n");
    const QString input = write("same.xyz", original);
    QSettings().setValue(QStringLiteral("DiaConvertFiles/LastFolder"), m_dir.path());
    QSettings().setValue(QStringLiteral("DiaConvertFiles/Suffix"), QString());
    DiaConvertFiles dialog(m_crs1, m_crs2);
    listFiles(dialog, { QStringLiteral("same.xyz") });
    EXPECT_EQ(dialog.convertAll(), 1);
    EXPECT_EQ(read(input), original);
}

// echo "568001 5760000" | cs2cs -d 10 EPSG:25831 EPSG:4258 gives 51.9865026561 3.9902524572.
TEST_F(TvlGeoDialogsTest, ResultFileCopyGetsEveryPositionConverted)
{
    Tvl::Data::PingResult ping;
    ping.pingNumber = 1;
    ping.time = 10.0;
    ping.tdEasting = 568000.0;
    ping.tdNorthing = 5760000.0;
    ping.tdHeight = 2.0;
    ping.beams.resize(2);
    for (int i = 0; i < 2; ++i) {
        ping.beams[size_t(i)].beamNumber = i + 1;
        ping.beams[size_t(i)].easting = 568000.0 + i;
        ping.beams[size_t(i)].northing = 5760000.0;
        ping.beams[size_t(i)].height = -10.0 - i;
    }
    {
        Tvl::Decode::FileWriterTvl writer;
        ASSERT_TRUE(writer.openFile(path("line.TVLRES"), false));
        ASSERT_GT(writer.writePingResult(ping), 0);
        ping.pingNumber = 2;
        ASSERT_GT(writer.writePingResult(ping), 0);
        writer.close();
    }
    const QByteArray original = read(path("line.TVLRES"));
    QSettings().setValue(QStringLiteral("DiaConvertFiles/LastFolder"), m_dir.path());
    QSettings().setValue(QStringLiteral("DiaConvertFiles/SelectedDatum"), 2);
    QSettings().setValue(QStringLiteral("DiaConvertFiles/Convert2DOnly"), true);
    DiaConvertFiles dialog(m_crs1, m_crs2);
    listFiles(dialog, { QStringLiteral("line.TVLRES") });
    EXPECT_EQ(dialog.convertAll(), 0);
    EXPECT_EQ(read(path("line.TVLRES")), original);

    Tvl::Decode::ResultFileReader reader(Tvl::Decode::FileType::TvlResult, false);
    ASSERT_TRUE(reader.open(path("lineCONVERTED_.tvlres")));
    int pings = 0;
    Tvl::Data::PingResult converted;
    while (reader.readNextPing(converted)) {
        ++pings;
        EXPECT_NEAR(converted.tdEasting, 3.9902378972, 1e-9);
        EXPECT_NEAR(converted.tdNorthing, 51.9865027785, 1e-9);
        EXPECT_DOUBLE_EQ(converted.tdHeight, 2.0);
        ASSERT_EQ(converted.beams.size(), 2U);
        EXPECT_NEAR(converted.beams[1].easting, 3.9902524572, 1e-9);
        EXPECT_NEAR(converted.beams[1].northing, 51.9865026561, 1e-9);
        EXPECT_DOUBLE_EQ(converted.beams[1].height, -11.0);
    }
    EXPECT_EQ(pings, 2);
}

// On a full disk an output that cannot be written whole is named with the reason and not
// counted converted; a file of that name from before stays as it was.
TEST_F(TvlGeoDialogsTest, AnOutputTheDiskRefusesIsNamedAndTheOneFromBeforeStays)
{
    Tvl::Testing::FullDisk disk(path("disk"));
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    QByteArray points;
    for (int i = 0; i < 400; ++i)
        points += "4 52 10.5\r\n";
    write("points.xyz", points);
    {
        Tvl::Data::PingResult ping;
        ping.tdEasting = 568000.0;
        ping.tdNorthing = 5760000.0;
        ping.beams.resize(200);
        for (std::size_t i = 0; i < ping.beams.size(); ++i) {
            ping.beams[i].beamNumber = int(i) + 1;
            ping.beams[i].easting = 568000.0 + double(i);
            ping.beams[i].northing = 5760000.0;
        }
        Tvl::Decode::FileWriterTvl writer;
        ASSERT_TRUE(writer.openFile(path("line.TVLRES"), false));
        for (int n = 1; n <= 2; ++n) {
            ping.pingNumber = n;
            ASSERT_GT(writer.writePingResult(ping), 0);
        }
        writer.close();
    }
    const struct
    {
        const char *input;
        const char *output;
        int datum;
    } cases[] = {
        { "points.xyz", "pointsCONVERTED_.xyz", 1 },
        { "line.TVLRES", "lineCONVERTED_.tvlres", 2 },
    };
    const QByteArray old("old contents\r\n");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input);
        const auto convert = [&](const QString &folder) {
            QSettings settings;
            settings.setValue(QStringLiteral("DiaConvertFiles/LastFolder"), m_dir.path());
            settings.setValue(QStringLiteral("DiaConvertFiles/SelectedDatum"), c.datum);
            settings.setValue(QStringLiteral("DiaConvertFiles/Convert2DOnly"), true);
            auto dialog = std::make_unique<DiaConvertFiles>(m_crs1, m_crs2);
            dialog->show();
            listFiles(*dialog, { QString::fromLatin1(c.input) });
            child<QLineEdit>(*dialog, "edtOutputFolder")->setText(folder);
            answerNextMessageBox();
            dialog->accept();
            return dialog;
        };
        const QString wantedFolder = path("room");
        QDir().mkpath(wantedFolder);
        convert(wantedFolder);
        const QByteArray wanted
            = read(wantedFolder + QLatin1Char('/') + QString::fromLatin1(c.output));
        ASSERT_GT(wanted.size(), Tvl::Testing::DiskPage);

        const QString output = disk.filePath(QString::fromLatin1(c.output));
        for (const qint64 freeBytes : { qint64(0), Tvl::Testing::DiskPage }) {
            SCOPED_TRACE(freeBytes);
            Tvl::Testing::putFileBytes(output, old);
            ASSERT_TRUE(disk.leaveFree(freeBytes));
            const auto dialog = convert(path("disk"));
            disk.makeRoom();
            EXPECT_TRUE(dialog->isVisible()) << "an output not written, yet the run was accepted";
            EXPECT_TRUE(m_messageText.startsWith(QStringLiteral("Failed to convert completely")))
                << m_messageText.toStdString();
            EXPECT_TRUE(m_messageText.contains(
                QLatin1Char('\n') + QDir::toNativeSeparators(output) + QStringLiteral(": ")))
                << m_messageText.toStdString();
            EXPECT_EQ(read(output), old);
            EXPECT_EQ(QDir(path("disk")).entryList(QDir::Files | QDir::Hidden),
                QStringList { QString::fromLatin1(c.output) });
        }
        Tvl::Testing::putFileBytes(output, old);
        const auto dialog = convert(path("disk"));
        EXPECT_EQ(m_messageText, QStringLiteral("Converted 1 file(s)."));
        EXPECT_EQ(read(output), wanted);
        QFile::remove(output);
    }
}

// A result file that cannot be read gives no output; one of that name from before stays and the
// box says so, so that it is not taken for this run's.
TEST_F(TvlGeoDialogsTest, AResultFileThatCannotBeReadKeepsTheOutputFromBeforeAndSaysSo)
{
    write("empty.TVLRES", QByteArray());
    const QByteArray old("old contents\r\n");
    const QString output = write("emptyCONVERTED_.tvlres", old);
    QSettings().setValue(QStringLiteral("DiaConvertFiles/LastFolder"), m_dir.path());
    QSettings().setValue(QStringLiteral("DiaConvertFiles/SelectedDatum"), 2);
    DiaConvertFiles dialog(m_crs1, m_crs2);
    dialog.show();
    listFiles(dialog, { QStringLiteral("empty.TVLRES") });
    answerNextMessageBox();
    dialog.accept();
    EXPECT_TRUE(m_messageText.contains(
        QStringLiteral("Not written (a file of that name from before is kept):\n")
        + QDir::toNativeSeparators(output) + QStringLiteral(": ")))
        << m_messageText.toStdString();
    EXPECT_EQ(read(output), old);
}

TEST_F(TvlGeoDialogsTest, OkRefusesAnEmptyListAndAMissingFolderAndKeepsTheSettings)
{
    DiaConvertFiles dialog(m_crs1, m_crs2);
    dialog.show();
    answerNextMessageBox();
    dialog.accept();
    EXPECT_EQ(m_messageText, QStringLiteral("Please Select one or more files."));
    EXPECT_TRUE(dialog.isVisible());

    listFiles(dialog, { QStringLiteral("x.xyz") });
    child<QLineEdit>(dialog, "edtOutputFolder")->setText(path("nowhere"));
    answerNextMessageBox();
    dialog.accept();
    EXPECT_EQ(m_messageText,
        QStringLiteral("The output folder does not exist. Please select a valid folder."));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(QSettings().contains(QStringLiteral("DiaConvertFiles/Suffix")));

    child<QSpinBox>(dialog, "spColumnZ")->setValue(7);
    dialog.reject();
    EXPECT_EQ(QSettings().value(QStringLiteral("DiaConvertFiles/LastColZ")).toInt(), 7);
    EXPECT_EQ(QSettings().value(QStringLiteral("DiaConvertFiles/Suffix")).toString(),
        QStringLiteral("CONVERTED_"));
}

TEST_F(TvlGeoDialogsTest, GeoidDialogFollowsTheFormat)
{
    DiaGeoidConversion dialog(m_crs1, m_crs2);
    auto *format = child<QComboBox>(dialog, "cmbFormat");
    auto *crs = child<QComboBox>(dialog, "cmbInputCRS");
    auto *heightType = child<QComboBox>(dialog, "cmbInputHeightSign");
    auto *noData = child<QComboBox>(dialog, "cmbNoDataValue");
    auto *mode = child<QComboBox>(dialog, "cmbSpacingMode");
    auto *lonStep = child<QDoubleSpinBox>(dialog, "spLonStep");
    EXPECT_EQ(child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->text(),
        QStringLiteral("Convert"));
    EXPECT_EQ(format->count(), 12);
    EXPECT_EQ(crs->itemText(1), QStringLiteral("1:EPSG:4258"));

    struct Case
    {
        std::uint32_t kind;
        bool heightType;
        bool noData;
        bool needsCrs;
    };
    const Case cases[] = { { 1, true, false, false }, { 2, true, true, true },
        { 3, true, false, true }, { 8, false, false, false }, { 9, false, false, false },
        { 10, true, false, false }, { 11, false, false, false }, { 12, false, false, true } };
    for (const Case &c : cases) {
        format->setCurrentIndex(format->findData(c.kind));
        EXPECT_EQ(heightType->isVisibleTo(&dialog), c.heightType) << c.kind;
        EXPECT_EQ(noData->isVisibleTo(&dialog), c.noData) << c.kind;
        EXPECT_EQ(crs->isEnabled(), c.needsCrs) << c.kind;
        if (c.needsCrs)
            crs->setCurrentIndex(2);
        else
            EXPECT_EQ(crs->currentData().toInt(), 0) << c.kind;
        // Only scattered points take a spacing; otherwise no longitude step is given.
        EXPECT_EQ(mode->isEnabled(), c.kind == 3) << c.kind;
        EXPECT_DOUBLE_EQ(lonStep->value(), 99999.0) << c.kind;
        EXPECT_FALSE(lonStep->isEnabled()) << c.kind;
    }
}

TEST_F(TvlGeoDialogsTest, GeoidFormatDetailsAreTheUsersPointFormatsAndEditChangesThem)
{
    const Tvl::Testing::ScopedSuiteSettings suite;
    const QString formats
        = QDir(Tvl::AppUtil::appSettingsFolder(true)).filePath(QStringLiteral("ASCIIFormats.xml"));
    ASSERT_TRUE(Tvl::Testing::writeUserFormatFile(formats, { "Geoid lat lon N", "Geoid grid" }));
    QSettings().setValue(QStringLiteral("DiaGeoidConversion/ASCIIUserDefinedFormat"), "Geoid grid");
    DiaGeoidConversion dialog(m_crs1, m_crs2);
    auto *format = child<QComboBox>(dialog, "cmbFormat");
    format->setCurrentIndex(format->findData(3));
    auto *details = child<QComboBox>(dialog, "cmbFormatDetails");
    auto *edit = child<QPushButton>(dialog, "btnEditFormatDetails");
    ASSERT_EQ(details->count(), 2);
    EXPECT_EQ(details->itemText(0), QStringLiteral("Geoid lat lon N"));
    EXPECT_EQ(details->currentText(), QStringLiteral("Geoid grid"));
    ASSERT_TRUE(edit->isEnabled());

    Tvl::Testing::ModalAnswer<Tvl::AppWidgets::DiaFormatFields> answer(
        [](Tvl::AppWidgets::DiaFormatFields &fields) {
            fields.findChild<QLineEdit *>(QStringLiteral("edtDescription"))
                ->setText(QStringLiteral("Geoid grid 2"));
            fields.accept();
        });
    edit->click();
    EXPECT_EQ(answer.answered(), 1);
    EXPECT_EQ(details->count(), 3);
    EXPECT_EQ(details->currentText(), QStringLiteral("Geoid grid 2"));
    EXPECT_EQ(
        Tvl::Testing::xmllintXPath(formats, QStringLiteral("string(//FormatDef[3]/@Description)")),
        QStringLiteral("Geoid grid 2"));
}

TEST_F(TvlGeoDialogsTest, GeoidSpacingSwitchesBetweenDegreesAndMetres)
{
    DiaGeoidConversion dialog(m_crs1, m_crs2);
    auto *format = child<QComboBox>(dialog, "cmbFormat");
    format->setCurrentIndex(format->findData(3));
    child<QComboBox>(dialog, "cmbSpacingMode")->setCurrentIndex(1);
    auto *latStep = child<QDoubleSpinBox>(dialog, "spLatStep");
    auto *units = child<QComboBox>(dialog, "cmbSpacingUnits");
    EXPECT_TRUE(latStep->isEnabled());
    EXPECT_DOUBLE_EQ(latStep->value(), 0.0001);
    units->setCurrentIndex(1);
    // 0.0001 degree x 111120 m
    EXPECT_DOUBLE_EQ(latStep->value(), 11.112);
    units->setCurrentIndex(0);
    EXPECT_DOUBLE_EQ(latStep->value(), 0.0001);
}

TEST_F(TvlGeoDialogsTest, GeoidConvertRefusesMissingChoicesAndConvertsAnIsgFile)
{
    // A 2 x 2 ISG grid, 1 degree apart; no CRS is asked for.
    const QString input = write("tiny.isg",
        "begin_of_head ================================================\n"
        "model name     : tiny\n"
        "units          : meters\n"
        "lat min        =    52.000000\n"
        "lat max        =    53.000000\n"
        "lon min        =     4.000000\n"
        "lon max        =     5.000000\n"
        "delta lat      =     1.000000\n"
        "delta lon      =     1.000000\n"
        "nrows          =            2\n"
        "ncols          =            2\n"
        "nodata         =   -9999.0000\n"
        "ISG format     =          1.0\n"
        "end_of_head ==================================================\n"
        "   41.0000   42.0000\n"
        "   43.0000   44.0000\n");
    DiaGeoidConversion dialog(m_crs1, m_crs2);
    dialog.show();
    auto *format = child<QComboBox>(dialog, "cmbFormat");
    auto *inputEdit = child<QLineEdit>(dialog, "edtInputFile");
    auto *outputEdit = child<QLineEdit>(dialog, "edtOutputFile");

    answerNextMessageBox();
    dialog.accept();
    EXPECT_EQ(m_messageText, QStringLiteral("Please Select an input file."));

    inputEdit->setText(input);
    answerNextMessageBox();
    dialog.accept();
    EXPECT_EQ(m_messageText, QStringLiteral("Please Select an output file."));

    // Scattered points need their CRS.
    format->setCurrentIndex(format->findData(3));
    outputEdit->setText(path("out.gtx"));
    child<QComboBox>(dialog, "cmbInputCRS")->setCurrentIndex(0);
    answerNextMessageBox();
    dialog.accept();
    EXPECT_EQ(m_messageText,
        QStringLiteral("The selected format requres a datum transformation, please select it's CRS."));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(QFile::exists(path("out.gtx")));

    format->setCurrentIndex(format->findData(8));
    answerNextMessageBox(QMessageBox::Ok);
    dialog.accept();
    EXPECT_TRUE(m_messageText.startsWith(QStringLiteral("Successfully created the GTX Geoid File.")))
        << m_messageText.toStdString();
    EXPECT_TRUE(m_messageText.contains(
        QStringLiteral("A Text File with actual grid points was also created.")));
    EXPECT_FALSE(dialog.isVisible());
    // Header 40 bytes, then four 4-byte heights.
    EXPECT_EQ(QFile(path("out.gtx")).size(), 40 + 4 * 4);
    EXPECT_EQ(QSettings().value(QStringLiteral("DiaGeoidConversion/SelectedInputFormat")).toInt(), 8);

    // Converting again asks first; No converts nothing.
    QFile::resize(path("out.gtx"), 3);
    DiaGeoidConversion again(m_crs1, m_crs2);
    again.show();
    answerNextMessageBox(QMessageBox::No);
    again.accept();
    EXPECT_EQ(m_messageText, QStringLiteral("The GTX file 'out.gtx' already exists, overwrite it?"));
    EXPECT_EQ(QFile(path("out.gtx")).size(), 3);
    EXPECT_TRUE(again.isVisible());
}

namespace {

// PROJ's EGM96 grid: 15' nodes, the first at 90 S 180 W, rows south to north.
constexpr const char *egm96Path = "/usr/share/proj/egm96_15.gtx";

// The heights of EGM96's nodes over 50..52 N and 3..5 E (9 x 9), the southern row first.
std::vector<float> egm96Cut()
{
    QFile file(QString::fromLatin1(egm96Path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QDataStream in(&file);
    in.setByteOrder(QDataStream::BigEndian);
    in.setFloatingPointPrecision(QDataStream::SinglePrecision);
    constexpr qint64 columns = 1440;
    std::vector<float> heights;
    for (qint64 row = 560; row <= 568; ++row) {
        file.seek(40 + 4 * (row * columns + 732));
        for (int column = 0; column < 9; ++column) {
            float height = 0.0F;
            in >> height;
            heights.push_back(height);
        }
    }
    return heights;
}

// The cut as an ISG 2.0 file whose limits are the given edges, rows north first.
QByteArray isgOfCut(const std::vector<float> &heights, double latMin, double latMax,
    double lonMin, double lonMax)
{
    const auto number = [](double v) { return QByteArray::number(v, 'f', 6); };
    QByteArray text = "begin_of_head ================================================\n"
                      "model name     : EGM96 cut\n"
                      "data format    : grid\n"
                      "data ordering  : N-to-S, W-to-E\n"
                      "coord type     : geodetic\n"
                      "coord units    : deg\n";
    text += "lat min        = " + number(latMin) + "\nlat max        = " + number(latMax)
        + "\nlon min        = " + number(lonMin) + "\nlon max        = " + number(lonMax)
        + "\ndelta lat      = 0.250000\ndelta lon      = 0.250000\n"
          "nrows          = 9\nncols          = 9\nnodata         = -9999.0000\n"
          "ISG format     = 2.0\n"
          "end_of_head ==================================================\n";
    for (int row = 8; row >= 0; --row) {
        for (int column = 0; column < 9; ++column)
            text += ' ' + QByteArray::number(heights[std::size_t(row * 9 + column)], 'f', 6);
        text += '\n';
    }
    return text;
}

// gdalinfo's origin and pixel size of a raster.
std::array<double, 4> gdalPlacement(const QString &report)
{
    const QString pair = QStringLiteral("\\(([-0-9.]+),([-0-9.]+)\\)");
    const QRegularExpressionMatch origin
        = QRegularExpression(QStringLiteral("Origin = ") + pair).match(report);
    const QRegularExpressionMatch size
        = QRegularExpression(QStringLiteral("Pixel Size = ") + pair).match(report);
    if (!origin.hasMatch() || !size.hasMatch())
        return { 0.0, 0.0, 0.0, 0.0 };
    return { origin.captured(1).toDouble(), origin.captured(2).toDouble(),
        size.captured(1).toDouble(), size.captured(2).toDouble() };
}

} // namespace

// A cut of EGM96 written as ISG, once with its limits at the cells' outer edges and once at
// the outer nodes, converted by the geoid dialog: PROJ's vgridshift gives from each GTX what it
// gives from egm96_15.gtx, and GDAL places the ISG file and the GTX file alike.
TEST_F(TvlGeoDialogsTest, IsgGridOfEitherRegistrationKeepsItsNodes)
{
    const QString cct = QStandardPaths::findExecutable(QStringLiteral("cct"));
    const QString gdalinfo = QStandardPaths::findExecutable(QStringLiteral("gdalinfo"));
    if (cct.isEmpty() || gdalinfo.isEmpty())
        TVL_MISSING_TOOL("cct or gdalinfo is not installed");
    if (!QFile::exists(QString::fromLatin1(egm96Path)))
        TVL_MISSING_TOOL("proj-data's egm96_15.gtx is not installed");
    const std::vector<float> heights = egm96Cut();
    ASSERT_EQ(heights.size(), 81U);

    const QByteArray points = "3.3 50.6 0 0\n4.1 51.3 0 0\n4.7 51.7 0 0\n";
    const auto shifts = [&](const QString &grid) {
        const QStringList lines = runTool(cct,
            { QStringLiteral("-d"), QStringLiteral("6"), QStringLiteral("+proj=vgridshift"),
                QStringLiteral("+grids=") + grid, QStringLiteral("+multiplier=1") },
            points)
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        std::vector<double> z;
        for (const QString &line : lines)
            z.push_back(line.simplified().split(QLatin1Char(' ')).value(2).toDouble());
        return z;
    };
    const std::vector<double> reference = shifts(QString::fromLatin1(egm96Path));
    ASSERT_EQ(reference.size(), 3U);

    // Either way the nodes sit at 50..52 N and 3..5 E, so the cells' outer edges are 2.875 W
    // and 52.125 N. GDAL 3.6 reads only the first form.
    struct Case
    {
        const char *name;
        double latMin, latMax, lonMin, lonMax;
        bool readByGdal;
    };
    const Case cases[] = { { "cells.isg", 49.875, 52.125, 2.875, 5.125, true },
        { "nodes.isg", 50.0, 52.0, 3.0, 5.0, false } };
    const std::array<double, 4> placement { 2.875, 52.125, 0.25, -0.25 };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString input
            = write(c.name, isgOfCut(heights, c.latMin, c.latMax, c.lonMin, c.lonMax));
        const QString output = path(c.name) + QStringLiteral(".gtx");
        convertGeoid(8, input, output);
        ASSERT_TRUE(m_messageText.startsWith(QStringLiteral("Successfully created")))
            << m_messageText.toStdString();
        const std::vector<double> converted = shifts(output);
        ASSERT_EQ(converted.size(), 3U);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(converted[i], reference[i], 0.01) << "point " << i;
        const std::array<double, 4> gtx
            = gdalPlacement(runTool(gdalinfo, { QStringLiteral("-nomd"), output }));
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(gtx[i], placement[i], 1e-9) << "placement " << i;
        if (c.readByGdal) {
            EXPECT_EQ(
                gdalPlacement(runTool(gdalinfo, { QStringLiteral("-nomd"), input })), placement);
        }
    }
}

// A QINSy grid in UTM metres converted as ETRS89 (the first system) is refused, naming its
// first node, and no GTX file is written.
TEST_F(TvlGeoDialogsTest, GeoidOfProjectedGridInGeographicSystemIsRefused)
{
    QByteArray qps;
    {
        QDataStream out(&qps, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        out.setFloatingPointPrecision(QDataStream::SinglePrecision);
        for (float v : { 5800000.0F, 5805000.0F, 5000.0F, 500000.0F, 505000.0F, 5000.0F, 40.0F,
                 41.0F, 42.0F, 43.0F })
            out << v;
    }
    convertGeoid(12, write("utm.bin", qps), path("utm.gtx"), 1);
    EXPECT_EQ(m_messageText,
        QStringLiteral("Failed to convert!\nError:Failed to transform the input coordinates, "
                       "please check CRS.\nNode 1 at 500000.000, 5805000.000 lies at latitude "
                       "5805000.000000, longitude 500000.000000 after the transformation, "
                       "outside -90 to 90 and -360 to 360 degrees."));
    EXPECT_FALSE(QFile::exists(path("utm.gtx")));
}

// Nodes written west of the antimeridian in a geographic system (the first one, ETRS89): a
// QINSy grid from 182 W to 178 W and ASCII points from 181 W, converted by the geoid dialog.
// PROJ's vgridshift takes from each GTX the plane the nodes lie on, at 179.5 E and at 179.5 W;
// as it does from the same QINSy grid written from 178 E to 182 E.
TEST_F(TvlGeoDialogsTest, GeoidNodesWestOfTheAntimeridianConvert)
{
    const QString cct = QStandardPaths::findExecutable(QStringLiteral("cct"));
    if (cct.isEmpty())
        TVL_MISSING_TOOL("cct (proj-bin) is not installed");
    const auto plane = [](double lon, double lat) {
        const double west = lon > 0.0 ? lon - 360.0 : lon;
        return 30.0 + 2.0 * (west + 180.0) + (lat - 11.0);
    };
    // Rows from the northern latitude southwards, each from the first longitude eastwards.
    const auto qps = [&](float lon1, float lon2) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        out.setFloatingPointPrecision(QDataStream::SinglePrecision);
        for (const float v : { 10.0F, 12.0F, 1.0F, lon1, lon2, 1.0F })
            out << v;
        for (int lat = 12; lat >= 10; --lat)
            for (float lon = lon1; lon <= lon2; lon += 1.0F)
                out << float(plane(double(lon), lat));
        return bytes;
    };
    QByteArray points;
    for (double lat = 10.0; lat <= 12.0; lat += 0.5)
        for (double lon = -181.0; lon <= -179.0; lon += 0.5)
            points += QByteArray::number(lon, 'f', 2) + ' ' + QByteArray::number(lat, 'f', 2) + ' '
                + QByteArray::number(plane(lon, lat), 'f', 2) + "\r\n";
    const Tvl::Testing::ScopedSuiteSettings suite;
    ASSERT_TRUE(useGeoidPointFormat());

    const QByteArray places = "179.5 10.5 0 0\n-179.5 11.5 0 0\n-180.25 11.0 0 0\n";
    struct Case
    {
        int kind;
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = { { 12, "west.bin", qps(-182.0F, -178.0F) },
        { 12, "east.bin", qps(178.0F, 182.0F) }, { 3, "west.xyz", points } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString output = path(c.name) + QStringLiteral(".gtx");
        convertGeoid(c.kind, write(c.name, c.bytes), output, 1);
        if (!m_messageText.startsWith(QStringLiteral("Successfully created"))) {
            ADD_FAILURE() << m_messageText.toStdString();
            continue;
        }
        const QStringList lines = runTool(cct,
            { QStringLiteral("-d"), QStringLiteral("6"), QStringLiteral("+proj=vgridshift"),
                QStringLiteral("+grids=") + output, QStringLiteral("+multiplier=1") },
            places)
                                      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 3);
        for (const QString &line : lines) {
            const QStringList fields = line.simplified().split(QLatin1Char(' '));
            EXPECT_NEAR(fields.value(2).toDouble(),
                plane(fields.value(0).toDouble(), fields.value(1).toDouble()), 0.001)
                << line.toStdString();
        }
    }
}

TEST_F(TvlGeoDialogsTest, CrsSetupOffersEtrsAndWgsButNeverNotUsed)
{
    Tvl::GDALWrapper::CrsCollection collection;
    GeoSetup dialog(m_crs1, m_crs2, collection);
    for (const char *name : { "widgetCRS1", "widgetCRS2" }) {
        auto *widget = child<Tvl::GeoWidgets::CRSWidget>(dialog, name);
        QStringList texts;
        for (int i = 0; i < widget->comboBox()->count(); ++i)
            texts.append(widget->comboBox()->itemText(i));
        EXPECT_FALSE(texts.contains(QStringLiteral("Not Used"))) << name;
        EXPECT_EQ(texts.value(0), QStringLiteral("ETRS-89")) << name;
        EXPECT_EQ(texts.value(1), QStringLiteral("WGS-84")) << name;
    }
    EXPECT_EQ(dialog.crs1(), m_crs1);
    EXPECT_EQ(dialog.crs2(), m_crs2);
    auto *second = child<Tvl::GeoWidgets::CRSWidget>(dialog, "widgetCRS2");
    second->comboBox()->setCurrentIndex(1);
    EXPECT_EQ(dialog.crs2(), CRSDef(4326));

    dialog.reject();
    EXPECT_FALSE(QSettings().value(QStringLiteral("GeoSetup/geometry")).toByteArray().isEmpty());
}

TEST_F(TvlGeoDialogsTest, DialogsDrawTheirForms)
{
    Tvl::GDALWrapper::CrsCollection collection;
    GeoSetup setup(m_crs1, m_crs2, collection);
    DiaConvertFiles files(m_crs1, m_crs2);
    DiaGeoidConversion geoid(m_crs1, m_crs2);
    EXPECT_FALSE(Tvl::Testing::screenshot(setup, QStringLiteral("tvlgeo-crs-setup")).isNull());
    EXPECT_FALSE(Tvl::Testing::screenshot(files, QStringLiteral("tvlgeo-convert-files")).isNull());
    EXPECT_FALSE(Tvl::Testing::screenshot(geoid, QStringLiteral("tvlgeo-geoid")).isNull());
}

// The progress of a text file is its bytes taken, line ends included, in whole percent of its
// size: (file index x 100 + percent of the file) / file count. The first file, UTF-8 with CR LF,
// ends its lines at bytes 11, 25 (the line holds the two bytes of "ü"), 27, 36 and 42 (its
// size): 26, 59, 64, 85 and 100 percent, halved for two files: 13, 29, 32, 42, 50. The second,
// UTF-16LE with its BOM and line feeds only, ends its lines at 16 and 30 of 30 bytes: 53 and
// 100 percent, so (100 + 53) / 2 = 76 and 100. The bar shows the first report of a run as 0.
// cs2cs as above.
TEST_F(TvlGeoDialogsTest, TextFileProgressFollowsTheBytesTaken)
{
    write("first.xyz", "4 52 10.5\r\n# Hafen S\xc3\xbc" "d\r\n\r\n4 52 -3\r\n4 52 1");
    QByteArray wide("\xff\xfe");
    for (const char c : QByteArray("4 52 1\n4 52 2\n"))
        wide.append(c).append('\0');
    write("second.xyz", wide);
    QSettings().setValue(QStringLiteral("DiaConvertFiles/LastFolder"), m_dir.path());
    QSettings().setValue(QStringLiteral("DiaConvertFiles/Convert2DOnly"), true);
    DiaConvertFiles dialog(m_crs1, m_crs2);
    listFiles(dialog, { QStringLiteral("first.xyz"), QStringLiteral("second.xyz") });
    std::vector<int> shown;
    QObject::connect(child<QProgressBar>(dialog, "progressBar"), &QProgressBar::valueChanged,
        [&shown](int value) { shown.push_back(value); });
    EXPECT_EQ(dialog.convertAll(), 0);
    shown.erase(std::remove(shown.begin(), shown.end(), 0), shown.end());
    EXPECT_EQ(shown, (std::vector<int> { 29, 32, 42, 50, 76, 100 }));
    EXPECT_EQ(read(path("firstCONVERTED_.xyz")),
        QByteArray("4 52 10.5 568649.705 5761510.316 10.500\r\n"
                   "# Hafen S\xfc" "d\r\n"
                   "4 52 -3 568649.705 5761510.316 -3.000\r\n"
                   "4 52 1 568649.705 5761510.316 1.000\r\n"));
    EXPECT_EQ(read(path("secondCONVERTED_.xyz")),
        QByteArray("4 52 1 568649.705 5761510.316 1.000\r\n"
                   "4 52 2 568649.705 5761510.316 2.000\r\n"));
}

// A UTF-16 file with CR LF line ends (as Windows editors save "Unicode") reads as its text:
// the carriage return is a character of two bytes there, not one byte to drop. Its lines end
// at bytes 18, 34 and 50 of 50: 36 (shown as the run's first 0), 68 and 100 percent.
TEST_F(TvlGeoDialogsTest, Utf16TextWithCarriageReturnsIsConverted)
{
    QByteArray wide("\xff\xfe");
    for (const char c : QByteArray("4 52 1\r\n4 52 2\r\n4 52 3\r\n"))
        wide.append(c).append('\0');
    write("wide.xyz", wide);
    QSettings().setValue(QStringLiteral("DiaConvertFiles/LastFolder"), m_dir.path());
    QSettings().setValue(QStringLiteral("DiaConvertFiles/Convert2DOnly"), true);
    DiaConvertFiles dialog(m_crs1, m_crs2);
    listFiles(dialog, { QStringLiteral("wide.xyz") });
    std::vector<int> shown;
    QObject::connect(child<QProgressBar>(dialog, "progressBar"), &QProgressBar::valueChanged,
        [&shown](int value) { shown.push_back(value); });
    EXPECT_EQ(dialog.convertAll(), 0);
    shown.erase(std::remove(shown.begin(), shown.end(), 0), shown.end());
    EXPECT_EQ(shown, (std::vector<int> { 68, 100 }));
    EXPECT_EQ(read(path("wideCONVERTED_.xyz")),
        QByteArray("4 52 1 568649.705 5761510.316 1.000\r\n"
                   "4 52 2 568649.705 5761510.316 2.000\r\n"
                   "4 52 3 568649.705 5761510.316 3.000\r\n"));
}

namespace {

// Geoid heights on a plane over 4 E, 50 N.
double geoidPlane(double lon, double lat)
{
    return 40.0 + 0.5 * (lon - 4.0) - 0.25 * (lat - 50.0);
}

} // namespace

// Scattered geoid nodes two rows deep round an empty square (a land-only model, 23,504 nodes to
// a side 0.0001 degree apart) converted by the geoid dialog: the triangles across the middle
// reach most of the area, which made the triangle index outgrow its counts and end the program.
// Every node of the GTX file holds the plane the nodes lie on.
TEST_F(TvlGeoDialogsTest, GeoidOfNodesRoundAnEmptyMiddleConverts)
{
    constexpr int side = 23504;
    QByteArray points;
    points.reserve(188016 * 30);
    int nodes = 0;
    for (int j = 0; j < side; ++j) {
        for (int k = 0; k < side; ++k) {
            if (j >= 2 && j < side - 2 && k >= 2 && k < side - 2)
                k = side - 2;
            const double lon = 4.0 + 0.0001 * k;
            const double lat = 50.0 + 0.0001 * j;
            points += QByteArray::number(lon, 'f', 6) + ' ' + QByteArray::number(lat, 'f', 6) + ' '
                + QByteArray::number(geoidPlane(lon, lat), 'f', 6) + '\n';
            ++nodes;
        }
    }
    ASSERT_EQ(nodes, 188016);
    const Tvl::Testing::ScopedSuiteSettings suite;
    ASSERT_TRUE(useGeoidPointFormat());

    convertGeoid(3, write("ring.xyz", points), path("ring.gtx"), 1);
    ASSERT_TRUE(m_messageText.startsWith(QStringLiteral("Successfully created")))
        << m_messageText.toStdString();
    QFile gtx(path("ring.gtx"));
    ASSERT_TRUE(gtx.open(QIODevice::ReadOnly));
    QDataStream in(&gtx);
    in.setByteOrder(QDataStream::BigEndian);
    double latOrigin = 0.0, lonOrigin = 0.0, latStep = 0.0, lonStep = 0.0;
    qint32 rows = 0, columns = 0;
    in >> latOrigin >> lonOrigin >> latStep >> lonStep >> rows >> columns;
    ASSERT_GT(rows, 100);
    ASSERT_GT(columns, 100);
    ASSERT_EQ(gtx.size(), 40 + 4 * qint64(rows) * columns);
    in.setFloatingPointPrecision(QDataStream::SinglePrecision);
    int off = 0;
    for (qint32 j = 0; j < rows; ++j) {
        for (qint32 k = 0; k < columns; ++k) {
            float height = 0.0F;
            in >> height;
            const double expected = geoidPlane(lonOrigin + k * lonStep, latOrigin + j * latStep);
            if (std::abs(double(height) - expected) > 1e-4 && ++off <= 5)
                ADD_FAILURE() << "row " << j << " column " << k << ": " << height << " not "
                              << expected;
        }
    }
    EXPECT_EQ(off, 0);
}

// A step the user can enter (0.000001 m) over nodes 0.015 degree apart asks for a grid of more
// nodes than a list can hold: the dialog names the failure, writes nothing and stays open.
TEST_F(TvlGeoDialogsTest, GeoidConversionThatCannotHoldItsGridEndsAsText)
{
    QByteArray points;
    for (const double lat : { 50.0, 50.015 })
        for (const double lon : { 4.0, 4.015 })
            points += QByteArray::number(lon, 'f', 6) + ' ' + QByteArray::number(lat, 'f', 6) + ' '
                + QByteArray::number(geoidPlane(lon, lat), 'f', 6) + '\n';
    const Tvl::Testing::ScopedSuiteSettings suite;
    ASSERT_TRUE(useGeoidPointFormat());

    DiaGeoidConversion dialog(m_crs1, m_crs2);
    dialog.show();
    auto *format = child<QComboBox>(dialog, "cmbFormat");
    format->setCurrentIndex(format->findData(3));
    child<QLineEdit>(dialog, "edtInputFile")->setText(write("four.xyz", points));
    child<QLineEdit>(dialog, "edtOutputFile")->setText(path("four.gtx"));
    auto *crs = child<QComboBox>(dialog, "cmbInputCRS");
    crs->setCurrentIndex(crs->findData(1));
    auto *mode = child<QComboBox>(dialog, "cmbSpacingMode");
    mode->setCurrentIndex(mode->findData(2));
    auto *units = child<QComboBox>(dialog, "cmbSpacingUnits");
    units->setCurrentIndex(units->findData(true));
    child<QDoubleSpinBox>(dialog, "spLatStep")->setValue(0.000001);
    child<QDoubleSpinBox>(dialog, "spLonStep")->setValue(0.000001);
    answerNextMessageBox(QMessageBox::Ok);
    dialog.accept();
    EXPECT_TRUE(m_messageText.startsWith(
        QStringLiteral("Failed to convert!\nError:The conversion stopped: ")))
        << m_messageText.toStdString();
    EXPECT_FALSE(QFile::exists(path("four.gtx")));
    EXPECT_TRUE(dialog.isVisible());
}
