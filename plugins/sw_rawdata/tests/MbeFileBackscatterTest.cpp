/*
 * Checks how MbeFile brings backscatter that arrives in separate records to the beams of its
 * pings. The tests fill rawItems and backscatterCount by hand instead of reading a raw file.
 * collectBackscatter() then moves what is wanted into the backscatter store, applyBackscatter()
 * looks up each ping there and sets intensities, and releaseData() empties the store.
 */
#include "processing/MbeFile.h"

#include "data/raw/RawDataMbeBs.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemMultibeam.h"

#include <gtest/gtest.h>

#include <memory>

using Tvl::MbeCalc::PingRecord;
using Tvl::MbeProc::MbeFile;
using namespace Tvl::SurveyConfig;

namespace {

// One vessel whose multibeam delivers its backscatter apart (source type 2).
SurveyConfiguration separateBackscatterSurvey()
{
    SurveyConfiguration config;
    config.vehicles.append(Creator().createVehicleSetup(QStringLiteral("Ship")));
    auto &multibeam
        = dynamic_cast<SystemMultibeam &>(*config.getSystems(SystemKindMultibeam).front());
    BackscatterSource source = multibeam.getBackscatterSource();
    source.type = 2;
    // source is a copy, so the new type takes effect only when it is set back.
    multibeam.setBackscatterSource(source);
    return config;
}

const SystemMultibeam &multibeamOf(const SurveyConfiguration &config)
{
    // The cast serves only to call getSystems(); the system goes out as const again.
    return dynamic_cast<const SystemMultibeam &>(
        *const_cast<SurveyConfiguration &>(config).getSystems(SystemKindMultibeam).front());
}

Tvl::Data::IData_Ptr record(int systemId, int pingNumber, float level)
{
    auto item = std::make_shared<Tvl::Data::RawDataMbeBs>(systemId, 0);
    item->setPingNumber(pingNumber);
    item->setDecodedTime(1000.0 + pingNumber);
    item->setBeamCount(2);
    // The second sample is 2 higher, so a mean or a maximum over both would not give the level the
    // tests expect.
    item->beams()[0].samples = { level, level + 2.0f };
    item->beams()[1].samples = { level };
    return item;
}

PingRecord ping(int observationId, int pingNumber)
{
    PingRecord p;
    p.observationId = observationId;
    p.pingNumber = static_cast<std::uint32_t>(pingNumber);
    p.resizeBeams(2);
    // 7 occurs in no record, so a beam still at 7 was left alone.
    for (auto &beam : p.beams)
        beam.intensity = 7.0f;
    return p;
}

} // namespace

TEST(MbeFileBackscatterTest, EveryRecordOfTheFileWaitsForItsPing)
{
    MbeFile file(separateBackscatterSurvey(), QStringLiteral("/x/line1.tvlraw"), 0);
    const SystemMultibeam &multibeam = multibeamOf(file.configuration);
    const int observation = multibeam.getObservations().first().getId();
    // More records than an online ring holds: the first must still be found at the end.
    constexpr int records = 150;
    // Record n has level -n, so an intensity tells which record it came from.
    for (int n = 1; n <= records; ++n)
        file.rawItems.push_back(record(multibeam.getId(), n, -float(n)));
    file.backscatterCount = records;
    file.collectBackscatter();
    EXPECT_EQ(file.backscatter.entryCount(), size_t(records));

    // The oldest and the newest record are asked for, then number 151, which has none, and last a
    // known ping number under a foreign observation id.
    file.pings = { ping(observation, 1), ping(observation, records + 1), ping(observation, 150),
        ping(observation + 1000, 1) };
    const auto missing = file.applyBackscatter();
    // Only ping 151 is reported; the one with the foreign observation is passed over without
    // counting as missing.
    ASSERT_EQ(missing.size(), 1u);
    // The result points into file.pings, so it holds only while that vector is not resized.
    EXPECT_EQ(missing.front(), &file.pings[1]);
    // The footprint window of a vertical beam whose detection is sample 0, the first one:
    // that sample alone.
    EXPECT_FLOAT_EQ(file.pings[0].beams[0].intensity, -1.0f);
    EXPECT_FLOAT_EQ(file.pings[0].beams[1].intensity, -1.0f);
    EXPECT_FLOAT_EQ(file.pings[2].beams[0].intensity, -150.0f);
    EXPECT_FLOAT_EQ(file.pings[2].beams[1].intensity, -150.0f);
    // Not found, and of an observation no system keeps backscatter for: as they were.
    EXPECT_FLOAT_EQ(file.pings[1].beams[0].intensity, 7.0f);
    EXPECT_FLOAT_EQ(file.pings[3].beams[0].intensity, 7.0f);

    file.releaseData();
    EXPECT_EQ(file.backscatter.entryCount(), 0u);
}

TEST(MbeFileBackscatterTest, NoSeparateBackscatterKeepsNoRecord)
{
    SurveyConfiguration config;
    // The backscatter source stays as the setup made it, without type 2.
    config.vehicles.append(Creator().createVehicleSetup(QStringLiteral("Ship")));
    MbeFile file(config, QStringLiteral("/x/line1.tvlraw"), 0);
    const int systemId = multibeamOf(file.configuration).getId();
    file.rawItems.push_back(record(systemId, 1, -3.0f));
    file.backscatterCount = 1;
    file.collectBackscatter();
    // The record was offered with a matching system id, so its absence is due to the source type.
    EXPECT_EQ(file.backscatter.entryCount(), 0u);
    EXPECT_TRUE(file.backscatter.empty());
}
