/*
 * Checks the positioning page, which lets the user choose between geographic and grid coordinates
 * and set latency and location. The coordinate choice is not a field of its own: it is read from
 * the unit codes of observations 13 and 14 and written back to them. Tests change the system, load
 * a page and compare a stored copy.
 */
#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/widgets/widgetPositioning.h"
#include "widgets/forms/QDoubleSpinBoxEx.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;
using namespace Tvl::SurveyConfigWidgets;

namespace {

// Unit codes as the observations carry them. Degrees stand for geographic coordinates, while
// metres and also 0 are shown as grid coordinates.
constexpr int kDegrees = 300;
constexpr int kMeters = 100;

class PositioningPage : public ::testing::Test
{
protected:
    PositioningPage() : config(Creator().createConfiguration(QStringLiteral("Boat")))
    {
        auto gnss = std::make_shared<SystemPositioning>();
        gnss->setId(31);
        gnss->setName(QStringLiteral("GNSS"));
        gnss->setState(1);
        gnss->setLatency(0.05);
        config.vehicles[0].getSystems().append(gnss);
        // The plain pointer stays valid because the vehicle's system list shares ownership after
        // the local pointer is gone.
        system = gnss.get();
    }
    void load(int flags = 0xD8)
    {
        page = std::make_unique<widgetPositioning>(&config, flags, nullptr);
        page->setItem(system);
    }
    // Starts from a copy of the system, so the loaded system remains unchanged for the comparison.
    SystemPositioning stored()
    {
        SystemPositioning copy = *system;
        page->storeItem(&copy);
        return copy;
    }
    template <typename T>
    T *child(const char *name)
    {
        T *found = page->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Does nothing if the system has no observation of that type.
    void setUnit(int obsType, int unit)
    {
        if (ObservationDef *observation = system->findObservation(obsType))
            observation->setUnitCode(unit);
    }

    SurveyConfiguration config;
    SystemPositioning *system = nullptr;
    std::unique_ptr<widgetPositioning> page;
};

TEST_F(PositioningPage, NewSystemIsGeographicWithoutStatistics)
{
    load();
    EXPECT_EQ(page->pageTitle(), "GNSS");
    EXPECT_EQ(page->getSystemKind(), 1);
    EXPECT_TRUE(child<QRadioButton>("rbLatLonPos")->isChecked());
    EXPECT_EQ(child<QLabel>("lbError")->text(),
        "Note: Supports Error Statistics:NO, Differential Age:NO");
    // 0.05 s shows as 50.0 ms and comes back as 0.05 s.
    EXPECT_EQ(child<QDoubleSpinBox>("spLatency")->text(), "50.0");
    EXPECT_TRUE(stored().equals(*system));
}

TEST_F(PositioningPage, UntouchedValuesComeBackExactly)
{
    system->setLatency(0.012345);
    system->setOffsetId(99);
    // Grid coordinates in metres.
    setUnit(13, kMeters);
    setUnit(14, kMeters);
    load();
    EXPECT_TRUE(child<QRadioButton>("rbGridPos")->isChecked());
    EXPECT_TRUE(stored().equals(*system));
    // Beyond the box's range, shown clamped.
    system->setLatency(20.0);
    // 20 s would be 20000 ms, but the box ends at 10000. It shows the limit while the stored
    // latency remains 20 s.
    load();
    EXPECT_EQ(child<QDoubleSpinBox>("spLatency")->QDoubleSpinBox::value(), 10000.0);
    const SystemPositioning result = stored();
    EXPECT_TRUE(result.equals(*system));
    EXPECT_EQ(result.getOffsetId(), 99);
}

TEST_F(PositioningPage, ChosenCoordinatesLatencyAndLocation)
{
    setUnit(13, 0);
    setUnit(14, 0);
    load();
    EXPECT_TRUE(child<QRadioButton>("rbGridPos")->isChecked());
    // The click goes near the left edge because a radio button reacts only on its indicator and
    // text. The middle of a stretched button may be empty.
    QTest::mouseClick(child<QRadioButton>("rbLatLonPos"), Qt::LeftButton, {}, QPoint(5, 5));
    auto *latency = child<Tvl::Widgets::QDoubleSpinBoxEx>("spLatency");
    latency->setFocus();
    // Selecting the old text makes the typed digits replace it instead of being inserted into it.
    latency->selectAll();
    QTest::keyClicks(latency, QStringLiteral("120.5"));
    auto *location = child<QComboBox>("cmbLocation");
    location->setFocus();
    // The key moves on by one entry. The test does not fix which location that is and compares
    // with the box's current data.
    QTest::keyClick(location, Qt::Key_Down);
    const SystemPositioning result = stored();
    EXPECT_EQ(result.findObservation(13)->getUnitCode(), kDegrees);
    EXPECT_EQ(result.findObservation(14)->getUnitCode(), kDegrees);
    EXPECT_DOUBLE_EQ(result.getLatency(), 0.1205);
    EXPECT_EQ(result.getOffsetId(), location->currentData().toInt());
    // The location applies to the whole system, so each observation has to receive it too.
    for (const ObservationDef &observation : result.getObservations())
        EXPECT_EQ(observation.getOffsetId(), location->currentData().toInt());
}

TEST_F(PositioningPage, RestrictedEditorLocksStateAndCoordinates)
{
    system->setState(0);
    // The state box is hidden in this mode, so the inactive state set above has to pass through
    // untouched.
    load(0xD8 | EditorRestricted);
    EXPECT_FALSE(child<QRadioButton>("rbGridPos")->isEnabled());
    EXPECT_TRUE(child<QComboBox>("cmbActive")->isHidden());
    EXPECT_EQ(stored().getState(), 0);
}

} // namespace
