/*
 * Checks the display format widget by loading set-ups, reading its child controls by object name
 * and taking the set-up back. The tests pin down which units are offered, what unknown values turn
 * into, which members survive a round trip and that restoring the defaults needs a confirmation.
 * The last one changes the shared Control instance and puts its coordinate system back afterwards.
 */
#include "acquisition/widgets/formatting/SetupWidget.h"

#include "acquisition/formatting/Control.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

using Tvl::Math::CRSDef;
using Tvl::OrvixShared::ItFmt::Control;
using FmtSetup = Tvl::OrvixShared::ItFmt::Setup;
using Tvl::OrvixShared::ItFmt::SetupWidget;

namespace {

QString comboText(const SetupWidget &widget, const char *name)
{
    return widget.findChild<QComboBox *>(QString::fromLatin1(name))->currentText();
}

// Has to be called before the click that opens the question. The click blocks in the box's own
// event loop, and the zero timer fires there, reads the text and presses the button. The string
// must still exist at that moment, as only its address is captured.
void answerNextQuestion(QMessageBox::StandardButton button, QString *text)
{
    QTimer::singleShot(0, [button, text]() {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        *text = box->text();
        box->button(button)->click();
    });
}

// Holds only values that the widget offers, so that tests can compare the whole set-up after a
// round trip.
FmtSetup changedFmtSetup()
{
    FmtSetup setup;
    setup.SpeedUnit = 205;
    setup.SpeedOfSoundUnit = 202;
    setup.DistanceUnit = 101;
    setup.FmtGeo = 3;
    setup.FmtProjectedPosPrecision = 5;
    setup.FmtVariousPrecision = 1;
    return setup;
}

} // namespace

TEST(ItFmtSetupWidgetTest, NewWidgetOffersTheUnitsInOrder)
{
    const SetupWidget widget;
    const auto *speed = widget.findChild<QComboBox *>(QStringLiteral("cmbSpeedUnits"));
    ASSERT_NE(speed, nullptr);
    const QStringList expected = { QStringLiteral("<From CRS/Second>"),
        QStringLiteral("Meters/Second"), QStringLiteral("Knots"), QStringLiteral("Km/Hour"),
        QStringLiteral("US ft/Second"), QStringLiteral("Int ft/Second") };
    // Checked first and fatally, so a missing or extra entry is reported once as a wrong count,
    // not as a row of shifted texts.
    ASSERT_EQ(speed->count(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(speed->itemText(i), expected[i]);
    const auto *distance = widget.findChild<QComboBox *>(QStringLiteral("cmbDistanceUnits"));
    ASSERT_EQ(distance->count(), 4);
    EXPECT_EQ(distance->itemText(0), QStringLiteral("<From CRS>"));
    EXPECT_EQ(distance->itemText(3), QStringLiteral("Int. Feet"));
    // These are shown but can't be changed by the user.
    for (const char *fixed : { "cmbDecimalSymbol", "cmbDigtiGroupingSymbol", "cmbUnitSuffix" })
        EXPECT_FALSE(widget.findChild<QComboBox *>(QString::fromLatin1(fixed))->isEnabled())
            << fixed;
    EXPECT_EQ(comboText(widget, "cmbGeoPosFormat"), QStringLiteral("Degrees"));
}

TEST(ItFmtSetupWidgetTest, ValuesNotOfferedComeBackAsTheFirstEntry)
{
    SetupWidget widget;
    FmtSetup setup;
    // 205 is a valid SpeedUnit in the other tests, but the speed of sound list doesn't offer it.
    // Such values select the first entry, and setup then returns that entry's own value: 206 for
    // the speed of sound, 50 for the distance.
    setup.SpeedOfSoundUnit = 205;
    setup.DistanceUnit = 103;
    setup.FmtGeo = 7;
    setup.FmtVariousPrecision = 9;
    setup.FmtProjectedPosPrecision = -2;
    widget.load(setup);
    EXPECT_EQ(comboText(widget, "cmbSpeedOfSoundUnits"), QStringLiteral("<From CRS/Second>"));
    EXPECT_EQ(comboText(widget, "cmbDistanceUnits"), QStringLiteral("<From CRS>"));
    EXPECT_EQ(widget.findChild<QSpinBox *>(QStringLiteral("spPrecision"))->value(), 6);
    const FmtSetup back = widget.setup();
    EXPECT_EQ(back.SpeedOfSoundUnit, 206);
    EXPECT_EQ(back.DistanceUnit, 50);
    EXPECT_EQ(back.FmtGeo, 1);
    // Precisions are clamped to the nearest limit instead: 9 becomes 6, and -2 becomes 0.
    EXPECT_EQ(back.FmtVariousPrecision, 6);
    EXPECT_EQ(back.FmtProjectedPosPrecision, 0);
}

TEST(ItFmtSetupWidgetTest, EditedMembersRoundTripOthersKeepDefaults)
{
    SetupWidget widget;
    FmtSetup loaded = changedFmtSetup();
    widget.load(loaded);
    EXPECT_EQ(widget.setup(), loaded);

    // The widget doesn't carry these five over: setup builds a new set-up and leaves them at their
    // defaults, whatever was loaded. The speed unit, which it does edit, still comes back.
    loaded.TimeZone = 1;
    loaded.TimeFormat = QStringLiteral("hh:mm");
    loaded.DateFormat = QStringLiteral("dd.MM.yyyy");
    loaded.AddUnitSuffix = false;
    loaded.ThousandsSeperator = 2;
    widget.load(loaded);
    const FmtSetup back = widget.setup();
    const FmtSetup defaults;
    EXPECT_EQ(back.TimeZone, defaults.TimeZone);
    EXPECT_EQ(back.TimeFormat, defaults.TimeFormat);
    EXPECT_EQ(back.DateFormat, defaults.DateFormat);
    EXPECT_EQ(back.AddUnitSuffix, defaults.AddUnitSuffix);
    EXPECT_EQ(back.ThousandsSeperator, defaults.ThousandsSeperator);
    EXPECT_EQ(back.SpeedUnit, 205);
}

TEST(ItFmtSetupWidgetTest, DefaultButtonAsksFirst)
{
    SetupWidget widget;
    widget.load(changedFmtSetup());
    auto *button = widget.findChild<QPushButton *>(QStringLiteral("btnDefault"));
    QString asked;
    // Armed before each click; without it the modal box would wait for a user. No must leave the
    // loaded values alone, Yes must replace them all.
    answerNextQuestion(QMessageBox::No, &asked);
    button->click();
    EXPECT_EQ(asked, QStringLiteral("Load default display formatting settings?"));
    EXPECT_EQ(widget.setup(), changedFmtSetup());

    answerNextQuestion(QMessageBox::Yes, &asked);
    button->click();
    EXPECT_EQ(widget.setup(), FmtSetup());
    // The controls have to follow as well; the default speed of sound unit is not the first entry
    // of its list.
    EXPECT_EQ(comboText(widget, "cmbSpeedOfSoundUnits"), QStringLiteral("Meters/Second"));
}

TEST(ItFmtSetupWidgetTest, UnitLabelShowsTheSystemsUnitWhenMade)
{
    Control &control = Control::instance();
    // Control is shared by the whole process, so the old system is kept to be restored for later
    // tests.
    const CRSDef saved = control.crs();
    control.setCRS(CRSDef::fromProj4(QStringLiteral(
        "+proj=tmerc +lat_0=0 +lon_0=3 +k=1 +x_0=0 +y_0=0 +ellps=GRS80 +units=us-ft")));
    // Made after setCRS, since the label takes its text when the widget is constructed.
    const SetupWidget widget;
    auto *unit = widget.findChild<QLabel *>(QStringLiteral("lbCRSUnit"));
    ASSERT_NE(unit, nullptr);
    // The unit's name, as `proj -lu` lists the PROJ.4 units, not its abbreviation.
    EXPECT_EQ(unit->text(), QStringLiteral("U.S.Surveyor's Foot"));
    control.setCRS(saved);
}
