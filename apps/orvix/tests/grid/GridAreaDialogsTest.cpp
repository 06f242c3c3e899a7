#include "onlinegrid/DiaClearGridLayers.h"
#include "onlinegrid/DiaFillGridArea.h"
#include "onlinegrid/GridHandling.h"

#include "data/results/PingResult.h"
#include "lineplanning/GeoLocatorHandling.h"
#include "math/OrientedBox2D.h"
#include "planning/geolocators/GeoLocCollection.h"
#include "testing/FakedClock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <ctime>

using namespace Tvl;

namespace {

Math::PolyLine3D outline(int points)
{
    Math::PolyLine3D line;
    for (int i = 0; i < points; ++i) {
        line.addPoint(Math::Point3D(10.0 * (i % 2), 10.0 * (i / 2), -5.0 - i));
    }
    return line;
}

class GridAreaDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("Tarvelin"));
        QCoreApplication::setApplicationName(QStringLiteral("Orvix"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
            m_dir.filePath(QStringLiteral("settings")));
        GridSetup setup = GridHandling::setupForPath(m_dir.filePath(QStringLiteral("g.grid")));
        Grid::GridLayerDefinition timed;
        timed.name = QStringLiteral("Timed");
        timed.layerKind = 4;
        timed.cellKind = 4;
        setup.layers.append(timed);
        ASSERT_TRUE(m_grid.setGridFile(setup, false));
        Data::PingResult ping;
        ping.beams.resize(1);
        ping.beams[0].easting = 1.0;
        ping.beams[0].northing = 1.0;
        m_grid.addPingResult(ping, 0, -1, -1, -1);
    }
    void addGeoLocator(const char *name, int points)
    {
        Tvl::GL::GeoLocator item;
        item.setDescription(QString::fromLatin1(name));
        item.setVertices(outline(points));
        m_geoLocators.collectionWrapper()->lockCollection(false)->add(item);
        m_geoLocators.collectionWrapper()->unlockQuietly();
    }

    QTemporaryDir m_dir;
    GridHandling m_grid;
    GeoLocatorHandling m_geoLocators;
    const Math::OrientedBox2D m_chartBox { Math::OrientedBox2D(outline(4), true) };
};

} // namespace

TEST_F(GridAreaDialogsTest, ClearOffersLayersWithDataAndGeoLocatorsWithOutlines)
{
    addGeoLocator("Line", 2);
    addGeoLocator("Pit", 4);
    DiaClearGridLayers dialog(m_grid, m_geoLocators, QStringLiteral("Chart 1"), m_chartBox);
    ASSERT_EQ(4, dialog.layerBoxes().size());
    EXPECT_TRUE(dialog.layerBoxes()[0]->isChecked());
    EXPECT_FALSE(dialog.layerBoxes()[1]->isEnabled());
    EXPECT_EQ((QVector<int32_t> { 0 }), dialog.selectedLayers());
    EXPECT_EQ(QStringLiteral("Visible Chart Display [Chart 1]"), dialog.chartButton()->text());
    ASSERT_EQ(1, dialog.geoLocatorBox()->count());
    EXPECT_EQ(QStringLiteral("Pit (4 pts)"), dialog.geoLocatorBox()->itemText(0));
    EXPECT_FALSE(dialog.timeGroup()->isHidden());

    EXPECT_TRUE(dialog.area().isEmpty()); // entire survey
    dialog.chartButton()->setChecked(true);
    EXPECT_EQ(4u, dialog.area().count());
    dialog.geoLocatorButton()->setChecked(true);
    EXPECT_EQ(4u, dialog.area().count());

    dialog.layerBoxes()[0]->click();
    EXPECT_FALSE(dialog.buttonBox()->button(QDialogButtonBox::Ok)->isEnabled());
    dialog.layerBoxes()[0]->click();
    EXPECT_TRUE(dialog.buttonBox()->button(QDialogButtonBox::Ok)->isEnabled());

    dialog.show();
    QCoreApplication::processEvents();
    dialog.grab().save(QDir::temp().filePath(QStringLiteral("DiaClearGridLayers.png")));
}

TEST_F(GridAreaDialogsTest, ClearTimeSpans)
{
    DiaClearGridLayers dialog(m_grid, m_geoLocators, QString(), Math::OrientedBox2D());
    EXPECT_EQ(QStringLiteral("Visible Chart Display [Not Available]"), dialog.chartButton()->text());
    EXPECT_FALSE(dialog.chartButton()->isEnabled());
    EXPECT_FALSE(dialog.geoLocatorBox()->isEnabled());
    EXPECT_EQ(QStringLiteral("<none>"), dialog.geoLocatorBox()->itemText(0));

    // 2020-09-13 12:26:40 UTC is 1,600,000,000 s.
    const QDateTime start(QDate(2020, 9, 13), QTime(12, 26, 40), Qt::UTC);
    const QDateTime end(QDate(2020, 9, 12), QTime(12, 26, 40), Qt::UTC);
    dialog.startEdit()->setDateTime(start);
    dialog.endEdit()->setDateTime(end);
    struct Case
    {
        int mode;
        double lower;
        double upper;
    };
    const Case cases[] = { { DiaClearGridLayers::ModeOlder, -DBL_MAX, 1599913600.0 },
        { DiaClearGridLayers::ModeNewer, 1600000000.0, DBL_MAX },
        { DiaClearGridLayers::ModePeriod, 1599913600.0, 1600000000.0 } };
    for (const Case &c : cases) {
        dialog.modeBox()->setCurrentIndex(dialog.modeBox()->findData(c.mode));
        const auto span = dialog.timeSpan();
        EXPECT_EQ(c.lower, span.first) << c.mode;
        EXPECT_EQ(c.upper, span.second) << c.mode;
    }
    dialog.modeBox()->setCurrentIndex(dialog.modeBox()->findData(DiaClearGridLayers::ModeNewer));
    EXPECT_TRUE(dialog.endEdit()->isHidden());
    dialog.modeBox()->setCurrentIndex(dialog.modeBox()->findData(DiaClearGridLayers::ModeOlder));
    EXPECT_TRUE(dialog.startEdit()->isHidden());
}

TEST_F(GridAreaDialogsTest, LocalTimeAtUtcPlusTwo)
{
    const QByteArray previous = qgetenv("TZ");
    qputenv("TZ", "Etc/GMT-2"); // two hours east of Greenwich
    tzset();
    {
        DiaClearGridLayers dialog(m_grid, m_geoLocators, QString(), Math::OrientedBox2D());
        dialog.modeBox()->setCurrentIndex(dialog.modeBox()->findData(DiaClearGridLayers::ModeNewer));
        dialog.localButton()->setChecked(true);
        dialog.startEdit()->setDateTime(QDateTime(QDate(2024, 6, 1), QTime(12, 0), Qt::UTC));
        // 2024-06-01 10:00 UTC, by `date -u -d '2024-06-01 10:00' +%s`.
        EXPECT_EQ(1717236000.0, dialog.timeSpan().first);
    }
    if (previous.isEmpty())
        qunsetenv("TZ");
    else
        qputenv("TZ", previous);
    tzset();
}

// Run as the child of the test below: the local time the dialog offers as now, and the instant it
// clears from.
TEST_F(GridAreaDialogsTest, LocalNowChild)
{
    if (!Tvl::Testing::runsAsFakedClockChild())
        GTEST_SKIP() << "runs only as the child of LocalTimeIsTheZonesTimeNow";
    DiaClearGridLayers dialog(m_grid, m_geoLocators, QString(), Math::OrientedBox2D());
    dialog.modeBox()->setCurrentIndex(dialog.modeBox()->findData(DiaClearGridLayers::ModeNewer));
    dialog.localButton()->click();
    dialog.findChild<QToolButton *>(QStringLiteral("btnRevertStart"))->click();
    const QDateTime shown = dialog.startEdit()->dateTime();
    std::printf("shown=%s|from=%.0f\n",
        qPrintable(shown.toString(QStringLiteral("yyyy-MM-dd_HH:mm"))), dialog.timeSpan().first);
    std::fflush(stdout);
}

// "Clear Grid Cells" in local time offers the zone's time now and clears from the instant that
// local time names, also in the hours after a change of daylight saving time.
TEST_F(GridAreaDialogsTest, LocalTimeIsTheZonesTimeNow)
{
    Tvl::Testing::atEachZoneChange(QStringLiteral("GridAreaDialogsTest.LocalNowChild"),
        QStringLiteral("shown=(\\S+)\\|from=(\\d+)"),
        [](const Tvl::Testing::ZoneInstant &instant, const QRegularExpressionMatch &fields) {
            EXPECT_EQ(fields.captured(1).toStdString(),
                Tvl::Testing::zoneinfoDate(QString::fromLatin1(instant.zone), instant.seconds,
                    QStringLiteral("+%Y-%m-%d_%H:%M"))
                    .toStdString());
            // The clock ran on from the instant while the child started.
            const double from = fields.captured(2).toDouble();
            EXPECT_GE(from, double(instant.seconds));
            EXPECT_LT(from, double(instant.seconds) + 60.0);
        });
}

TEST_F(GridAreaDialogsTest, ClearWithoutTimedLayersHidesTheTimeGroup)
{
    GridHandling plain;
    ASSERT_TRUE(plain.openGridFile(m_dir.filePath(QStringLiteral("plain.grid")), false));
    DiaClearGridLayers dialog(plain, m_geoLocators, QString(), Math::OrientedBox2D());
    EXPECT_TRUE(dialog.timeGroup()->isHidden());
    EXPECT_TRUE(dialog.selectedLayers().isEmpty());
    EXPECT_FALSE(dialog.buttonBox()->button(QDialogButtonBox::Ok)->isEnabled());
}

TEST_F(GridAreaDialogsTest, FillFirstUseWithAChartArea)
{
    DiaFillGridArea dialog(m_grid, m_geoLocators, QStringLiteral("Chart 1"), m_chartBox);
    EXPECT_TRUE(dialog.chartButton()->isChecked());
    EXPECT_TRUE(dialog.isSingleHeight());
    EXPECT_EQ(-10.0, dialog.fillHeight());
    EXPECT_EQ(0, dialog.layerIndex());
    EXPECT_EQ(4, dialog.layerBox()->count());
    EXPECT_EQ(4u, dialog.area().count());
    dialog.heightBox()->setValue(0.0);
    EXPECT_EQ(0.0, dialog.fillHeight());
    dialog.show();
    QCoreApplication::processEvents();
    dialog.grab().save(QDir::temp().filePath(QStringLiteral("DiaFillGridArea.png")));
}

TEST_F(GridAreaDialogsTest, FillHeightsFromVerticesOnlyWithAGeoLocator)
{
    addGeoLocator("Pit", 5);
    {
        DiaFillGridArea dialog(m_grid, m_geoLocators, QString(), m_chartBox);
        dialog.geoLocatorButton()->setChecked(true);
        dialog.fromAreaButton()->setChecked(true);
        EXPECT_EQ(DBL_MAX, dialog.fillHeight());
        EXPECT_EQ(5u, dialog.area().count());
        dialog.reject();
    }
    {
        DiaFillGridArea dialog(m_grid, m_geoLocators, QString(), m_chartBox);
        EXPECT_TRUE(dialog.fromAreaButton()->isChecked());
        dialog.chartButton()->setChecked(true);
        dialog.reject();
    }
    // The chart choice with heights from vertices comes back as a single height.
    QSettings().setValue(QStringLiteral("DiaFillGridArea/SingleHeightUsed"), false);
    DiaFillGridArea dialog(m_grid, m_geoLocators, QString(), Math::OrientedBox2D());
    EXPECT_TRUE(dialog.isSingleHeight());
    // The stored chart choice stays, disabled; the area is the geo-locator's.
    EXPECT_TRUE(dialog.chartButton()->isChecked());
    EXPECT_FALSE(dialog.chartButton()->isEnabled());
    EXPECT_EQ(5u, dialog.area().count());
}
