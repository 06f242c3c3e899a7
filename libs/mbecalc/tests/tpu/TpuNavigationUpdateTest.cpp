#include "mbecalc/tpu/TpuNavigationUpdate.h"

#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataSbe.h"
#include "mbecalc/nav/INavManagerAccess.h"
#include "mbecalc/tpu/SystemTpuTable.h"

#include <gtest/gtest.h>

#include <cmath>

using Tvl::Data::RawDataMbe;
using Tvl::MbeCalc::INavManagerAccess;
using Tvl::MbeCalc::NavManager;
using Tvl::MbeCalc::SystemTpuParameters;
using Tvl::MbeCalc::SystemTpuTable;
using Tvl::MbeCalc::TpuNavigationUpdate;

namespace {

const double deg = M_PI / 180.0;
const int systemId = 12;

class NoNavigation : public INavManagerAccess
{
public:
    NavManager *getNavManager(int) override { return nullptr; }
};

SystemTpuTable tableWith(bool systemSensorErrors)
{
    SystemTpuParameters p;
    p.systemSensorErrors = systemSensorErrors;
    p.beamWidthAcross = 0.5 * deg;
    p.beamWidthAlong = 1.0 * deg;
    p.pulseWidth = 0.001;
    SystemTpuTable table;
    table.setEntry(systemId, p);
    return table;
}

RawDataMbe pingOf(int32_t system, double txWidth, double rxWidth, double pulseWidth)
{
    RawDataMbe ping(system, 0);
    ping.setTxBeamWidth(txWidth);
    ping.setRxBeamWidth(rxWidth);
    ping.setPulseWidth(pulseWidth);
    return ping;
}

TEST(TpuNavigationUpdateTest, MultibeamItemBringsItsBeamWidthsAndPulseWidth)
{
    NoNavigation navigation;
    TpuNavigationUpdate update(navigation, 3);
    SystemTpuTable table = tableWith(true);

    ASSERT_TRUE(update.updateFromRawItem(table, pingOf(systemId, 2.0, 0.0, 0.0003)));
    const SystemTpuParameters &p = *table.find(systemId);
    // Either width given sets both, in radians.
    EXPECT_DOUBLE_EQ(p.beamWidthAcross, 2.0 * deg);
    EXPECT_DOUBLE_EQ(p.beamWidthAlong, 0.0);
    EXPECT_DOUBLE_EQ(p.pulseWidth, 0.0003);

    // Zero values change nothing.
    ASSERT_TRUE(update.updateFromRawItem(table, pingOf(systemId, 0.0, 0.0, 0.0)));
    EXPECT_DOUBLE_EQ(table.find(systemId)->beamWidthAcross, 2.0 * deg);
    EXPECT_DOUBLE_EQ(table.find(systemId)->pulseWidth, 0.0003);
}

TEST(TpuNavigationUpdateTest, RefusedWithoutEntryOrWithoutSensorErrors)
{
    NoNavigation navigation;
    TpuNavigationUpdate update(navigation, 3);

    SystemTpuTable empty;
    EXPECT_FALSE(update.updateFromRawItem(empty, pingOf(systemId, 2.0, 3.0, 0.0003)));

    SystemTpuTable table = tableWith(true);
    EXPECT_FALSE(update.updateFromRawItem(table, pingOf(systemId + 1, 2.0, 3.0, 0.0003)));

    SystemTpuTable fixed = tableWith(false);
    EXPECT_FALSE(update.updateFromRawItem(fixed, pingOf(systemId, 2.0, 3.0, 0.0003)));
    EXPECT_DOUBLE_EQ(fixed.find(systemId)->beamWidthAcross, 0.5 * deg);
    EXPECT_DOUBLE_EQ(fixed.find(systemId)->pulseWidth, 0.001);
}

TEST(TpuNavigationUpdateTest, OtherKindsChangeNothing)
{
    NoNavigation navigation;
    TpuNavigationUpdate update(navigation, 3);
    SystemTpuTable table = tableWith(true);
    Tvl::Data::RawDataSbe sounding;
    sounding.getSource() = { systemId, 0 };
    EXPECT_TRUE(update.updateFromRawItem(table, sounding));
    EXPECT_DOUBLE_EQ(table.find(systemId)->beamWidthAcross, 0.5 * deg);
    EXPECT_DOUBLE_EQ(table.find(systemId)->beamWidthAlong, 1.0 * deg);
    EXPECT_DOUBLE_EQ(table.find(systemId)->pulseWidth, 0.001);
}

} // namespace
