#include "modules/TargetHandling.h"
#include "modules/targets/TargetAccess.h"

#include "acquisition/items/Message_ParsedData.h"
#include "acquisition/items/Message_SurveyConfig.h"
#include "acquisition/items/RawDataStatus.h"
#include "data/raw/RawDataTarget.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/Device.h"
#include "surveyconfig/systems/SystemFactory.h"
#include "surveyconfig/systems/SystemKind.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Tvl;
using namespace Tvl::SurveyConfig;

namespace {

constexpr qint32 aisDevice = 5;
constexpr qint32 ownSlot = 99;

SurveyConfiguration withTargets(bool targets)
{
    Creator creator;
    SurveyConfiguration config = creator.createConfiguration(QStringLiteral("Ship"));
    if (targets) {
        Devices::Device device;
        device.setId(aisDevice);
        device.setName(QStringLiteral("AIS"));
        config.devices.insertOrReplace(device);
        std::shared_ptr<SystemBase> ais = createSystem(SystemKindTargets);
        ais->setId(40);
        ais->setDeviceId(aisDevice);
        config.vehicles[0].getSystems().append(ais);
        std::shared_ptr<SystemBase> own = createSystem(SystemKindPosition);
        own->setId(41);
        own->setDeviceId(aisDevice);
        own->setSlotId(ownSlot);
        config.vehicles[0].getSystems().append(own);
    }
    config.geodeticSettings = GeodeticSettings(Math::CRSDef(32631));
    return config;
}

void send(TargetHandling &module, const SurveyConfiguration &config)
{
    QByteArray xml;
    ASSERT_TRUE(config.saveToByteArray(xml));
    const OrvixShared::Message_SurveyConfig message(QString(), xml, 1, -1);
    module.onSurveyConfiguration(&message);
}

void sendTarget(TargetHandling &module, std::vector<qint32> ids)
{
    auto item = std::make_shared<Data::RawDataTarget>();
    for (qint32 id : ids) {
        Data::TargetPosition position;
        position.targetId = id;
        position.longitude = 3.0;
        position.latitude = 52.0;
        position.time = 1000.0;
        item->positionReports().push_back(position);
    }
    const OrvixShared::Message_ParsedData parsed(item);
    module.onParsedData(&parsed);
}

} // namespace

TEST(TargetHandling, OwnVesselsOnTheAisDeviceAreNeverTargets)
{
    QTemporaryDir dir;
    TargetAccess store([] { return 5000.0; });
    store.setCachePath(QDir(dir.path()).filePath("AISTargetCache.bin"));
    TargetHandling module(store);
    send(module, withTargets(true));
    ASSERT_TRUE(module.isActive());
    EXPECT_EQ(module.excludedIds(), std::set<qint32>({ ownSlot }));

    sendTarget(module, { 211000001, ownSlot }); // last record is the own vessel: all dropped
    EXPECT_TRUE(store.lockTargets().targets().empty());
    store.unlockTargets();
    sendTarget(module, { ownSlot, 211000001 });
    EXPECT_EQ(store.lockTargets().targets().size(), 2u);
    store.unlockTargets();
}

TEST(TargetHandling, TrackingOffSavesTheCacheAndOnReadsIt)
{
    QTemporaryDir dir;
    const QString cache = QDir(dir.path()).filePath("AISTargetCache.bin");
    TargetAccess store([] { return 5000.0; });
    store.setCachePath(cache);
    TargetHandling module(store);
    send(module, withTargets(true));
    auto item = std::make_shared<Data::RawDataTarget>();
    Data::TargetStatic named;
    named.targetId = 211000001;
    named.name = QStringLiteral("Alpha");
    item->staticReports().push_back(named);
    const OrvixShared::Message_ParsedData parsed(item);
    module.onParsedData(&parsed);

    send(module, withTargets(false));
    EXPECT_FALSE(module.isActive());
    EXPECT_TRUE(QFile::exists(cache));
    sendTarget(module, { 211000002 }); // ignored while not tracking
    send(module, withTargets(true));
    const AisTargetList &list = store.lockTargets();
    ASSERT_EQ(list.targets().size(), 1u);
    EXPECT_EQ(list.targets().begin()->second.staticPart.name, "Alpha");
    EXPECT_DOUBLE_EQ(list.targets().begin()->second.staticPart.time, 5000.0);
    store.unlockTargets();
}
