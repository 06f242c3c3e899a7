/*
 * Checks the set-up widget through its child controls, found by object name: what load shows, what
 * each mode hides or disables, what setup gives back and when validate objects. The fixture gives
 * each test a fresh widget and a default configuration. Modes are changed through the combo box,
 * as a user would, so the widget's own reaction is what gets tested.
 */
#include "acquisition/widgets/output/ASCIILogWriterSetupWidget.h"

#include "decode/widgets/streams/SetupStreamDefsWidget.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>

using Tvl::OrvixShared::ASCIILogWriterSetup;
using Tvl::OrvixShared::ASCIILogWriterSetupWidget;
using Tvl::SurveyConfig::SurveyConfiguration;

namespace {

// The description is the one thing that tells these streams apart; it is written through the
// reference that format() returns.
Tvl::Decode::Fmt::StreamDef namedStream(const QString &name)
{
    Tvl::Decode::Fmt::StreamDef stream;
    stream.format().Description = name;
    return stream;
}

class ASCIILogWriterSetupWidgetTest : public ::testing::Test
{
protected:
    template <class T>
    T *child(const char *name) const
    {
        // findChild searches the whole tree, so controls nested in a group box are found too.
        // EXPECT_NE is used because ASSERT_NE can't stand in a function that returns a value.
        T *found = widget.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The widget is never shown here, so isVisible() would be false for every child. isHidden()
    // tells whether the control itself was switched off.
    bool shown(const char *name) const { return !child<QWidget>(name)->isHidden(); }

    void selectMode(int index) { child<QComboBox>("cmbASCIILogMode")->setCurrentIndex(index); }

    ASCIILogWriterSetupWidget widget;
    SurveyConfiguration configuration;
};

} // namespace

TEST_F(ASCIILogWriterSetupWidgetTest, LoadFillsTheControls)
{
    // The mode list stays empty until load, while the header switch is already on in a new widget.
    EXPECT_EQ(child<QComboBox>("cmbASCIILogMode")->count(), 0);
    EXPECT_TRUE(child<QCheckBox>("cbWriteHeadertoASCIILog")->isChecked());
    ASCIILogWriterSetup setup;
    setup.Mode = 3;
    setup.WriteHeader = false;
    setup.LogOnlyWhenRecording = false;
    setup.UserDefFile = QStringLiteral("/data/day.log");
    // The period is in seconds: 7200 / 3600 = 2, hence "Every 2 hours" below.
    setup.periodBased.PeriodBasedTimePeriod = 7200;
    setup.periodBased.PeriodBasedUseUTC = true;
    setup.periodBased.PeriodBasedFilenamePrefix = QStringLiteral("Run_");
    setup.streamDefs = { namedStream(QStringLiteral("Depth")), namedStream(QStringLiteral("Tide")) };
    widget.load(setup, configuration);
    EXPECT_EQ(child<QComboBox>("cmbASCIILogMode")->currentText(), QStringLiteral("Period Based Logging"));
    EXPECT_EQ(child<QComboBox>("cmbPeriod")->currentText(), QStringLiteral("Every 2 hours"));
    EXPECT_EQ(child<QComboBox>("cmbPeriodUTC")->currentText(), QStringLiteral("UTC Time"));
    EXPECT_EQ(child<QLineEdit>("edtASCIILogPrefix")->text(), QStringLiteral("Run_"));
    EXPECT_EQ(child<QLineEdit>("edtASCIILogFile")->text(), QStringLiteral("/data/day.log"));
    EXPECT_TRUE(child<QLineEdit>("edtASCIILogFile")->isReadOnly());
    EXPECT_EQ(child<QTableWidget>("tableOutputs")->rowCount(), 2);
    // Compares the whole set-up, so a member that load or setup forgets shows up even without a
    // check of its own control.
    EXPECT_EQ(widget.setup(), setup);
}

TEST_F(ASCIILogWriterSetupWidgetTest, VisibilityFollowsTheMode)
{
    widget.load(ASCIILogWriterSetup(), configuration);
    struct Case
    {
        int mode;
        bool file;
        bool period;
        bool onlyWhenRecording;
        bool header;
        bool streams;
    };
    // Mode 0 turns everything off, 1 leaves just the header switch and the streams, 2 adds the
    // file controls and 3 the period controls. The recording switch belongs to 2 and 3.
    const Case cases[] = {
        { 0, false, false, false, false, false },
        { 1, false, false, false, true, true },
        { 2, true, false, true, true, true },
        { 3, false, true, true, true, true },
    };
    for (const Case &c : cases) {
        selectMode(c.mode);
        for (const char *name : { "edtASCIILogFile", "btnBrowseASCIILog" })
            EXPECT_EQ(shown(name), c.file) << c.mode << name;
        for (const char *name : { "edtASCIILogPrefix", "cmbPeriod", "cmbPeriodUTC" })
            EXPECT_EQ(shown(name), c.period) << c.mode << name;
        EXPECT_EQ(shown("cbASCIILogOnlyWhenRecording"), c.onlyWhenRecording) << c.mode;
        EXPECT_EQ(shown("cbWriteHeadertoASCIILog"), c.header) << c.mode;
        // The streams are judged by being enabled, not by being shown: the mode greys the group
        // out.
        EXPECT_EQ(child<QGroupBox>("gbASCIILogStreams")->isEnabled(), c.streams) << c.mode;
    }
}

TEST_F(ASCIILogWriterSetupWidgetTest, ValuesWithoutAnEntry)
{
    ASCIILogWriterSetup setup;
    // Mode 5 has no entry, so nothing is selected, the controls behave as in mode 0, and setup
    // returns 0. A period of 900 seconds isn't offered either and falls back to 300. The loaded
    // date format isn't kept.
    setup.Mode = 5;
    setup.periodBased.PeriodBasedTimePeriod = 900;
    setup.periodBased.PeriodBasedDateTimeFormat = QStringLiteral("yyyy-MM-dd");
    widget.load(setup, configuration);
    EXPECT_EQ(child<QComboBox>("cmbASCIILogMode")->currentIndex(), -1);
    EXPECT_FALSE(shown("cbWriteHeadertoASCIILog"));
    EXPECT_FALSE(child<QGroupBox>("gbASCIILogStreams")->isEnabled());
    EXPECT_EQ(child<QComboBox>("cmbPeriod")->currentText(), QStringLiteral("Every 5 minutes"));
    const ASCIILogWriterSetup back = widget.setup();
    EXPECT_EQ(back.Mode, 0);
    EXPECT_EQ(back.periodBased.PeriodBasedTimePeriod, 300);
    EXPECT_EQ(back.periodBased.PeriodBasedDateTimeFormat, QStringLiteral("yyyyMMdd_hhmm"));
}

TEST_F(ASCIILogWriterSetupWidgetTest, ValidateWantsAFileForTheSingleFile)
{
    ASCIILogWriterSetup setup;
    setup.Mode = 2;
    widget.load(setup, configuration);
    // The default set-up names no file, which mode 2 doesn't accept.
    EXPECT_EQ(widget.validate(), QStringLiteral("Please enter an ASCII log file name."));
    setup.UserDefFile = QStringLiteral("/data/all.log");
    widget.load(setup, configuration);
    EXPECT_TRUE(widget.validate().isEmpty());
    // Period-based logging needs neither a file nor a prefix to pass.
    setup.Mode = 3;
    setup.UserDefFile.clear();
    setup.periodBased.PeriodBasedFilenamePrefix.clear();
    widget.load(setup, configuration);
    EXPECT_TRUE(widget.validate().isEmpty());
}

TEST_F(ASCIILogWriterSetupWidgetTest, StreamsStayWhenTheModeTurnsOff)
{
    ASCIILogWriterSetup setup;
    setup.Mode = 1;
    setup.streamDefs = { namedStream(QStringLiteral("Depth")) };
    widget.load(setup, configuration);
    // Switching to mode 0 disables the group but must not empty it, so the stream list survives
    // switching logging off and on again.
    selectMode(0);
    EXPECT_FALSE(child<QGroupBox>("gbASCIILogStreams")->isEnabled());
    EXPECT_EQ(widget.setup().streamDefs, setup.streamDefs);
}
