#include "decode/qinsy/QINSyXMLReader.h"

#include "data/ObservationTypes.h"
#include "surveyconfig/OffsetLocation.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/TransducerSetup.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemPositioning.h"
#include "surveyconfig/systems/SystemSbe.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tvl::Decode::QINSyXMLReader;
using namespace Tvl::SurveyConfig;

namespace {

const char *objects = R"(
  <Objects>
    <Object Obj_Id="1">
      <Name>Survey Vessel</Name>
      <Height_above_draft_reference>1.0</Height_above_draft_reference>
      <Node Nde_Id="10"><Name>CoG</Name><Obj_Id>1</Obj_Id><X>0</X><Y>0</Y><Z>0</Z></Node>
      <Node Nde_Id="11"><Name>Antenna</Name><Obj_Id>1</Obj_Id><X>1.5</X><Y>10</Y><Z>2</Z></Node>
      <Node Nde_Id="12"><Name>Mbe Tx</Name><Obj_Id>1</Obj_Id><X>0</X><Y>1</Y><Z>-3</Z></Node>
      <Node Nde_Id="13"><Name>Mbe Rx</Name><Obj_Id>1</Obj_Id><X>0</X><Y>1.2</Y><Z>-3</Z></Node>
    </Object>
    <Object><Name>No id</Name><Node Nde_Id="20"><Name>Lost</Name></Node></Object>
    <Object Obj_Id="0"><Name>Zero</Name></Object>
  </Objects>)";

QString multibeam(int id, int firstNode, double firstRoll, int secondNode, double secondRoll)
{
    return QStringLiteral(R"(
    <System Sys_Id="%1">
      <Sys_Type>Multibeam Echosounder</Sys_Type>
      <Description>MBES %1</Description>
      <Parameters>
        <Transducer><Nde_Id>%2</Nde_Id><MountingAnglePitch>0.5</MountingAnglePitch>
          <MountingAngleRoll>%3</MountingAngleRoll><MountingAngleHeading>1</MountingAngleHeading></Transducer>
        <Transducer><Nde_Id>%4</Nde_Id><MountingAnglePitch>0.5</MountingAnglePitch>
          <MountingAngleRoll>%5</MountingAngleRoll><MountingAngleHeading>1</MountingAngleHeading></Transducer>
      </Parameters>
    </System>)")
        .arg(id)
        .arg(firstNode)
        .arg(firstRoll)
        .arg(secondNode)
        .arg(secondRoll);
}

const char *systems = R"(
  <Systems>
    <System Sys_Id="1">
      <Description>ignored before the type</Description>
      <Sys_Type>Position Navigation System</Sys_Type>
      <Description>GNSS</Description>
      <Parameters><ConnectedObservation Obs_Id="100"/></Parameters>
    </System>
    <System Sys_Id="2">
      <Sys_Type>Pitch Roll Heave Sensor</Sys_Type>
      <Description>MRU</Description>
      <Parameters>
        <Nde_Id>10</Nde_Id>
        <RotationPitch Sign="PositiveBowDown"/>
        <RotationRoll Sign="PositiveToPort"/>
        <Unit>Radians</Unit>
        <CmOPitch>0.25</CmOPitch><CmORoll>-0.5</CmORoll><CmOHeave>0.1</CmOHeave>
        <ConnectedObservation Obs_Id="101"/>
      </Parameters>
    </System>
    <System Sys_Id="3">
      <Sys_Type>Gyro Compass</Sys_Type>
      <Description>Gyro</Description>
      <Parameters><ConnectedObservation Obs_Id="102"/></Parameters>
    </System>
    <System Sys_Id="4">
      <Sys_Type>Singlebeam Echosounder</Sys_Type>
      <Description>SBES</Description>
      <Parameters><Name>Echo 200</Name><Nde_Id>12</Nde_Id><RollStabilized>No</RollStabilized>
        <Propagation_velocity_used>1500</Propagation_velocity_used></Parameters>
    </System>
    <System Sys_Id="5"><Sys_Type>Output System</Sys_Type><Description>Out</Description></System>
    <System Sys_Id="6">
      <Sys_Type>Position Navigation System</Sys_Type><Description>Nowhere</Description>
    </System>
    <System Sys_Id="7">
      <Sys_Type>Position Navigation System</Sys_Type><Description>Orphan</Description>
      <Parameters><ConnectedObservation Obs_Id="103"/></Parameters>
    </System>
    %MULTIBEAMS%
  </Systems>)";

const char *observations = R"(
  <Observations>
    <Observation Obs_Id="100" Sys_Id="1"><ObsAt Nde_Id="11"/></Observation>
    <Observation Obs_Id="101" Sys_Id="2"><ObsAt Nde_Id="11"/><ObsUnit>Degrees</ObsUnit></Observation>
    <Observation Obs_Id="102" Sys_Id="3"><ObsAt Nde_Id="11"/><ObsUnit>Radians</ObsUnit>
      <ObsFixedCmO>1.5</ObsFixedCmO><ObsVariableCmO>0.25</ObsVariableCmO></Observation>
    <Observation Obs_Id="103" Sys_Id="7"><ObsAt Nde_Id="99"/></Observation>
  </Observations>)";

class QINSyXMLReaderTest : public ::testing::Test
{
protected:
    QString write(const QString &body, bool withSetup = true)
    {
        const QString path = dir.filePath(QStringLiteral("setup.xml"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QString text = QStringLiteral("<?xml version=\"1.0\"?>\n");
        text += withSetup ? QStringLiteral("<Setup>") + body + QStringLiteral("</Setup>")
                          : QStringLiteral("<Export>") + body + QStringLiteral("</Export>");
        file.write(text.toUtf8());
        return path;
    }

    static QString fullBody()
    {
        QString body = QString::fromLatin1(systems);
        body.replace(QStringLiteral("%MULTIBEAMS%"),
            multibeam(8, 12, 0.0, 12, 0.0) + multibeam(9, 12, 0.0, 13, 0.0)
                + multibeam(10, 12, 0.0, 13, 2.0));
        return QString::fromLatin1(objects) + body + QString::fromLatin1(observations);
    }

    template <typename T> const T *system(const Vehicle &vehicle, const QString &name)
    {
        for (const auto &s : vehicle.getSystems())
            if (s->getName() == name)
                return dynamic_cast<const T *>(s.get());
        return nullptr;
    }

    QTemporaryDir dir;
};

TEST_F(QINSyXMLReaderTest, ObjectsAndNodes)
{
    QINSyXMLReader reader;
    ASSERT_TRUE(reader.read(write(fullBody())));
    ASSERT_EQ(reader.vehicles().size(), 1);
    const Vehicle &vehicle = reader.vehicles().first();
    EXPECT_EQ(vehicle.getId(), 1);
    EXPECT_EQ(vehicle.getName(), QStringLiteral("Survey Vessel"));
    EXPECT_EQ(vehicle.getSourceKey(), QStringLiteral("setup.xml"));
    const OffsetLocation *antenna = findOffsetLocation(vehicle.getOffsets(), 11);
    ASSERT_NE(antenna, nullptr);
    EXPECT_EQ(antenna->getName(), QStringLiteral("Antenna"));
    EXPECT_DOUBLE_EQ(antenna->getForward(), 10.0);
    EXPECT_DOUBLE_EQ(antenna->getStarboard(), 1.5);
    EXPECT_DOUBLE_EQ(antenna->getDown(), -2.0);
}

TEST_F(QINSyXMLReaderTest, SystemsTakeTheirNodesAndSettings)
{
    QINSyXMLReader reader;
    ASSERT_TRUE(reader.read(write(fullBody())));
    const Vehicle &vehicle = reader.vehicles().first();

    const auto *gnss = system<SystemPositioning>(vehicle, QStringLiteral("GNSS"));
    ASSERT_NE(gnss, nullptr);
    EXPECT_EQ(gnss->getOffsetId(), 11);
    EXPECT_EQ(gnss->getId(), 1);

    const auto *mru = system<SystemMotion>(vehicle, QStringLiteral("MRU"));
    ASSERT_NE(mru, nullptr);
    EXPECT_EQ(mru->getOffsetId(), 10); // its observation is ignored
    EXPECT_FALSE(mru->isHeadingEnabled());
    EXPECT_TRUE(mru->isPitchEnabled());
    for (const ObservationDef &o : mru->getObservations()) {
        if (o.getObsType() == ObsPitch) {
            EXPECT_DOUBLE_EQ(o.getScaleFactor(), -1.0);
            EXPECT_EQ(o.getUnitCode(), 301);
        } else if (o.getObsType() == ObsRoll) {
            EXPECT_DOUBLE_EQ(o.getScaleFactor(), -1.0);
        } else if (o.getObsType() == ObsHeave) {
            EXPECT_DOUBLE_EQ(o.getScaleFactor(), 1.0);
        }
    }
    EXPECT_DOUBLE_EQ(mru->getPitchCMinusO(), 0.25);
    EXPECT_DOUBLE_EQ(mru->getRollCMinusO(), -0.5);
    EXPECT_DOUBLE_EQ(mru->getHeaveCMinusO(), 0.1);

    const auto *gyro = system<SystemMotion>(vehicle, QStringLiteral("Gyro"));
    ASSERT_NE(gyro, nullptr);
    EXPECT_EQ(gyro->getOffsetId(), 11);
    EXPECT_DOUBLE_EQ(gyro->getHeadingCMinusO(), 1.75);
    for (const ObservationDef &o : gyro->getObservations()) {
        if (o.getObsType() == ObsHeading) {
            EXPECT_EQ(o.getUnitCode(), 301);
        }
    }

    const auto *sbes = system<SystemSbe>(vehicle, QStringLiteral("Echo 200"));
    ASSERT_NE(sbes, nullptr);
    EXPECT_EQ(sbes->getOffsetId(), 12);
    EXPECT_EQ(sbes->getCalculationMode(), SystemSbe::CalculationFullMotion);

    // No kind, no node, or a node of no object: not imported.
    EXPECT_EQ(system<SystemBase>(vehicle, QStringLiteral("Out")), nullptr);
    EXPECT_EQ(system<SystemBase>(vehicle, QStringLiteral("Nowhere")), nullptr);
    EXPECT_EQ(system<SystemBase>(vehicle, QStringLiteral("Orphan")), nullptr);
}

TEST_F(QINSyXMLReaderTest, TransducersChooseTheModel)
{
    QINSyXMLReader reader;
    ASSERT_TRUE(reader.read(write(fullBody())));
    const Vehicle &vehicle = reader.vehicles().first();
    struct Case
    {
        const char *name;
        int32_t model;
        int32_t rxNode;
        double rxRoll;
    };
    const Case cases[] = {
        { "MBES 8", 1001, 12, 0.0 },
        { "MBES 9", 1006, 13, 0.0 },
        { "MBES 10", 1004, 13, 2.0 },
    };
    for (const Case &c : cases) {
        const auto *mbes = system<SystemMultibeam>(vehicle, QString::fromLatin1(c.name));
        ASSERT_NE(mbes, nullptr) << c.name;
        EXPECT_EQ(mbes->getManufacturer(), 1000);
        EXPECT_EQ(mbes->getModel(), c.model) << c.name;
        const TransducerSetup &head = mbes->getTransducer(0);
        EXPECT_EQ(head.getTxOffsetId(), 12);
        EXPECT_EQ(head.getRxOffsetId(), c.rxNode);
        EXPECT_DOUBLE_EQ(head.getTxMounting().pitch, 0.5);
        EXPECT_DOUBLE_EQ(head.getRxMounting().roll, c.rxRoll);
    }
}

TEST_F(QINSyXMLReaderTest, ConfigurationWithComputationSettings)
{
    QINSyXMLReader reader;
    ASSERT_TRUE(reader.read(write(fullBody())));
    const QVariant variant = reader.toSurveyConfiguration();
    ASSERT_TRUE(variant.canConvert<SurveyConfiguration_Ptr>());
    const SurveyConfiguration_Ptr configuration = variant.value<SurveyConfiguration_Ptr>();
    ASSERT_TRUE(configuration);
    ASSERT_EQ(configuration->vehicles.size(), 1);
    ASSERT_EQ(configuration->computationSettings.size(), 1u);
    EXPECT_EQ(configuration->computationSettings.front().getId(), 1);
    EXPECT_EQ(configuration->computationSettings.front().VehicleID, 1);
}

TEST_F(QINSyXMLReaderTest, RefusedAndPartialFiles)
{
    QINSyXMLReader reader;
    EXPECT_FALSE(reader.read(write(fullBody(), false)));
    EXPECT_FALSE(reader.read(dir.filePath(QStringLiteral("missing.xml"))));
    EXPECT_FALSE(reader.read(write(QString::fromLatin1(observations))));

    // Observations before the systems take no effect: the position system has no node.
    QString body = QString::fromLatin1(systems);
    body.replace(QStringLiteral("%MULTIBEAMS%"), QString());
    ASSERT_TRUE(reader.read(
        write(QString::fromLatin1(objects) + QString::fromLatin1(observations) + body)));
    EXPECT_EQ(system<SystemBase>(reader.vehicles().first(), QStringLiteral("GNSS")), nullptr);
    EXPECT_NE(system<SystemBase>(reader.vehicles().first(), QStringLiteral("MRU")), nullptr);

    // A parse error keeps what came before it.
    ASSERT_TRUE(
        reader.read(write(QString::fromLatin1(objects) + QStringLiteral("<Systems><System"))));
    EXPECT_EQ(reader.vehicles().size(), 1);
}

TEST(QINSyRotation, PitchAndRollSigns)
{
    struct Case
    {
        QString pitchSign;
        QString rollSign;
        double pitch;
        double roll;
    };
    const Case cases[] = {
        { "PositiveBowDown", "PositiveToStarboard", -1.0, 1.0 },
        { "PositiveBowUp", "PositiveToPort", 1.0, -1.0 },
        { QString(), QString(), 1.0, -1.0 },
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        const auto sign = [](const QString &value) {
            return value.isNull() ? QString() : QStringLiteral(" Sign=\"%1\"").arg(value);
        };
        const QString path = dir.filePath(QStringLiteral("rot.xml"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QStringLiteral(
            "<Setup><Objects><Object Obj_Id=\"1\"><Node Nde_Id=\"5\"/></Object></Objects>"
            "<Systems><System Sys_Id=\"1\"><Sys_Type>Pitch Roll Heave Sensor</Sys_Type>"
            "<Description>M</Description><Parameters><Nde_Id>5</Nde_Id>"
            "<RotationPitch%1/><RotationRoll%2/></Parameters></System></Systems></Setup>")
                       .arg(sign(c.pitchSign), sign(c.rollSign))
                       .toUtf8());
        file.close();
        QINSyXMLReader reader;
        ASSERT_TRUE(reader.read(path));
        ASSERT_EQ(reader.vehicles().first().getSystems().size(), 1);
        const auto *motion = dynamic_cast<const SystemMotion *>(
            (*reader.vehicles().first().getSystems().begin()).get());
        ASSERT_NE(motion, nullptr);
        for (const ObservationDef &o : motion->getObservations()) {
            if (o.getObsType() == ObsPitch) {
                EXPECT_DOUBLE_EQ(o.getScaleFactor(), c.pitch);
            }
            if (o.getObsType() == ObsRoll) {
                EXPECT_DOUBLE_EQ(o.getScaleFactor(), c.roll);
            }
        }
    }
}

} // namespace
