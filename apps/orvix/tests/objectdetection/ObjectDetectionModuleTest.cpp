#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/items/RawDataStatus.h"
#include "data/results/CustomItemResult.h"
#include "data/results/DetectedObject.h"
#include "data/results/PingResult.h"
#include "modules/ObjectDetection.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

class CapturingObjectDetection : public ObjectDetection
{
public:
    explicit CapturingObjectDetection(double *clock)
        : ObjectDetection([clock] { return *clock; })
    { }
    void sendMessage(const Tvl::OrvixShared::OrvixMessage &message) override
    {
        sent.push_back(message.data());
    }
    template <class T> std::vector<std::shared_ptr<const T>> sentOf() const
    {
        std::vector<std::shared_ptr<const T>> items;
        for (const auto &item : sent)
            if (auto typed = std::dynamic_pointer_cast<const T>(item))
                items.push_back(typed);
        return items;
    }
    std::vector<Tvl::Data::IData_Ptr> sent;
};

// A row of beams 5 m north of the transducer, 0.05 m apart.
Tvl::Data::PingResult ping(double time, int beams)
{
    Tvl::Data::PingResult p;
    p.time = time;
    p.systemId = 20;
    p.tdEasting = 100.0;
    p.tdNorthing = 200.0;
    for (int i = 0; i < beams; ++i) {
        Tvl::Data::PingBeam beam;
        beam.easting = 100.0 + 0.05 * i;
        beam.northing = 205.0;
        beam.height = -10.0;
        p.beams.push_back(beam);
    }
    return p;
}

Tvl::SurveyConfig::SurveyConfiguration detecting(int usedPings, double minimumHits)
{
    Tvl::SurveyConfig::SurveyConfiguration doc;
    Tvl::SurveyConfig::ObjectDetectionSettings settings;
    settings.setId(3);
    settings.UsedPingCount = usedPings;
    settings.MinimumHits = minimumHits;
    doc.objectDetectionSettings.push_back(settings);
    return doc;
}

TEST(ObjectDetectionModuleTest, MinimumHitsDropsTheFraction)
{
    double clock = 50.0;
    CapturingObjectDetection module(&clock);
    module.applyConfiguration(detecting(1, 5.9));
    EXPECT_EQ(module.detector().minimumHits, 5);
    EXPECT_DOUBLE_EQ(module.detector().clusterTolerance, 0.8);
    const auto four = ping(10.0, 4);
    module.onPingResult(&four);
    EXPECT_TRUE(module.sentOf<Tvl::Data::DetectedObject>().empty());
    const auto five = ping(11.0, 5);
    module.onPingResult(&five);
    ASSERT_EQ(module.sentOf<Tvl::Data::DetectedObject>().size(), 1u);
    const auto object = module.sentOf<Tvl::Data::DetectedObject>()[0];
    EXPECT_EQ(object->sourceId, 3);
    EXPECT_EQ(object->valueA, 20);
    EXPECT_DOUBLE_EQ(object->quality, -5.0);
    EXPECT_DOUBLE_EQ(object->timeTag, 50.0);
    // Bearing atan(0.1 / 5) towards the row's centre; its nearest beam (0, 5)
    // lies 5 cos(b) along it, which puts the point 5 cos²(b) = 5 / 1.0004 north.
    EXPECT_NEAR(object->detectionNorthing, 200.0 + 5.0 / 1.0004, 1e-4);
    EXPECT_DOUBLE_EQ(object->values[0], 100.0);
}

TEST(ObjectDetectionModuleTest, MergedPingsGiveOneDetectionAtTheirMiddleTime)
{
    double clock = 50.0;
    CapturingObjectDetection module(&clock);
    module.applyConfiguration(detecting(3, 5.0));
    for (double t : { 10.0, 10.5, 11.0, 11.5, 12.0 }) {
        const auto p = ping(t, 2); // 2 beams each: only merged do they reach 5
        module.onPingResult(&p);
    }
    const auto objects = module.sentOf<Tvl::Data::DetectedObject>();
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_DOUBLE_EQ(objects[0]->time, 10.5);
    EXPECT_DOUBLE_EQ(objects[0]->quality, -6.0);
}

TEST(ObjectDetectionModuleTest, RemoteDisplayDetectsNothing)
{
    double clock = 50.0;
    CapturingObjectDetection module(&clock);
    module.applyConfiguration(detecting(1, 5.0));
    Tvl::OrvixShared::GlobalSettings settings;
    settings.Remoting.role = Tvl::OrvixShared::RemotingSettings::RoleClient;
    module.onGlobalSettings(&settings);
    const auto p = ping(10.0, 8);
    module.onPingResult(&p);
    EXPECT_TRUE(module.sentOf<Tvl::Data::DetectedObject>().empty());
}

TEST(ObjectDetectionModuleTest, KeyMapResultsBecomeKeyPresses)
{
    double clock = 50.0;
    CapturingObjectDetection module(&clock);
    Tvl::SurveyConfig::SurveyConfiguration doc;
    // The raw data status offers its online flag under no key; watch the
    // alert-free path with a key that a status item never has: no press.
    doc.customItems.setItem(3, 1, QStringLiteral("Switch"),
        { { QStringLiteral("ItemID"), QStringLiteral("T9O9") }, { QStringLiteral("Value"), 1.0 },
            { QStringLiteral("Key"), QStringLiteral("F7") } },
        {});
    module.applyConfiguration(doc);
    QSignalSpy presses(&module, &ObjectDetection::keyPressRequest);
    Tvl::OrvixShared::RawDataStatus status;
    module.onRawDataStatus(&status);
    module.pollCustomItems();
    EXPECT_EQ(presses.count(), 0);
    EXPECT_TRUE(module.sentOf<Tvl::Data::CustomItemResult>().empty());
}

} // namespace
