/*
 * Drives the bar check dialog and its setup dialog from small built configurations and checks what
 * they compute, show and store. Pings go in through addPing and position values through
 * receiveMessage; results are read back from the settings, the chart windows and the labels. The
 * fixture clears the stored DiaBarCheck group before each test, so a test that needs stored
 * settings must write them before it builds the dialog.
 */
#include "tools/DiaBarCheck.h"
#include "tools/DiaBarCheckSetup.h"

#include "data/IData.h"
#include "data/ItemId.h"
#include "data/ItemValue.h"
#include "data/results/PingResult.h"
#include "displays/graph/ChartTableWidget.h"
#include "surveyconfig/ItemCreator.h"
#include "surveyconfig/OffsetLocation.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "testing/WidgetScreenshot.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSettings>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace Tools;
using namespace Tvl::SurveyConfig;

namespace {

// Shared by the configuration and the default argument of ping, so a plain ping belongs to the
// system that the dialog selects.
constexpr int mbesId = 4;

// Builds the smallest configuration used here: one vehicle with a reference offset at the origin,
// one multibeam system, and one computation tied to the vehicle through VehicleID. The system is
// cloned into the list because the local mbes ends with this function.
SurveyConfiguration withMultibeam()
{
    SurveyConfiguration config;
    Vehicle vehicle;
    vehicle.setId(1);
    vehicle.setName(QStringLiteral("Ship"));
    vehicle.getOffsets().append(OffsetLocation(1, 11, QStringLiteral("CRP"), { 0, 0, 0 }));
    SystemMultibeam mbes;
    mbes.setId(mbesId);
    mbes.setName(QStringLiteral("MBES"));
    vehicle.getSystems().append(mbes.clone());
    config.vehicles.append(vehicle);
    ComputationSettings computation;
    computation.setId(1);
    computation.VehicleID = 1;
    config.computationSettings.push_back(computation);
    return config;
}

// Turns each height into an unflagged beam and then appends one rejected beam at -100. That
// outlier checks the filter in every test that sends a ping: for heights -4.0 and -4.2 the mean is
// -4.1, but it would be about -36.07 if the rejected beam counted.
Tvl::Data::PingResult ping(double time, std::vector<double> heights, int systemId = mbesId)
{
    Tvl::Data::PingResult p;
    p.systemId = systemId;
    p.time = time;
    for (double h : heights) {
        Tvl::Data::PingBeam beam;
        beam.height = h;
        p.beams.push_back(beam);
    }
    Tvl::Data::PingBeam rejected;
    rejected.height = -100.0;
    rejected.flags = Tvl::Data::PingResult::BeamFlagRejected;
    p.beams.push_back(rejected);
    return p;
}

// A vehicle position carrying one value of one item.
class FakeValue : public Tvl::Data::IData
{
public:
    FakeValue(const Tvl::Data::ItemId &id, double value)
        : m_id(id)
        , m_value(value)
    { }
    qint32 getKind() const override { return 101; }
    void clear() override { }
    bool getItemIds(std::vector<Tvl::Data::ItemId> &ids) const override
    {
        ids.assign(1, m_id);
        return true;
    }
    // Answers whatever id is asked for with the one stored value, so the caller has to pick the
    // item by the id from getItemIds.
    bool getItemValue(const Tvl::Data::ItemId &id, Tvl::Data::ItemValue &value) const override
    {
        Tvl::Data::fillItemValue(id, 0, m_value, value);
        return true;
    }

private:
    Tvl::Data::ItemId m_id;
    double m_value;
};

class DiaBarCheckTest : public testing::Test
{
protected:
    // The names must be set before the first default QSettings is built, since they select the
    // store. Removing the group keeps values saved by an earlier test, or an earlier run, from
    // replacing the defaults.
    DiaBarCheckTest()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("TarvelinTests"));
        QCoreApplication::setApplicationName(QStringLiteral("orvix_tools_tests"));
        QSettings().remove(QStringLiteral("DiaBarCheck"));
    }
    // Saves under the nested group DiaBarCheck/BarCheckSetup, which lies inside the group that the
    // constructor removes. A dialog built before this call would not start from these values.
    void store(const sBarCheckSettings &s)
    {
        QSettings settings;
        settings.beginGroup(QStringLiteral("DiaBarCheck/BarCheckSetup"));
        s.save(settings);
    }
};

} // namespace

TEST_F(DiaBarCheckTest, CopyDataStartsWithDepthAndWaterline)
{
    DiaBarCheck d(withMultibeam());
    // Nothing is stored at this point, so these are the defaults: depth 5 and waterline 1.
    EXPECT_EQ(d.settings().BarDepth, 5.0);
    EXPECT_EQ(d.settings().TideValue, 1.0);
    EXPECT_EQ(d.copyCaption(), QStringLiteral("Bar Depth:\t5.00\tWaterline Height:\t1.00"));
    EXPECT_TRUE(
        d.chart()
            ->statisticsText(d.copyCaption())
            .startsWith(QStringLiteral("Bar Depth:\t5.00\tWaterline Height:\t1.00\n\nName")));
}

TEST_F(DiaBarCheckTest, PingsGiveMeasuredExpectedAndError)
{
    DiaBarCheck d(withMultibeam());
    ASSERT_EQ(d.settings().ESSystemID, mbesId);
    ASSERT_EQ(d.chart()->graphCount(), 3);
    // Another system's ping adds nothing.
    d.addPing(ping(100.0, { -4.0 }, 9));
    EXPECT_EQ(d.chart()->window(0).samples().size(), 0u);
    // Mean of the unrejected beams -4.1; expected 1 - 5 = -4; error 0.1.
    d.addPing(ping(100.0, { -4.0, -4.2 }));
    ASSERT_EQ(d.chart()->window(0).samples().size(), 1u);
    EXPECT_NEAR(d.chart()->window(0).samples()[0].value, -4.1, 1e-12);
    EXPECT_NEAR(d.chart()->window(1).samples()[0].value, -4.0, 1e-12);
    // The error is expected minus measured: -4.0 - (-4.1) = 0.1. Swapping the operands would
    // change the sign.
    EXPECT_NEAR(d.chart()->window(2).samples()[0].value, 0.1, 1e-12);
    // Changing the bar depth empties the chart.
    d.barDepthBox()->setValue(6.0);
    EXPECT_EQ(d.settings().BarDepth, 6.0);
    EXPECT_EQ(d.chart()->window(0).samples().size(), 0u);
    // With depth 6 the expected height is 1 - 6 = -5, so these two pings give errors of -0.1 and
    // 0.1 and the screenshot has a line on both sides of zero.
    d.addPing(ping(101.0, { -4.9 }));
    d.addPing(ping(102.0, { -5.1 }));
    d.resize(700, 450);
    Tvl::Testing::screenshot(d, QStringLiteral("bar-check"));
}

TEST_F(DiaBarCheckTest, StoredDepthBeyondTheFieldIsClamped)
{
    sBarCheckSettings s;
    s.BarDepth = 1500.0;
    s.TideValue = 2.5;
    store(s);
    DiaBarCheck d(withMultibeam());
    EXPECT_EQ(d.barDepthBox()->value(), 999.0);
    // The setting has to follow the clamped field; otherwise the dialog would show 999 and compute
    // with 1500.
    EXPECT_EQ(d.settings().BarDepth, 999.0);
    EXPECT_EQ(d.waterlineLabel()->text(), QStringLiteral("2.50"));
}

TEST_F(DiaBarCheckTest, HeightWithoutWaterlineItemIsTheSurface)
{
    const SurveyConfiguration config = withMultibeam();
    ItemCreator creator(config);
    const auto results = creator.createResultItems(true, true, true, true);
    // The id is looked up among the items created for this same configuration, so the stored key
    // matches an item the dialog can find.
    const auto height = std::find_if(results.begin(), results.end(),
        [](const Tvl::Data::ItemId &id) { return id.itemType == 702; });
    ASSERT_NE(height, results.end());
    sBarCheckSettings s;
    s.RefSource = sBarCheckSettings::VehicleHeight;
    s.RefSourceID = height->typedKey().toStdString();
    store(s);
    DiaBarCheck d(config);
    // No waterline item is configured, so the received height is taken unchanged as the waterline:
    // 3.75 in, 3.75 in TideValue and on the label.
    d.receiveMessage(Tvl::OrvixShared::OrvixMessage(0, new FakeValue(*height, 3.75)));
    EXPECT_EQ(d.settings().TideValue, 3.75);
    EXPECT_EQ(d.waterlineLabel()->text(), QStringLiteral("3.75"));
    // Closing stores the live value.
    d.close();
    // A second dialog starts from the same store; the default of 1 here would mean that closing
    // had not saved.
    DiaBarCheck again(config);
    EXPECT_EQ(again.settings().TideValue, 3.75);
}

TEST_F(DiaBarCheckTest, SetupWithoutSoundingSystems)
{
    const SurveyConfiguration empty;
    sBarCheckSettings s;
    s.RefSourceID = "T7O30001";
    DiaBarCheckSetup dialog(s, empty);
    // The placeholder is a real entry, so the count is 1 and not 0; the result must still report
    // -1 as the system.
    ASSERT_EQ(dialog.systemBox()->count(), 1);
    EXPECT_EQ(dialog.systemBox()->currentText(), QStringLiteral("<No Systems>"));
    EXPECT_FALSE(dialog.systemBox()->isEnabled());
    const sBarCheckSettings result = dialog.settings();
    EXPECT_EQ(result.ESSystemID, -1);
    // The unknown source falls back to the hand-entered value.
    EXPECT_EQ(result.RefSource, 0);
    EXPECT_TRUE(result.RefSourceID.empty());
    EXPECT_TRUE(dialog.waterlineBox()->isEnabled());

    DiaBarCheckSetup withSystem(s, withMultibeam());
    EXPECT_EQ(withSystem.systemBox()->currentText(), QStringLiteral("MBES"));
    EXPECT_EQ(withSystem.settings().ESSystemID, mbesId);
    withSystem.barDepthBox()->setValue(1500.0);
    // The setup field takes 1500 unchanged, while the field in the main dialog limits the same
    // setting to 999.
    EXPECT_EQ(withSystem.settings().BarDepth, 1500.0);
    // A height entry disables the value but keeps it.
    const int heightEntry = withSystem.sourceBox()->count() - 1;
    withSystem.sourceBox()->setCurrentIndex(heightEntry);
    EXPECT_EQ(withSystem.settings().RefSource, 2);
    EXPECT_FALSE(withSystem.waterlineBox()->isEnabled());
}
