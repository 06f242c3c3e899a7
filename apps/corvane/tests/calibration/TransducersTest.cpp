#include "ProjectFixture.h"

#include "surveyconfig/systems/MultibeamModels.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemObservations.h"

#include <gtest/gtest.h>

namespace {

using namespace Tvl::SurveyConfig;

Vehicle vessel(const std::vector<std::pair<QString, int>> &systems)
{
    Vehicle vehicle;
    vehicle.setId(1);
    vehicle.setName(QStringLiteral("Ship"));
    vehicle.setType(eVehicleType::Vessel);
    int id = 4;
    for (const auto &[name, model] : systems) {
        SystemMultibeam multibeam(MbeManufacturerGeneric, model);
        multibeam.setName(name);
        multibeam.setId(id);
        for (int h = 0; h < multibeam.getTransducerCount(); ++h) {
            multibeam.getTransducer(h).setId(100 * id + h);
            multibeam.getTransducer(h).setSlotId(h);
        }
        multibeam.renumberObservations();
        vehicle.getSystems().append(multibeam.clone());
        ++id;
    }
    return vehicle;
}

TEST(TransducersTest, TwoHeadsOfOneSystemAreHeadOneAndHeadTwo)
{
    ProjectData project;
    MbeFile &file = CorvaneTest::addFile(project);
    file.setup.vehicles.append(vessel({ { QStringLiteral("Dual"), MbeModelGenericCombinedDual } }));
    EXPECT_TRUE(project.buildTransducers());
    ASSERT_EQ(project.transducerCount(), 2);
    EXPECT_EQ(project.transducers[0]->name, "Head 1");
    EXPECT_EQ(project.transducers[1]->name, "Head 2");
    EXPECT_EQ(project.transducers[0]->secondaryHead, 0);
    EXPECT_EQ(project.transducers[1]->secondaryHead, 1);
    EXPECT_NE(project.transducers[1]->transducerId, project.transducers[0]->transducerId);
    EXPECT_NE(project.workingVehicles.findTransducerSetup(project.transducers[1]->transducerId),
        nullptr);
    EXPECT_NE(project.transducers[0]->observationId, project.transducers[1]->observationId);
    EXPECT_FALSE(project.laserProject);
    // One processing entry per sounding system, and the adjustment knows both heads.
    EXPECT_EQ(project.workingProcessingSettings.size(), 1u);
    EXPECT_EQ(project.adjust().transducers.size(), 2u);
}

TEST(TransducersTest, SeveralSystemsAreNamedAfterTheSystemCutToEightCharacters)
{
    ProjectData project;
    MbeFile &file = CorvaneTest::addFile(project);
    file.setup.vehicles.append(vessel({ { QStringLiteral("PortSonarLong"), MbeModelGenericCombined },
        { QStringLiteral("Stbd"), MbeModelGenericCombinedDual } }));
    project.buildTransducers();
    ASSERT_EQ(project.transducerCount(), 3);
    EXPECT_EQ(project.transducers[0]->name, "PortSona");
    // The number follows only once the project holds more than one head.
    EXPECT_EQ(project.transducers[1]->name, "Stbd");
    EXPECT_EQ(project.transducers[2]->name, "Stbd (2)");
}

TEST(TransducersTest, FilesWithDifferentSetupsAreReported)
{
    ProjectData project;
    CorvaneTest::addFile(project).setup.vehicles.append(
        vessel({ { QStringLiteral("A"), MbeModelGenericCombined } }));
    CorvaneTest::addFile(project).setup.vehicles.append(
        vessel({ { QStringLiteral("B"), MbeModelGenericCombined } }));
    EXPECT_FALSE(project.buildTransducers());
    EXPECT_EQ(project.transducerCount(), 1);
}

} // namespace
