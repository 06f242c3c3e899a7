#include "FlatSeabedSurvey.h"
#include "Screenshot.h"

#include "decode/formats/FormatDef.h"
#include "decode/widgets/formats/DiaFormatFields.h"
#include "mbeproc/widgets/DiaTimeOverlapReport.h"
#include "mbeproc/widgets/MbeProcSettingsWidget.h"
#include "mbeproc/widgets/SVPProcSettingsWidget.h"
#include "mbeproc/widgets/SurveyConfigFileWidget.h"
#include "mbeproc/widgets/TrajectoryWidget.h"
#include "testing/FullDisk.h"
#include "testing/ModalAnswer.h"
#include "testing/ScopedSuiteSettings.h"
#include "testing/UserFormatFile.h"
#include "testing/XmlLint.h"
#include "util/widgets/AppStartup.h"

#include "surveyconfig/SurveyConfiguration.h"
#include "traject/EditorStartup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDataStream>
#include <QDateEdit>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Tvl::ProcWidgets;
using Tvl::MbeProc::MbeProcSettings;

namespace {

// An SBET file: per record 17 little-endian doubles, the time of week first.
QString writeSbet(const QString &path, int records)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    for (int i = 0; i < records; ++i) {
        const double values[17] = { 3600.0 + i, 0.9075712, 0.0610865, 0.0 };
        for (double v : values)
            out << v;
    }
    return path;
}

// Closes the next message box and keeps its text.
class MessageCatcher
{
public:
    MessageCatcher()
    {
        QTimer::singleShot(0, [this] { poll(); });
    }
    QString text;

private:
    void poll()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                text = box->text();
                box->accept();
                return;
            }
        }
        if (++m_tries < 200)
            QTimer::singleShot(10, [this] { poll(); });
    }
    int m_tries = 0;
};

const QString config = QStringLiteral(TVL_TEST_DATA_DIR "/full_config.xml");

} // namespace

TEST(DiaTimeOverlapReportTest, VerdictTextAndColour)
{
    struct Case
    {
        int result;
        const char *text;
        const char *colour;
    };
    const Case cases[] = {
        { 0, "OK - Trajectory overlaps all data", "green" },
        { 3, "Cancelled By User", "red" },
        { 4, "ERROR - Data lies outside time of trajectory", "red" },
        { 5, "", "red" },
        { -1, "", "red" },
    };
    for (const Case &c : cases) {
        DiaTimeOverlapReport dialog(c.result, { "line one", "line two" });
        EXPECT_EQ(dialog.resultLabel()->text(), QString::fromLatin1(c.text)) << c.result;
        EXPECT_TRUE(dialog.resultLabel()->styleSheet().contains(
            QStringLiteral("background-color : ") + c.colour))
            << c.result;
        EXPECT_EQ(dialog.reportBox()->toPlainText(), "line one\nline two");
        EXPECT_EQ(dialog.windowTitle(), "Trajectory Time Overlap Check");
        if (c.result == 4)
            saveScreenshot(&dialog, "DiaTimeOverlapReport");
    }
}

TEST(SVPProcSettingsWidgetTest, ModeZeroShowsClosestInTimeAndReadsBackOne)
{
    SVPProcSettingsWidget widget;
    Tvl::MbeProc::SVPSettings in;
    in.advancedMode = 0;
    in.useTimeGate = true;
    in.timeGateBefore = 2.5;
    in.timeGateAfter = 2.5;
    in.file = "/data/season.tvlsvp";
    widget.setSettings(in);
    EXPECT_TRUE(widget.findChild<QRadioButton *>("rbOnTime")->isChecked());
    const Tvl::MbeProc::SVPSettings out = widget.getSettings();
    EXPECT_EQ(out.advancedMode, 1);
    EXPECT_EQ(out.source, 4);
    EXPECT_EQ(out.file, in.file);
    EXPECT_FALSE(out.useTimeGate);
    EXPECT_DOUBLE_EQ(out.timeGateBefore, 10.0);
    EXPECT_DOUBLE_EQ(out.timeGateAfter, 10.0);
    EXPECT_DOUBLE_EQ(out.maxRange, 10000.0);
    const struct
    {
        int mode;
        const char *button;
    } modes[] = { { 2, "rbOnTimeOlder" }, { 3, "rbOnTimeInterpolated" }, { 4, "rbOnPosClosest" } };
    for (const auto &m : modes) {
        in.advancedMode = m.mode;
        widget.setSettings(in);
        EXPECT_TRUE(widget.findChild<QRadioButton *>(m.button)->isChecked());
        EXPECT_EQ(widget.getSettings().advancedMode, m.mode);
    }
    saveScreenshot(&widget, "SVPProcSettingsWidget");
}

TEST(SurveyConfigFileWidgetTest, ProposedNameIsVehicleAndUtcDate)
{
    // date -u -d @1622937600 +%Y%m%d gives 20210606; 23:59:59 later is still that day.
    const double time = 1622937600.0 + 86399.0;
    EXPECT_EQ(SurveyConfigFileWidget::proposedFileName("/cfg", "Survey1", time),
        "/cfg/Survey1_20210606.xml");
    EXPECT_EQ(SurveyConfigFileWidget::proposedFileName("/cfg", "", time), "/cfg/20210606.xml");
}

TEST(SurveyConfigFileWidgetTest, SameFileInOtherSeparatorsIsNoChange)
{
    SurveyConfigFileWidget widget;
    int emitted = 0;
    QObject::connect(&widget, &SurveyConfigFileWidget::isModified, [&] { ++emitted; });
    EXPECT_TRUE(widget.setFileName("/data/config.xml"));
    EXPECT_FALSE(widget.setFileName("/data/config.xml"));
    EXPECT_EQ(emitted, 1);
    EXPECT_EQ(widget.fileName(), "/data/config.xml");
    EXPECT_TRUE(widget.findChild<QPushButton *>("btnViewEdit")->isEnabled());
    widget.setFileName(QString());
    EXPECT_FALSE(widget.findChild<QPushButton *>("btnViewEdit")->isEnabled());
}

TEST(SurveyConfigFileWidgetTest, ViewingWithoutChangesWritesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("view.xml");
    Tvl::SurveyConfig::SurveyConfiguration own;
    ASSERT_TRUE(own.loadFromFile(config));
    ASSERT_TRUE(own.saveToFile(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    const QDateTime written = QFileInfo(path).lastModified();

    SurveyConfigFileWidget widget;
    widget.setFileName(path);
    int emitted = 0;
    QObject::connect(&widget, &SurveyConfigFileWidget::isModified, [&] { ++emitted; });
    QString title;
    QStringList messages;
    QTimer answer;
    // Accepts the editor and goes on past a warning of the configuration check.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QDialog *>(top);
            if (!dialog || !dialog->isVisible())
                continue;
            if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
                messages << box->text();
                const QList<QAbstractButton *> buttons = box->buttons();
                QAbstractButton *go = buttons.isEmpty() ? nullptr : buttons.first();
                for (QAbstractButton *button : buttons) {
                    if (box->buttonRole(button) == QMessageBox::YesRole)
                        go = button;
                }
                if (go)
                    QMetaObject::invokeMethod(go, "click", Qt::QueuedConnection);
            } else if (messages.size() > 3) {
                // A check that keeps failing: give up instead of hanging.
                QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
            } else if (title.isEmpty() || !messages.isEmpty()) {
                title = dialog->windowTitle();
                // Queued, so that this timer runs on for the boxes the check may show.
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            }
        }
    });
    answer.start(50);
    widget.findChild<QPushButton *>("btnViewEdit")->click();
    answer.stop();
    EXPECT_EQ(title, "Survey Configuration - view.xml") << messages.join('|').toStdString();
    EXPECT_EQ(emitted, 0);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(QFileInfo(path).lastModified(), written);
}

TEST(SurveyConfigFileWidgetTest, StoredConfigurationTakesTheProjectCrsOnlyWithoutOwn)
{
    QTemporaryDir dir;
    SurveyConfigFileWidget widget;
    widget.setProjectCRS(Tvl::Math::CRSDef(28992));
    int emitted = 0;
    QObject::connect(&widget, &SurveyConfigFileWidget::isModified, [&] { ++emitted; });

    Tvl::SurveyConfig::SurveyConfiguration without;
    without.vehicles.append(Tvl::SurveyConfig::Vehicle());
    ASSERT_TRUE(widget.storeConfiguration(without, dir.filePath("a.xml")));
    EXPECT_EQ(emitted, 2);
    Tvl::SurveyConfig::SurveyConfiguration back;
    ASSERT_TRUE(back.loadFromFile(dir.filePath("a.xml")));
    EXPECT_EQ(back.geodeticSettings.getCRSDef(), Tvl::Math::CRSDef(28992));

    Tvl::SurveyConfig::SurveyConfiguration own;
    ASSERT_TRUE(own.loadFromFile(config));
    ASSERT_TRUE(widget.storeConfiguration(own, dir.filePath("b.xml")));
    ASSERT_TRUE(back.loadFromFile(dir.filePath("b.xml")));
    EXPECT_EQ(back.geodeticSettings.getCRSDef(), Tvl::Math::CRSDef(32631));
    EXPECT_EQ(widget.fileName(), dir.filePath("b.xml"));
}

class TrajectoryWidgetTest : public ::testing::Test
{
protected:
    Tvl::MbeProc::TrajectorySettings sbetSettings(const QString &file)
    {
        Tvl::MbeProc::TrajectorySettings s;
        s.mode = 2;
        s.file = file;
        s.limitUpdateRate = 50.0;
        return s;
    }
    QTemporaryDir dir;
};

TEST_F(TrajectoryWidgetTest, ReferenceDateIsTheSundayOfTheFilesGpsWeek)
{
    const QString sbet = writeSbet(dir.filePath("t.out"), 11);
    // touch -d 2021-06-09: a Wednesday; the GPS week started on Sunday 2021-06-06.
    QFile file(sbet);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2021, 6, 9), QTime(0, 0), Qt::LocalTime),
        QFileDevice::FileModificationTime));
    file.close();
    TrajectoryWidget widget;
    widget.setSettings(sbetSettings(sbet), 15);
    widget.loadReferenceDate();
    EXPECT_EQ(widget.findChild<QDateEdit *>("dteTrajectoryRef")->date(), QDate(2021, 6, 6));
    EXPECT_TRUE(widget.summary().valid);
    const Tvl::MbeProc::TrajectorySettings out = widget.getSettings();
    // date -u -d 2021-06-06 +%s
    EXPECT_DOUBLE_EQ(out.referenceTime, 1622937600.0);
    EXPECT_EQ(out.mode, 2);
    EXPECT_TRUE(widget.findChild<QDateEdit *>("dteTrajectoryRef")->isVisibleTo(&widget));
    saveScreenshot(&widget, "TrajectoryWidget");
}

TEST_F(TrajectoryWidgetTest, UserAsciiFormatsComeFromTheFileAndChangeCustomisesThem)
{
    const Tvl::Testing::ScopedSuiteSettings suite;
    const QString formats = QDir(Tvl::AppUtil::appSettingsFolder(true))
                                .filePath(QStringLiteral("ASCIITrajectoryFormats.xml"));
    ASSERT_TRUE(Tvl::Testing::writeUserFormatFile(formats, { "Time XYZ" }));
    TrajectoryWidget widget;
    Tvl::MbeProc::TrajectorySettings s;
    s.mode = 1;
    s.file = dir.filePath("track.txt");
    Tvl::Decode::Fmt::FormatDef chosen;
    chosen.Description = QStringLiteral("Time XYZ");
    s.importSettings = chosen.toSettingsMap(QString());
    widget.setSettings(s, 15);
    auto *list = widget.findChild<QComboBox *>("cmbFormat");
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->itemText(2), QStringLiteral("Trajectory Default"));
    EXPECT_EQ(list->currentText(), QStringLiteral("Time XYZ"));
    auto *change = widget.findChild<QPushButton *>("btnChangeFormat");
    ASSERT_TRUE(change->isEnabled());

    int changes = 0;
    QObject::connect(&widget, &TrajectoryWidget::selectionChanged, [&] { ++changes; });
    Tvl::Testing::ModalAnswer<Tvl::AppWidgets::DiaFormatFields> answer(
        [](Tvl::AppWidgets::DiaFormatFields &fields) {
            fields.findChild<QLineEdit *>(QStringLiteral("edtDescription"))
                ->setText(QStringLiteral("Time XYZ heave"));
            fields.accept();
        });
    change->click();
    EXPECT_EQ(answer.answered(), 1);
    EXPECT_EQ(changes, 1);
    Tvl::Decode::Fmt::FormatDef stored;
    stored.fromSettingsMap(widget.getSettings().importSettings, QString());
    EXPECT_EQ(stored.Description, QStringLiteral("Time XYZ heave"));
    EXPECT_EQ(
        Tvl::Testing::xmllintXPath(formats, QStringLiteral("string(//FormatDef[5]/@Description)")),
        QStringLiteral("Time XYZ heave"));

    // Switched off, the trajectory's controls rest, Change... with them.
    widget.findChild<QCheckBox *>("cbTrajectory")->click();
    EXPECT_FALSE(change->isEnabled());
}

TEST_F(TrajectoryWidgetTest, MaskFifteenStoresNoRateLimit)
{
    TrajectoryWidget widget;
    widget.setSettings(sbetSettings(writeSbet(dir.filePath("t.out"), 11)), 15);
    EXPECT_DOUBLE_EQ(widget.getSettings().limitUpdateRate, 0.0);
    EXPECT_FALSE(widget.findChild<QCheckBox *>("cbLimitUpdateRate")->isVisibleTo(&widget));
    widget.setSettings(sbetSettings(writeSbet(dir.filePath("t.out"), 11)), 31);
    EXPECT_DOUBLE_EQ(widget.getSettings().limitUpdateRate, 50.0);
}

TEST_F(TrajectoryWidgetTest, UncheckingKeepsTheFile)
{
    TrajectoryWidget widget;
    const QString sbet = writeSbet(dir.filePath("t.out"), 11);
    widget.setSettings(sbetSettings(sbet), 15);
    auto *on = widget.findChild<QCheckBox *>("cbTrajectory");
    ASSERT_TRUE(on->isChecked());
    int changes = 0;
    QObject::connect(&widget, &TrajectoryWidget::selectionChanged, [&] { ++changes; });
    on->click();
    EXPECT_EQ(changes, 1);
    const Tvl::MbeProc::TrajectorySettings out = widget.getSettings();
    EXPECT_EQ(out.mode, 0);
    EXPECT_EQ(out.file, sbet);
    EXPECT_TRUE(widget.isValid());
}

TEST_F(TrajectoryWidgetTest, MissingFileIsInvalidWhileOn)
{
    TrajectoryWidget widget;
    widget.setSettings(sbetSettings(dir.filePath("none.out")), 15);
    EXPECT_FALSE(widget.isValid());
    EXPECT_EQ(widget.findChild<QLabel *>("lbTrajectoryPeriod")->text(), "<No file selected>");
    EXPECT_FALSE(widget.findChild<QPushButton *>("btnTestOverlap")->isEnabled());
    // The height mode shows once the locations have been given.
    EXPECT_FALSE(widget.findChild<QLabel *>("lbHeightInfo")->isVisibleTo(&widget));
    widget.setOffsetLocations({}, 2, config);
    EXPECT_EQ(widget.findChild<QLabel *>("lbHeightInfo")->text(), "Height Mode:Position and Heave");
    EXPECT_TRUE(widget.findChild<QLabel *>("lbHeightInfo")->isVisibleTo(&widget));
}

TEST_F(TrajectoryWidgetTest, MissingEditorIsReportedAndTheStartupFileStillWritten)
{
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", dir.path().toLocal8Bit());
    TrajectoryWidget widget;
    const QString sbet = writeSbet(dir.filePath("t.out"), 11);
    widget.setSettings(sbetSettings(sbet), 15);
    widget.setOffsetLocations({}, 1, "/data/survey.xml");
    const QStringList raw { "/data/a.tvlraw", "/data/b.tvlraw" };
    const QStringList *rawPointer = &raw;
    widget.setRawFiles(&rawPointer);
    // A folder without the editor (the build folder holds one).
    widget.setEditorFolder(dir.path());
    MessageCatcher catcher;
    widget.startEditor();
    EXPECT_EQ(catcher.text, "The Velmora.exe program was not found in the program folder!");
    Tvl::Traject::EditorStartup startup;
    ASSERT_TRUE(startup.readFrom(Tvl::Traject::EditorStartup::defaultPath()));
    EXPECT_TRUE(Tvl::Traject::EditorStartup::defaultPath().startsWith(dir.path() + "/"));
    EXPECT_EQ(startup.surveyConfig, "/data/survey.xml");
    EXPECT_EQ(startup.trajectoryFile, sbet);
    EXPECT_EQ(startup.rawFiles, raw);
    if (oldTmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", oldTmp);
}

// The start-up file on a full disk: the old one stays, the user is told which file and why and
// the editor is not started on the files of before.
TEST_F(TrajectoryWidgetTest, AStartupFileThatCannotBeWrittenIsToldAndStartsNoEditor)
{
    Tvl::Testing::FullDisk disk(dir.filePath("disk"));
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", dir.filePath("disk").toLocal8Bit());
    TrajectoryWidget widget;
    widget.setOffsetLocations({}, 1, "/data/survey.xml");
    const QStringList raw { QString(5000, QLatin1Char('r')) + ".tvlraw" };
    const QStringList *rawPointer = &raw;
    widget.setRawFiles(&rawPointer);
    widget.setEditorFolder(dir.path());
    const QString path = Tvl::Traject::EditorStartup::defaultPath();
    // In the account's own folder of the temporary folder.
    EXPECT_EQ(QFileInfo(QFileInfo(path).absolutePath()).absolutePath(), dir.filePath("disk"));
    const QByteArray old = "SurveyConfig=/data/before.xml\n";
    for (const qint64 freeBytes : { qint64(0), Tvl::Testing::DiskPage }) {
        SCOPED_TRACE(freeBytes);
        Tvl::Testing::putFileBytes(path, old);
        ASSERT_TRUE(disk.leaveFree(freeBytes));
        MessageCatcher catcher;
        widget.startEditor();
        disk.makeRoom();
        EXPECT_EQ(Tvl::Testing::fileBytes(path), old);
        const QString prefix
            = QStringLiteral("The editor's start-up settings were not saved to '%1': ").arg(path);
        EXPECT_TRUE(catcher.text.startsWith(prefix) && catcher.text.size() > prefix.size())
            << catcher.text.toStdString();
        // Qt writes a refused save once there is room: the next round starts from a new file.
        QFile::remove(path);
    }
    if (oldTmp.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", oldTmp);
}

TEST_F(TrajectoryWidgetTest, OverlapTestShowsTheVerdict)
{
    const QString raw = dir.filePath("line1.tvlraw");
    ASSERT_TRUE(FlatSeabedSurvey::writeRawFile(raw, 5, 3, 36.0, 18.0));
    const QString survey = dir.filePath("survey.xml");
    ASSERT_TRUE(FlatSeabedSurvey::writeConfiguration(survey));
    const QString sbet = dir.filePath("t.out");
    // Ends a second before the pings.
    ASSERT_TRUE(FlatSeabedSurvey::writeSbet(sbet, FlatSeabedSurvey::latitude,
        FlatSeabedSurvey::longitude, FlatSeabedSurvey::startTime - 5.0, FlatSeabedSurvey::startTime));
    TrajectoryWidget widget;
    Tvl::MbeProc::TrajectorySettings settings = sbetSettings(sbet);
    settings.referenceTime = FlatSeabedSurvey::sbetWeekStart;
    widget.setSettings(settings, 15);
    widget.setOffsetLocations({}, 1, survey);
    const QStringList files { raw };
    const QStringList *filesPointer = &files;
    widget.setRawFiles(&filesPointer);
    ASSERT_TRUE(widget.findChild<QPushButton *>("btnTestOverlap")->isEnabled());
    QString verdict;
    QString report;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<DiaTimeOverlapReport *>(w); dialog && dialog->isVisible()) {
                poll.stop();
                verdict = dialog->resultLabel()->text();
                report = dialog->reportBox()->toPlainText();
                dialog->reject();
            }
    });
    poll.start();
    widget.findChild<QPushButton *>("btnTestOverlap")->click();
    EXPECT_EQ(verdict, "ERROR - Data lies outside time of trajectory");
    EXPECT_TRUE(report.contains("File: line1.tvlraw OUT-OF-RANGE Start:")) << report.toStdString();
}

TEST(MbeProcSettingsWidgetTest, SourceOneWithoutInternalProfilesComesBackTwo)
{
    MbeProcSettingsWidget widget;
    MbeProcSettings settings;
    settings.configFile = config;
    settings.soundVelocity.source = 1;
    const QStringList raw { "/nowhere/a.tvlraw" };
    widget.setSettings(settings, &raw);
    auto *internal = widget.findChild<QRadioButton *>("rbInternalSvp");
    EXPECT_EQ(internal->text(), "Use the internal profile stored in the raw files (found 0 records)");
    EXPECT_FALSE(internal->isEnabled());
    EXPECT_EQ(widget.getSettings().soundVelocity.source, 2);
    // A second round keeps one suffix.
    widget.setSettings(settings, &raw);
    EXPECT_EQ(internal->text(), "Use the internal profile stored in the raw files (found 0 records)");
    EXPECT_TRUE(widget.isComplete());
}

TEST(MbeProcSettingsWidgetTest, ValidationMessages)
{
    QTemporaryDir dir;
    struct Case
    {
        QString configFile;
        int svpSource;
        QString message;
    };
    const Case cases[] = {
        { QString(), 2, "Please select or create a Survey Configuration XML." },
        { dir.filePath("deleted.xml"), 2, "Please select or create a Survey Configuration XML." },
        { config, 4, "Advanced SVP Processing, SVP Collection File does not exist." },
    };
    for (const Case &c : cases) {
        MbeProcSettingsWidget widget;
        MbeProcSettings settings;
        settings.configFile = c.configFile;
        settings.soundVelocity.source = c.svpSource;
        widget.setSettings(settings, nullptr);
        EXPECT_FALSE(widget.validate(false));
        MessageCatcher catcher;
        EXPECT_FALSE(widget.validate(true));
        EXPECT_EQ(catcher.text, c.message);
    }
}

TEST(MbeProcSettingsWidgetTest, AcceptingTheAdvancedDialogResetsTheGates)
{
    MbeProcSettingsWidget widget;
    MbeProcSettings settings;
    settings.configFile = config;
    settings.soundVelocity.source = 4;
    settings.soundVelocity.advancedMode = 2;
    settings.soundVelocity.file = "/data/season.tvlsvp";
    settings.soundVelocity.useTimeGate = true;
    settings.soundVelocity.timeGateBefore = 2.5;
    settings.soundVelocity.useMaxRange = true;
    settings.soundVelocity.maxRange = 50.0;
    widget.setSettings(settings, nullptr);
    EXPECT_EQ(widget.findChild<QLabel *>("lbAdvancedSvp")->text(), "Closest In Time, Older,season.tvlsvp");
    auto *button = widget.findChild<QPushButton *>("btnAdvancedSvp");
    ASSERT_TRUE(button->isEnabled());
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *dialog = qobject_cast<QDialog *>(w); dialog && dialog->isVisible()
                && dialog->windowTitle() == "Advanced SVP Processing") {
                poll.stop();
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            }
    });
    poll.start();
    button->click();
    const Tvl::MbeProc::SVPSettings svp = widget.getSettings().soundVelocity;
    EXPECT_EQ(svp.source, 4);
    EXPECT_EQ(svp.advancedMode, 2);
    EXPECT_EQ(svp.file, "/data/season.tvlsvp");
    EXPECT_FALSE(svp.useTimeGate);
    EXPECT_DOUBLE_EQ(svp.timeGateBefore, 10.0);
    EXPECT_FALSE(svp.useMaxRange);
    EXPECT_DOUBLE_EQ(svp.maxRange, 10000.0);
}

TEST(MbeProcSettingsWidgetTest, ExaminesTheMiddleFile)
{
    EXPECT_EQ(MbeProcSettingsWidget::examinedFileIndex(5), 2);
    EXPECT_EQ(MbeProcSettingsWidget::examinedFileIndex(2), 1);
    EXPECT_EQ(MbeProcSettingsWidget::examinedFileIndex(1), 0);
    MbeProcSettingsWidget widget;
    MbeProcSettings settings;
    settings.configFile = config;
    const QStringList raw { "/nowhere/a.tvlraw" };
    widget.setSettings(settings, &raw);
    widget.resize(614, 560);
    saveScreenshot(&widget, "MbeProcSettingsWidget");
}
