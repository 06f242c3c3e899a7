/*
 * Tests the two pages of the driver without a running worker. The set-up page is loaded from a
 * settings map and the test survey, then stored and read back through DredgeHeadSettings. The
 * online page is fed a hand-made worker message and its fields and table cells are compared as
 * text. A last test renders both pages to image files on request.
 */
#include "DredgeHeadTestSurvey.h"

#include "drivers/DredgeHead/DredgeHeadOnlineWidget.h"
#include "drivers/DredgeHead/DredgeHeadSettings.h"
#include "drivers/DredgeHead/DredgeHeadSetupWidget.h"

#include "surveyconfig/DeviceDriverSettings.h"
#include "widgets/forms/QLineEditEx.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QTableWidget>

#include <gtest/gtest.h>

using Tvl::OrvixShared::DriverMessage;
using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

// Finds a field by object name; a renamed or absent field yields a text that no expectation
// matches, so the test fails legibly instead of dereferencing null.
QString field(const QWidget &widget, const char *name)
{
    const auto *edit = widget.findChild<Tvl::Widgets::QLineEditEx *>(QString::fromLatin1(name));
    return edit ? edit->text() : QStringLiteral("<missing>");
}

} // namespace

TEST(DredgeHeadSetupWidgetTest, EmptyMapShowsTheFirstEntriesAndClampedValues)
{
    // An empty map reads as zeros. Location id 0 matches no entry, so each box stays on its first
    // one, and the spin boxes lift width 0 to 0.1 and swath count 0 to 1. Strength 0 is within its
    // range and stays.
    DredgeHeadSetupWidget widget;
    EXPECT_EQ(widget.windowTitle(), QStringLiteral("Dredge Head Driver"));
    sDriverSettings settings;
    widget.load(1, &settings, DredgeHeadTest::makeSurvey());
    EXPECT_EQ(widget.multibeamBox()->count(), 1);
    EXPECT_EQ(widget.multibeamBox()->currentText(), QStringLiteral("Multibeam"));
    for (int i = 0; i < 4; ++i) {
        // The five locations of the survey: reference, transducer and three heads.
        EXPECT_EQ(widget.headLocationBox(i)->count(), 5);
        EXPECT_EQ(widget.headLocationBox(i)->currentText(), QStringLiteral("Reference"));
        EXPECT_DOUBLE_EQ(widget.headWidthBox(i)->value(), 0.1);
    }
    EXPECT_EQ(widget.swathBox()->value(), 1);
    EXPECT_EQ(widget.despikeBox()->value(), 0);
    EXPECT_EQ(widget.despikeBox()->text(), QStringLiteral("0%"));
}

TEST(DredgeHeadSetupWidgetTest, StoredPageReadsBackAndReplacesTheMap)
{
    DredgeHeadSettings values;
    values.multibeamSystemId = DredgeHeadTest::multibeamId;
    values.despikeStrength = 30;
    values.swathAverageCount = 4;
    // Format 7 and the disabled heads below are values the page does not carry over; they show
    // that store writes its own.
    values.outputFormat = 7;
    // The ids run 21, 22, 23, 21, so two heads share a location, and the widths run from 1.5 to
    // 4.5, different for each head.
    for (int i = 0; i < 4; ++i)
        values.heads[static_cast<size_t>(i)] = { false, 21 + (i % 3), 1.5 + i };
    sDriverSettings settings;
    settings.detailedSettings = values.toMap();
    // A key unknown to the settings; it must be gone after store, which proves that the map is
    // replaced and not merged.
    settings.detailedSettings.insert(QStringLiteral("Stray"), 1);
    DredgeHeadSetupWidget widget;
    widget.load(1, &settings, DredgeHeadTest::makeSurvey());
    EXPECT_EQ(widget.headLocationBox(1)->currentText(), QStringLiteral("Head starboard"));
    EXPECT_DOUBLE_EQ(widget.headWidthBox(3)->value(), 4.5);
    widget.store(&settings);
    DredgeHeadSettings back;
    back.fromMap(settings.detailedSettings);
    EXPECT_FALSE(settings.detailedSettings.contains(QStringLiteral("Stray")));
    EXPECT_EQ(back.multibeamSystemId, DredgeHeadTest::multibeamId);
    EXPECT_EQ(back.despikeStrength, 30);
    EXPECT_EQ(back.swathAverageCount, 4);
    // The page always writes format 1 and enabled heads.
    EXPECT_EQ(back.outputFormat, 1);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(back.heads[static_cast<size_t>(i)].enabled);
        EXPECT_EQ(back.heads[static_cast<size_t>(i)].locationId, 21 + (i % 3));
        EXPECT_DOUBLE_EQ(back.heads[static_cast<size_t>(i)].width, 1.5 + i);
    }
}

TEST(DredgeHeadSetupWidgetTest, WithoutSystemsAndLocationsStoresZeros)
{
    // An empty survey leaves the boxes without entries, so there is no id to store and 0 is
    // written. The swath count still becomes 1, the lowest value its box shows.
    DredgeHeadSetupWidget widget;
    sDriverSettings settings;
    widget.load(1, &settings, Tvl::SurveyConfig::SurveyConfiguration());
    widget.store(&settings);
    DredgeHeadSettings back;
    back.fromMap(settings.detailedSettings);
    EXPECT_EQ(back.multibeamSystemId, 0);
    EXPECT_EQ(back.heads[0].locationId, 0);
    EXPECT_EQ(back.swathAverageCount, 1);
}

TEST(DredgeHeadOnlineWidgetTest, MessageFillsTheFieldsAndFourRows)
{
    DredgeHeadOnlineWidget widget;
    EXPECT_EQ(widget.windowTitle(), QStringLiteral("Dredge Head"));
    widget.applyConfiguration(6, {}, {}, Tvl::SurveyConfig::SurveyConfiguration());
    EXPECT_EQ(widget.deviceId(), 6);
    DriverMessage message(6);
    // 2024-03-05 12:34:56.25 UTC.
    message.payload() = { { QStringLiteral("Time"), 1709642096.25 },
        { QStringLiteral("TotalBeamCount"), quint64(512) },
        { QStringLiteral("CenterPingNumber"), quint32(4711) },
        { QStringLiteral("Head1-BeamCount"), 215 }, { QStringLiteral("Head1-DespikeCount"), 12 },
        { QStringLiteral("Head1-Across"), -2.0 }, { QStringLiteral("Head1-MaxZ"), 1.256 },
        { QStringLiteral("Head1-MeanZ"), -0.5 },
        { QStringLiteral("OutputMessage"), QStringLiteral("$GPMBE,...") } };
    // The slot is called directly, so no signal connection or event loop is needed before the
    // fields are read.
    widget.receiveWorkerMessage(message);
    EXPECT_EQ(field(widget, "edtPingTime"), QStringLiteral("2024-03-05 12:34:56.250"));
    EXPECT_EQ(field(widget, "edtBeamBount"), QStringLiteral("512"));
    EXPECT_EQ(field(widget, "edtPingNumber"), QStringLiteral("4711"));
    EXPECT_EQ(field(widget, "edtOutput"), QStringLiteral("$GPMBE,..."));
    const auto *table = widget.findChild<QTableWidget *>(QStringLiteral("tableDredgeHeads"));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 4);
    EXPECT_EQ(table->horizontalHeaderItem(2)->text(), QStringLiteral("Max Height:"));
    // Beam count and despike count share one cell.
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("215 (12 despiked)"));
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("-2.00"));
    // Heights are shown with two decimals, so 1.256 is rounded to 1.26.
    EXPECT_EQ(table->item(0, 2)->text(), QStringLiteral("1.26"));
    EXPECT_EQ(table->item(0, 3)->text(), QStringLiteral("-0.50"));
    // Heads without keys still get their rows.
    EXPECT_EQ(table->item(3, 0)->text(), QStringLiteral("0 (0 despiked)"));
    EXPECT_EQ(table->item(3, 2)->text(), QStringLiteral("0.00"));
    // findChild matches by base class too, so asking for QLineEdit finds the QLineEditEx fields.
    for (const char *name : { "edtPingTime", "edtOutput" })
        EXPECT_TRUE(widget.findChild<QLineEdit *>(QString::fromLatin1(name))->isReadOnly());
}

// Saves pictures of the two pages when TVL_SCREENSHOT_DIR is set.
TEST(DredgeHeadWidgetsPictureTest, PanelAndSetUpPage)
{
    const QString folder = qEnvironmentVariable("TVL_SCREENSHOT_DIR");
    // GTEST_SKIP returns from the test, so nothing below runs without a folder. The folder must
    // already exist, because saving a pixmap does not create it.
    if (folder.isEmpty())
        GTEST_SKIP();
    DredgeHeadSetupWidget setup;
    sDriverSettings settings;
    setup.load(1, &settings, DredgeHeadTest::makeSurvey());
    setup.resize(420, 480);
    // grab renders the widget into a pixmap without showing it, at the size set just before.
    setup.grab().save(folder + QStringLiteral("/dredgehead-setup.png"));
    DredgeHeadOnlineWidget online;
    DriverMessage message(1);
    message.payload() = { { QStringLiteral("Time"), 1709642096.25 },
        { QStringLiteral("TotalBeamCount"), quint64(512) },
        { QStringLiteral("CenterPingNumber"), 4711u }, { QStringLiteral("Head1-BeamCount"), 215 },
        { QStringLiteral("Head1-DespikeCount"), 12 }, { QStringLiteral("Head1-MaxZ"), -3.25 },
        { QStringLiteral("OutputMessage"),
            QStringLiteral("$GPMBE,20240305,123456.250,1.50,-3.25,0.00,0.00,0.00") } };
    online.receiveWorkerMessage(message);
    online.resize(480, 420);
    online.grab().save(folder + QStringLiteral("/dredgehead-online.png"));
}
