/*
 * Checks that the configuration editor changes only what was edited. A configuration goes in
 * through setSurveyConfig, pages are opened by selecting items in the navBar tree, and the result
 * of getSurveyConfig is compared with the original. compareChanges gives a bit mask of the parts
 * that differ, while xmlOf gives the saved bytes and so catches any difference that reaches the
 * document. processEvents follows the selections, so that work queued by a page is done before the
 * result is read.
 */
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/svp/SvpProfile.h"
#include "testing/ScopedHome.h"
#include "surveyconfig/widgets/widgetSurveyConfig.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;
using namespace Tvl::SurveyConfigWidgets;

namespace {

// A vessel and an ROV; GPS, motion, tide, draft and range; a USBL tracking the ROV; a shared
// port; drivers that are not installed; a tide filter of 120 s.
SurveyConfiguration loadFixture()
{
    SurveyConfiguration config;
    EXPECT_TRUE(config.loadFromFile(QStringLiteral(TVL_TEST_DATA_DIR "/editor_fixture.xml")));
    return config;
}

QByteArray xmlOf(const SurveyConfiguration &config)
{
    QByteArray bytes;
    EXPECT_TRUE(config.saveToByteArray(bytes));
    return bytes;
}

class EditorRoundTrip : public ::testing::Test
{
protected:
    // The fixture member must stay unedited, as it is the original that results are compared with.
    // It is declared before the editor and so is ready when the body hands it over.
    EditorRoundTrip() : fixture(loadFixture()), editor(0xD8)
    {
        editor.setSurveyConfig(fixture);
        editor.resize(1000, 800);
        editor.show();
        // Widgets get keyboard focus only in the active window, and the edits below call
        // setFocus().
        QApplication::setActiveWindow(&editor);
        tree = editor.findChild<QTreeWidget *>(QStringLiteral("navBar"));
    }

    // Finds the first item with exactly this text at any depth of the tree. What it returns is the
    // stack that holds the pages, not the page just opened.
    QWidget *select(const char *text)
    {
        QTreeWidgetItem *item = tree->findItems(QLatin1String(text), Qt::MatchExactly | Qt::MatchRecursive).value(0);
        EXPECT_NE(item, nullptr) << text;
        tree->setCurrentItem(item);
        QApplication::processEvents();
        return editor.findChild<QWidget *>(QStringLiteral("stackedWidget"));
    }
    // Searches inside the named page only, so a widget name used on several pages cannot return
    // the wrong one.
    template <typename T>
    T *onPage(const char *page, const char *name)
    {
        T *found = editor.findChild<QWidget *>(QLatin1String(page))->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    SurveyConfiguration fixture;
    widgetSurveyConfig editor;
    QTreeWidget *tree = nullptr;
};

TEST_F(EditorRoundTrip, EveryPageVisitedUneditedGivesTheSameDocument)
{
    const QByteArray before = xmlOf(fixture);
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        tree->setCurrentItem(*it);
        QApplication::processEvents();
    }
    const SurveyConfiguration &result = editor.getSurveyConfig();
    // An empty mask alone could hide a difference that compareChanges does not look at, so the
    // saved bytes are compared as well.
    EXPECT_EQ(result.compareChanges(fixture), 0U);
    EXPECT_EQ(xmlOf(result), before);
    const ComputationSettings *computation = result.getComputationSettingsForVehicle(1);
    ASSERT_NE(computation, nullptr);
    EXPECT_EQ(computation->height.TideFilterPeriod, 120.0);
}

TEST_F(EditorRoundTrip, OneTypedEditPerPageChangesOnlyItsParts)
{
    // Vessel: the GPS offset 2.5 m up.
    select("Vessel");
    auto *offsets = onPage<QTableWidget>("widgetVessel", "lstOffsets");
    // Makes sure that row 1 is the GPS offset before it is edited.
    ASSERT_EQ(offsets->item(1, 0)->text(), "GPS");
    // The cell as its editor commits it; the Xvfb check types it.
    offsets->item(1, 3)->setText(QStringLiteral("2.5"));
    // The text set was "2.5"; its return with three decimals shows that the page has processed the
    // edit.
    EXPECT_EQ(offsets->item(1, 3)->text(), "2.500");

    // Computation of the vessel: heights from the height sensors.
    select("Computation - Vessel");
    auto *heightMode = onPage<QComboBox>("widgetComputation", "cmbHeightMode");
    heightMode->setFocus();
    // One Down key moves the combo box to the next entry. The value checked is the mode stored as
    // item data, which need not equal the index.
    QTest::keyClick(heightMode, Qt::Key_Down);
    EXPECT_EQ(heightMode->currentData().toInt(), 3);

    // The GNSS receiver: a new name and every raw packet recorded.
    select("GNSS Receiver");
    auto *name = onPage<QLineEdit>("widgetDevice", "edtName");
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("GNSS Box"));
    auto *recordRaw = onPage<QCheckBox>("widgetDevice", "cbRecordRaw");
    // Read before the click, so the later check holds whichever state the fixture has.
    const bool recorded = recordRaw->isChecked();
    // Clicks near the left edge, on the indicator, because a check box ignores clicks beyond its
    // box and label.
    QTest::mouseClick(recordRaw, Qt::LeftButton, {}, QPoint(5, recordRaw->height() / 2));
    // Leaves the device page before the result is read, so an edit taken over only on leaving is
    // included.
    select("Vessel");

    // The expected mask 0x122 is 0x100 + 0x20 + 0x02, one bit for each of the three edited parts.
    // A further bit would mean that an untouched part had changed.
    const SurveyConfiguration &result = editor.getSurveyConfig();
    // Offsets, computation, devices.
    EXPECT_EQ(result.compareChanges(fixture), 0x122U);
    // The table takes the offset as up and the configuration holds it as down, so 2.5 typed
    // becomes -2.5.
    EXPECT_DOUBLE_EQ(result.vehicles[0].getOffsets()[1].getDown(), -2.5);
    EXPECT_EQ(result.getComputationSettingsForVehicle(1)->height.HeightMode, 3);
    const Devices::Device *gnss = result.devices.getDevice(1);
    ASSERT_NE(gnss, nullptr);
    EXPECT_EQ(gnss->getName(), "GNSS Box");
    EXPECT_EQ(gnss->getDriverSettings().recordAllRawData, !recorded);
    // The untouched tide filter stays as it was.
    EXPECT_EQ(result.getComputationSettingsForVehicle(1)->height.TideFilterPeriod, 120.0);
}

TEST_F(EditorRoundTrip, EachItemShowsItsOwnPage)
{
    QWidget *stack = select("GNSS Receiver");
    auto *pages = qobject_cast<QStackedWidget *>(stack);
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->currentWidget()->objectName(), "widgetDevice");
    // Every match is selected in turn, so the last one is current when the page and header are
    // checked.
    for (QTreeWidgetItem *item : tree->findItems(QStringLiteral("TPU Calculation"), Qt::MatchExactly | Qt::MatchRecursive))
        tree->setCurrentItem(item);
    QApplication::processEvents();
    EXPECT_EQ(pages->currentWidget()->objectName(), "widgetTpuSetup");
    EXPECT_EQ(editor.findChild<QLabel *>(QStringLiteral("lbPageHeader"))->text().trimmed(), "TPU Calculation");
}

} // namespace

namespace {

// The geodetics and profile pages visited unedited change no byte: an EPSG code listed or not,
// a profile with a time of sub-millisecond digits and positions of ten decimals.
TEST(EditorRoundTripGeodeticsAndProfile, VisitedUneditedChangesNoByte)
{
    // Each code gets its own configuration and editor, so the first round cannot affect the
    // second.
    for (const char *code : { "28992", "7415" }) {
        SurveyConfiguration config = loadFixture();
        config.geodeticSettings.mode = Tvl::Math::CRSDef::KindEpsg;
        config.geodeticSettings.definition = QString::fromLatin1(code).toStdWString();
        SvpProfile profile;
        profile.setName(QStringLiteral("Cast"));
        profile.addEntry(SvpEntry(0.0, 1490.25, 10.0));
        profile.addEntry(SvpEntry(12.345, 1480.5, 9.0));
        // The fraction .1234 s is 123.4 ms. A page that wrote back a time held in whole
        // milliseconds would store .123 and change the document.
        profile.setTime(1700000000.1234);
        // Ten decimals serve the same end: writing back a position rounded for display would show
        // up in the bytes.
        profile.setPosition(4.1234567891, 52.1234567891, -1.5);
        profile.setPosIsWgs84(true);
        config.svpProfiles.addProfile(profile, true);
        const QByteArray before = xmlOf(config);

        widgetSurveyConfig editor(0xD8);
        editor.setSurveyConfig(config);
        editor.show();
        auto *tree = editor.findChild<QTreeWidget *>(QStringLiteral("navBar"));
        int visited = 0;
        for (QTreeWidgetItemIterator it(tree); *it; ++it, ++visited) {
            tree->setCurrentItem(*it);
            QApplication::processEvents();
        }
        // Guards against an empty tree, with which the comparisons below would pass without a page
        // having been opened.
        EXPECT_GT(visited, 10);
        const SurveyConfiguration &result = editor.getSurveyConfig();
        EXPECT_EQ(result.compareChanges(config), 0U) << code;
        EXPECT_EQ(xmlOf(result), before) << code;
        EXPECT_EQ(result.geodeticSettings.definition, QString::fromLatin1(code).toStdWString());
    }
}

} // namespace
