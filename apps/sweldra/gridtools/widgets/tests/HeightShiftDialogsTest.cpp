/*
 * Tests three height shift dialogs against small projects built by the fixture: shifts fitted per
 * file, a delayed heave file and a tide file. Most tests load a table, compare its time span with
 * that of the project's pings through overlapStatus(), then accept and read the changed table and
 * QSettings. The time zone is part of the setup: the tests run in UTC, except for one that is
 * started again as a child process under a faked clock and reports to its parent through a printed
 * line.
 */
#include "GridToolsFixture.h"
#include "MessageCatcher.h"

#include "decode/files/TvlFileHeader.h"
#include "gridtools/widgets/DiaFitHeight.h"
#include "gridtools/widgets/DiaHeightShiftByFile.h"
#include "gridtools/widgets/DiaHeightShiftDelayedHeave.h"
#include "project/SpatialAccessor.h"
#include "testing/ChangedWhileReadText.h"
#include "testing/CutAtFirstProgress.h"
#include "testing/FakedClock.h"
#include "testing/HeaveFile.h"
#include "util/MappedFile.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTableWidget>
#include <QtEndian>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

using GridToolsFixtures::GridToolsFixture;

namespace {

// Seconds since 1970 as a double, the unit in which the tables and pings hold their times. The
// trailing Z in the texts makes the result independent of the zone the process runs in.
double utc(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate).toMSecsSinceEpoch() / 1000.0;
}

using Testing::writeHeaveFile;

} // namespace

class HeightShiftDialogsTest : public GridToolsFixture
{
protected:
    void SetUp() override
    {
        GridToolsFixture::SetUp();
        QStandardPaths::setTestModeEnabled(true);
        QSettings().clear();
        // A child under a faked clock keeps the zone it was given.
        if (!Tvl::Testing::runsAsFakedClockChild()) {
            // Changing the environment alone is not enough: tzset() makes the C library read TZ
            // again, so that the current zone is UTC in whatever zone the machine is set.
            qputenv("TZ", "UTC");
            tzset();
        }
    }
    void TearDown() override { QSettings().clear(); }

    // A project whose pings span from to until (one ping at each end).
    void timedProject(double from, double until)
    {
        // The start time goes to a.tvlres and the end time to b.tvlres, so the span comes from
        // both files together and not from either one.
        createProject({makeSurface("a.tvlres", 0, 0, 2, 5, 10.0, {}, 1, from),
            makeSurface("b.tvlres", 0, 10, 1, 5, 10.0, {}, 1, until)});
    }
};

// Surfaces a and b overlap with heights 10.0 and 10.4, while c lies far off at x = 500. The fit
// moves a and b to their middle, 10.2, giving 0.200 and -0.200, and leaves c at 0 because it
// touches neither.
TEST_F(HeightShiftDialogsTest, FitTableCopyAndAccept)
{
    createProject({makeSurface("a.tvlres", 0, 0, 20, 10, 10.0),
        makeSurface("b.tvlres", 10, 0, 20, 10, 10.4),
        makeSurface("c.tvlres", 500, 0, 5, 5, 3.0)});
    SpatialAccessor accessor(project);
    DiaFitHeight dialog(false, accessor);
    QTableWidget *table = dialog.table();
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_FALSE(dialog.findChild<QPushButton *>("btnAutoFitReference")->isEnabled());
    {
        // The scope ends this catcher before the next one starts, so each list of texts belongs to
        // one action.
        MessageCatcher none;
        dialog.accept();
        ASSERT_EQ(none.texts.size(), 1);
        EXPECT_EQ(none.texts[0], QStringLiteral("No Height shifts were selected."));
        EXPECT_NE(dialog.result(), int(QDialog::Accepted));
    }
    dialog.onAutoFit();
    EXPECT_EQ(table->item(0, 2)->text(), QStringLiteral("0.200"));
    EXPECT_EQ(table->item(1, 2)->text(), QStringLiteral("-0.200"));
    EXPECT_EQ(table->item(2, 2)->text(), QStringLiteral("0.000"));
    {
        MessageCatcher copied;
        dialog.onCopyClipboard();
        EXPECT_EQ(copied.texts, QStringList({"Exported Table to Clipboard successfully\n"}));
    }
    EXPECT_EQ(QApplication::clipboard()->text(),
        QStringLiteral("1\ta.tvlres\t0.200\n2\tb.tvlres\t-0.200\n3\tc.tvlres\t0.000\n"));
    // Text that is no number drops the row from the result instead of refusing the dialog: file 1
    // is missing from shifts(), while file 3 takes the typed -0.5. The keys are file numbers
    // counted from 1, so table row 2 is key 3.
    table->item(0, 2)->setText(QStringLiteral("abc"));
    table->item(2, 2)->setText(QStringLiteral("-0.5"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(dialog.shifts(), (std::map<int32_t, double>{{2, -0.2}, {3, -0.5}}));
}

TEST_F(HeightShiftDialogsTest, HeaveTooOldAndThePreviewLimit)
{
    timedProject(utc("2026-03-01T10:30:00Z"), utc("2026-03-01T11:30:00Z"));
    // 3601 records from 10:00, one per second, end at 11:00. The pings run from 10:30 to 11:30, so
    // the last half hour has no heave and the status becomes "too old".
    const QString path = writeHeaveFile(
        sources() + QStringLiteral("/motion.tvlhve"), utc("2026-03-01T10:00:00Z"), 3601, 1.0);
    DiaHeightShiftDelayedHeave dialog(project);
    EXPECT_EQ(dialog.findChild<QLabel *>("lbFileCount")->text(), QStringLiteral("2"));
    EXPECT_EQ(dialog.findChild<QLabel *>("lbFileStart")->text(), QStringLiteral("01-03-2026 10:30:00.000"));
    // Status 4 stands for a dialog with no table loaded yet.
    EXPECT_EQ(dialog.overlapStatus(), 4);
    ASSERT_TRUE(dialog.loadHeaveTable(path, nullptr));
    EXPECT_EQ(dialog.heaveTable()->size(), 3601u);
    // Loading the table alone is not what the status checks rely on; enableControls() is called
    // after it, before the new overlap is read.
    dialog.enableControls();
    EXPECT_EQ(dialog.overlapStatus(), 3);
    EXPECT_EQ(dialog.statusLabel()->text(), QStringLiteral("Heave Too Old!"));
    // OK stays available in spite of the status, because accept() asks the user whether to
    // continue.
    EXPECT_TRUE(dialog.buttonBox()->button(QDialogButtonBox::Ok)->isEnabled());

    // The preview stops at 10000 rows and the title says so. The 3601 records of this file are
    // below the limit, so their title has no addition.
    EXPECT_EQ(DiaHeightShiftDelayedHeave::previewCount(25000), 10000u);
    EXPECT_EQ(DiaHeightShiftDelayedHeave::previewTitle(QStringLiteral("motion.tvlhve"), 25000),
        QStringLiteral("Delayed Heave - motion.tvlhve [Shows only first 10000 values]"));
    EXPECT_EQ(DiaHeightShiftDelayedHeave::previewTitle(QStringLiteral("motion.tvlhve"), 3601),
        QStringLiteral("Delayed Heave - motion.tvlhve"));

    // OK asks whether to go on; Yes with the subtract sign negates both heaves.
    dialog.findChild<QRadioButton *>("rbSubtract")->setChecked(true);
    // This catcher answers Yes instead of its default OK, as the question has to be confirmed for
    // the dialog to be accepted.
    MessageCatcher yes(QMessageBox::Yes);
    dialog.accept();
    ASSERT_EQ(yes.texts.size(), 1);
    EXPECT_EQ(yes.texts[0], QStringLiteral("The point data is newer than the heave data.\nContinue anyway?"));
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_FLOAT_EQ(float(dialog.heaveTable()->front().delayedHeave), -0.3f);
    EXPECT_TRUE(QSettings().value("DiaHeightShiftDelayedHeave/InvertHeight").toBool());
}

TEST_F(HeightShiftDialogsTest, TideTooNewUntilTheLocalOffsetIsTakenOff)
{
    timedProject(utc("2026-03-01T08:00:00Z"), utc("2026-03-01T12:00:00Z"));
    // The tide file's clock is UTC+1: 09:00 to 14:00 local.
    const QString path = sources() + QStringLiteral("/harbour.TDX");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The date is written month first: 03/01/2026 is the first of March, as the expected times
        // further down show.
        file.write("09:00:00 0.50 03/01/2026\r\n11:30:00 0.75 03/01/2026\r\n14:00:00 1.00 03/01/2026\r\n");
    }
    // The format follows from the extension, whatever its case. The test creates neither x.dat nor
    // x.Txt, so the name alone has to be enough.
    EXPECT_EQ(DiaHeightShiftByFile::formatOfFile(path), 3);
    EXPECT_EQ(DiaHeightShiftByFile::formatOfFile(QStringLiteral("x.dat")), 1);
    EXPECT_EQ(DiaHeightShiftByFile::formatOfFile(QStringLiteral("x.Txt")), 2);
    DiaHeightShiftByFile dialog(project);
    ASSERT_TRUE(dialog.loadTideTable(path, nullptr));
    ASSERT_EQ(dialog.tideTable()->size(), 3u);
    dialog.enableControls();
    // The tide starts at 09:00 but the first ping is at 08:00, so the beginning is not covered.
    // Taking off one hour gives 08:00 to 13:00, which covers the pings until 12:00, and the status
    // becomes 0.
    EXPECT_EQ(dialog.overlapStatus(), 2);
    EXPECT_EQ(dialog.statusLabel()->text(), QStringLiteral("Tide Too New!"));
    // The sign of the offset moves into the combo box and the spin box holds the amount without
    // sign: -1.0 shows as "Subtract Time Offset" and 1.
    dialog.setTimeOffset(true, -1.0);
    EXPECT_EQ(dialog.findChild<QComboBox *>("cmbApplyTimeOffset")->currentText(),
        QStringLiteral("Subtract Time Offset"));
    EXPECT_EQ(dialog.findChild<QSpinBox *>("spTimeOffset")->value(), 1);
    EXPECT_EQ(dialog.overlapStatus(), 0);
    dialog.findChild<QRadioButton *>("rbSubtract")->setChecked(true);
    dialog.accept();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    // Accepting applies both choices to the table itself: each time checked here is one hour
    // earlier, and the subtract sign turns 0.50 into -0.5.
    EXPECT_DOUBLE_EQ(dialog.tideTable()->front().time, utc("2026-03-01T08:00:00Z"));
    EXPECT_DOUBLE_EQ(dialog.tideTable()->back().time, utc("2026-03-01T13:00:00Z"));
    EXPECT_DOUBLE_EQ(dialog.tideTable()->front().value, -0.5);
    EXPECT_DOUBLE_EQ(QSettings().value("DiaHeightShiftByFile/TimeOffset").toDouble(), -1.0);

    // In a UTC zone the current zone means no offset, both boxes 0 and disabled.
    DiaHeightShiftByFile next(project);
    EXPECT_EQ(next.findChild<QComboBox *>("cmbApplyTimeOffset")->currentText(), QStringLiteral("Subtract Time Offset"));
    next.onGetOffsetToUTC();
    EXPECT_EQ(next.findChild<QComboBox *>("cmbApplyTimeOffset")->currentText(), QStringLiteral("No Time Offset"));
    EXPECT_EQ(next.findChild<QSpinBox *>("spTimeOffset")->value(), 0);
    EXPECT_FALSE(next.findChild<QSpinBox *>("spTimeOffset")->isEnabled());
    // 90 minutes as hours and minutes.
    next.setTimeOffset(true, 1.5);
    EXPECT_EQ(next.findChild<QSpinBox *>("spTimeOffsetMinutes")->value(), 30);
    EXPECT_EQ(next.timeOffset(), std::make_pair(true, 1.5));
}

// Run as the child of the test below: what "Use Current Time Zone" sets under the faked clock.
TEST_F(HeightShiftDialogsTest, CurrentZoneChild)
{
    if (!Tvl::Testing::runsAsFakedClockChild())
        GTEST_SKIP() << "runs only as the child of TheCurrentZoneIsItsOffsetNow";
    timedProject(utc("2026-03-01T08:00:00Z"), utc("2026-03-01T12:00:00Z"));
    DiaHeightShiftByFile dialog(project);
    dialog.findChild<QPushButton *>("btnGetOffsetToUTC")->click();
    const auto offset = dialog.timeOffset();
    // The parent test takes this line apart with a regular expression, so the field names, their
    // order and the separators must stay the same in both places.
    std::printf("mode=%s|hours=%d|minutes=%d|applied=%d|signed=%.6f\n",
        dialog.findChild<QComboBox *>("cmbApplyTimeOffset")->currentText().toLatin1().constData(),
        dialog.findChild<QSpinBox *>("spTimeOffset")->value(),
        dialog.findChild<QSpinBox *>("spTimeOffsetMinutes")->value(), offset.first ? 1 : 0,
        offset.second);
    // Standard output is usually buffered when it is not a terminal, so the line is pushed out at
    // once for the parent to read.
    std::fflush(stdout);
}

// "Use Current Time Zone" takes the zone's offset at this instant, also in the hours after a
// change of daylight saving time, in hours and minutes for the half-hour and 45-minute zones.
TEST_F(HeightShiftDialogsTest, TheCurrentZoneIsItsOffsetNow)
{
    // The first argument names the child test above and has to follow it if that is renamed.
    Tvl::Testing::atEachZoneChange(QStringLiteral("HeightShiftDialogsTest.CurrentZoneChild"),
        QStringLiteral(
            "mode=([^|]*)\\|hours=(\\d+)\\|minutes=(\\d+)\\|applied=(\\d)\\|signed=(\\S+)"),
        [](const Tvl::Testing::ZoneInstant &instant, const QRegularExpressionMatch &shown) {
            // UTC minus local time is negative for zones ahead of UTC. At UTC+5:45 it is -20700 s:
            // "Subtract Time Offset", 20700 / 3600 = 5 hours, 2700 / 60 = 45 minutes, and a signed
            // value of -5.75.
            const qint32 seconds = instant.utcMinusLocal;
            EXPECT_EQ(shown.captured(1).toStdString(),
                seconds < 0 ? "Subtract Time Offset" : "Add Time Offset");
            EXPECT_EQ(shown.captured(2).toInt(), std::abs(seconds) / 3600);
            EXPECT_EQ(shown.captured(3).toInt(), std::abs(seconds) % 3600 / 60);
            EXPECT_EQ(shown.captured(4).toStdString(), "1");
            // The child prints six decimals, which is exact for whole, half and quarter hours; an
            // offset such as 20 minutes would be rounded and not compare equal.
            EXPECT_DOUBLE_EQ(shown.captured(5).toDouble(), seconds / 3600.0);
        });
}

// The offset is kept as hours in a double; read back, its minutes are the nearest whole minute,
// not the whole part of a product that may lie a hair below it.
TEST_F(HeightShiftDialogsTest, TheTimeOffsetReopensAsItWasSet)
{
    timedProject(utc("2026-03-01T08:00:00Z"), utc("2026-03-01T12:00:00Z"));
    // Minutes that have no exact value as a fraction of an hour are the hard cases. 2 h 1 min is
    // 2.01666..., and its fraction times 60 may come out just below 1, which would show 0 minutes
    // if it were cut off. 45 minutes is exactly 0.75.
    const struct
    {
        const char *mode;
        int hours;
        int minutes;
    } cases[] = {
        { "Add Time Offset", 1, 20 },
        { "Add Time Offset", 2, 1 },
        { "Subtract Time Offset", 0, 45 },
        { "Subtract Time Offset", 1, 1 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.hours) + " h " + std::to_string(c.minutes) + " min");
        {
            DiaHeightShiftByFile dialog(project);
            auto *mode = dialog.findChild<QComboBox *>("cmbApplyTimeOffset");
            mode->setCurrentIndex(mode->findText(QString::fromLatin1(c.mode)));
            dialog.findChild<QSpinBox *>("spTimeOffset")->setValue(c.hours);
            dialog.findChild<QSpinBox *>("spTimeOffsetMinutes")->setValue(c.minutes);
            // The offset has to be kept even though the dialog is cancelled; the reopened one must
            // show it.
            dialog.reject();
        }
        DiaHeightShiftByFile reopened(project);
        EXPECT_EQ(reopened.findChild<QComboBox *>("cmbApplyTimeOffset")->currentText(),
            QString::fromLatin1(c.mode));
        EXPECT_EQ(reopened.findChild<QSpinBox *>("spTimeOffset")->value(), c.hours);
        EXPECT_EQ(reopened.findChild<QSpinBox *>("spTimeOffsetMinutes")->value(), c.minutes);
    }

    // Every pair of a day, both signs.
    DiaHeightShiftByFile dialog(project);
    auto *hours = dialog.findChild<QSpinBox *>("spTimeOffset");
    auto *minutes = dialog.findChild<QSpinBox *>("spTimeOffsetMinutes");
    int wrong = 0;
    // 25 hours by 60 minutes with both signs makes 3000 offsets. The boxes must show the same
    // positive numbers for either sign. Mismatches are counted, so a fault in rounding gives one
    // failure with a total instead of one for each pair.
    for (int sign : { 1, -1 }) {
        for (int h = 0; h <= 24; ++h) {
            for (int m = 0; m < 60; ++m) {
                dialog.setTimeOffset(true, sign * (h + m / 60.0));
                // 0 h 0 min is left out of the comparison, as it is no offset at all.
                if ((h != 0 || m != 0) && (hours->value() != h || minutes->value() != m))
                    ++wrong;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Another program cuts a mapped tide table inside a page while the dialog reads it: the table
// is not taken, and the file and the first line not read are named.
TEST_F(HeightShiftDialogsTest, ATideTableCutWhileReadIsNotTakenAndIsNamed)
{
    timedProject(utc("2026-03-01T08:00:00Z"), utc("2026-03-01T12:00:00Z"));
    // Lines of 1000 bytes: blanks before the line feed, which the reader passes over.
    const QByteArray line = QByteArray("2026-03-01 09:00:00 1.25").leftJustified(999, ' ') + '\n';
    // The division drops less than 1000 bytes and the 1000 extra lines add a million, so the file
    // ends up well above the mapping threshold.
    const qint64 lines = Tvl::Util::MappedFile::defaultThreshold / 1000 + 1000;
    QByteArray bytes;
    bytes.reserve(int(lines * 1000));
    for (qint64 i = 0; i < lines; ++i)
        bytes += line;
    const QString path = sources() + QStringLiteral("/harbour.tid");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    DiaHeightShiftByFile dialog(project);
    // The cut at byte 700500 falls in the middle of the line that starts at 700000. The 700 lines
    // before it are whole, yet the table must stay empty, and the error names 700000, the start of
    // the first line that could not be read.
    Tvl::Testing::CutAtFirstProgress progress(path, 700500);
    QString error;
    EXPECT_FALSE(dialog.loadTideTable(path, &progress, &error));
    EXPECT_TRUE(dialog.tideTable()->empty());
    EXPECT_EQ(error, Tvl::Testing::changedWhileReadText(path, QStringLiteral("lines"), 700000));
}
