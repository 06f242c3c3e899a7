#include "XmlTestUtil.h"

#include "surveyconfig/systems/SystemAuxiliary.h"
#include "surveyconfig/systems/SystemFactory.h"
#include "surveyconfig/systems/SystemLaser.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemPositioning.h"
#include "surveyconfig/systems/SystemSbe.h"
#include "surveyconfig/systems/SystemTargets.h"
#include "surveyconfig/systems/SystemTime.h"
#include "surveyconfig/systems/SystemUsbl.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Tvl::SurveyConfig;

namespace {

void setCommon(SystemBase &system, int32_t id)
{
    system.setName(QStringLiteral("System %1").arg(id));
    system.setDeviceId(40 + id);
    system.setSlotId(2);
    system.setFlags(SystemBase::FlagGenerated);
    system.setLatency(0.0125);
    system.setEnabled(false);
    system.setId(id);
}

// A system of each kind that differs from the default in what the kind stores.
std::unique_ptr<SystemBase> sample(int32_t kind)
{
    switch (kind) {
    case SystemKindPosition: {
        auto s = std::make_unique<SystemPositioning>();
        setCommon(*s, 1);
        s->setOffsetId(10002);
        s->setCoordinateMode(2);
        s->setErrorObservationsEnabled(true);
        s->getObservations()[2].setCMinusO(-0.25);
        return s;
    }
    case SystemKindMotion: {
        auto s = std::make_unique<SystemMotion>();
        setCommon(*s, 2);
        s->setMisAlignment(1.5);
        s->setSignConventions(false, true, false);
        s->setHeaveDelay(0.5);
        s->setOffsetId(10003);
        return s;
    }
    case SystemKindAuxiliary: {
        auto s = std::make_unique<SystemAuxiliary>();
        setCommon(*s, 3);
        s->addObservation(ObsTide, QStringLiteral("Tide"), 0, 100, 10001);
        const int range = s->addObservation(ObsRange, QStringLiteral("Range"), 1, 100, 10001);
        s->getObservations()[range].setOffsetId2(20001);
        return s;
    }
    case SystemKindMultibeam: {
        auto s = std::make_unique<SystemMultibeam>(MbeManufacturerKongsberg, MbeModelEM2040Dual2Tx);
        setCommon(*s, 4);
        s->getTransducer(0).setTxOffsetId(10004);
        s->getTransducer(0).setRxOffsetId(10005);
        s->getTransducer(1).setSlotId(1);
        sMountingAngles tx;
        tx.roll = 0.5;
        tx.pitch = -0.25;
        tx.heading = 180.0;
        s->getTransducer(1).setTxMounting(tx);
        BackscatterSource source;
        source.type = 3;
        source.recordIds = { 7008, 7028 };
        source.description = QStringLiteral("Snippets");
        s->setBackscatterSource(source);
        s->renumberObservations();
        return s;
    }
    case SystemKindSinglebeam: {
        auto s = std::make_unique<SystemSbe>();
        s->setManualDraft(0.75);
        s->setManualSoundVelocity(1482.5);
        s->setCalculationMode(SystemSbe::CalculationFullMotion);
        s->setPitchOffset(1.25);
        s->setRollOffset(-0.5);
        s->setTraceEnabled(true);
        s->setOffsetId(10006);
        setCommon(*s, 5);
        return s;
    }
    case SystemKindTime: {
        auto s = std::make_unique<SystemTime>();
        setCommon(*s, 6);
        s->setOffsetId(10001);
        s->getObservations()[1].setEnabled(false);
        return s;
    }
    case SystemKindUsbl: {
        auto s = std::make_unique<SystemUsbl>();
        setCommon(*s, 7);
        s->setHeadingReference(SystemUsbl::HeadingTrueNorth);
        s->setStabilization(SystemUsbl::StabilizationPitchRoll);
        s->setHeadingOffsetUsed(true);
        s->setHeadingOffset(1.5);
        s->setOffsetId(10007);
        s->setBeaconOffsetId(20002);
        return s;
    }
    case SystemKindLaser: {
        auto s = std::make_unique<SystemLaser>();
        s->setOffsetId(10008);
        s->setMounting(1.0, -2.0, 90.0);
        s->getBeamCorrections().mode = 1;
        s->getBeamCorrections().setEntry({ 3, 0.125, -0.5, 0.01 });
        s->getBeamCorrections().setEntry({ 1, 0, 0.25, 0 });
        setCommon(*s, 8);
        return s;
    }
    case SystemKindTargets: {
        auto s = std::make_unique<SystemTargets>();
        setCommon(*s, 9);
        s->addObservation(ObsTargets, QStringLiteral("More targets"), 4, 0, 10009);
        s->renumberObservations();
        return s;
    }
    default:
        return nullptr;
    }
}

struct KindRow
{
    int32_t kind;
    const char *typeName;
    int32_t itemType;
    bool soundings;
};

const KindRow kinds[] = {
    { 1, "SystemPositioning", 3, false },
    { 2, "SystemMotion", 4, false },
    { 3, "SystemAuxiliary", 5, false },
    { 4, "SystemMultibeam", 6, true },
    { 5, "SystemSbe", 13, true },
    { 6, "SystemTime", 20, false },
    { 7, "SystemUsbl", 22, false },
    { 8, "SystemLaser", 24, true },
    { 9, "SystemTargets", 28, false },
};

} // namespace

TEST(SystemFactoryTest, CreatesEachKind)
{
    for (const KindRow &row : kinds) {
        const std::unique_ptr<SystemBase> system = createSystem(row.kind);
        ASSERT_NE(system, nullptr) << row.kind;
        EXPECT_EQ(system->getKind(), row.kind);
        EXPECT_EQ(system->getTypeName(), row.typeName);
        EXPECT_EQ(system->getItemType(), row.itemType);
        EXPECT_EQ(system->producesSoundings(), row.soundings);
        EXPECT_EQ(system->getId(), 0);
        EXPECT_TRUE(system->isEnabled());
    }
}

TEST(SystemFactoryTest, RefusesUnknownKinds)
{
    for (int32_t kind : { 0, 10, -1, 1207 })
        EXPECT_EQ(createSystem(kind), nullptr) << kind;
}

TEST(SystemFactoryTest, LaserComesWithItsObservation)
{
    const std::unique_ptr<SystemBase> system = createSystem(SystemKindLaser);
    const auto *laser = dynamic_cast<const SystemLaser *>(system.get());
    ASSERT_NE(laser, nullptr);
    ASSERT_EQ(laser->getObservations().size(), 1);
    EXPECT_EQ(laser->getObservations().at(0).getName(), "Laser");
    EXPECT_EQ(laser->getObservations().at(0).getObsType(), 38);
}

TEST(SystemFactoryTest, EveryKindReadsBackEqual)
{
    for (const KindRow &row : kinds) {
        const std::unique_ptr<SystemBase> original = sample(row.kind);
        ASSERT_NE(original, nullptr);
        EXPECT_FALSE(original->equals(*createSystem(row.kind))) << row.typeName;
        const QString text = writeToText(*original);
        EXPECT_TRUE(text.contains(QStringLiteral("Type=\"%1\"").arg(systemKindToString(row.kind))))
            << qPrintable(text);

        std::unique_ptr<SystemBase> read = createSystem(row.kind);
        EXPECT_TRUE(readFromText(*read, text)) << qPrintable(text);
        EXPECT_TRUE(read->equals(*original)) << row.typeName << "\n" << qPrintable(text);
        EXPECT_TRUE(original->equals(*read)) << row.typeName;
        EXPECT_EQ(writeToText(*read), text) << row.typeName;
    }
}

TEST(SystemFactoryTest, CloneIsDeepAndResetRestoresDefaults)
{
    for (const KindRow &row : kinds) {
        const std::unique_ptr<SystemBase> original = sample(row.kind);
        const QList<int32_t> offsets = original->getObservationOffsetIds();
        std::unique_ptr<SystemBase> copy = original->clone();
        EXPECT_TRUE(copy->equals(*original)) << row.typeName;
        EXPECT_EQ(copy->getKind(), row.kind);
        copy->setLatency(9.0);
        QMap<int32_t, int32_t> toOne;
        for (int32_t id : offsets)
            toOne.insert(id, 1);
        copy->remapOffsetIds(toOne);
        copy->renumberObservations();
        EXPECT_NE(copy->getObservationOffsetIds(), offsets) << row.typeName;
        EXPECT_EQ(original->getObservationOffsetIds(), offsets) << row.typeName;
        EXPECT_EQ(original->getLatency(), 0.0125);

        copy->reset();
        EXPECT_TRUE(copy->equals(*createSystem(row.kind))) << row.typeName;
    }
}
