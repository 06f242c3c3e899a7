#include "NavFeed.h"

#include "TestSurvey.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"

#include <cmath>

namespace EngineTest {

namespace {

constexpr int unitMetre = 100;

} // namespace

Tvl::Data::IData_Ptr gridFix(double time, double x, double y, double z, int mode)
{
    auto fix = std::make_shared<Tvl::Data::RawDataPos>();
    fix->getSource() = { TestSurvey::positioningId, 0 };
    fix->setDecodedTime(time);
    fix->setPosition(x, y, z, unitMetre);
    fix->setPositionMode(mode);
    return fix;
}

Tvl::Data::IData_Ptr geographicFix(double time, double latitude, double longitude, double height)
{
    auto fix = std::make_shared<Tvl::Data::RawDataPos>();
    fix->getSource() = { TestSurvey::positioningId, 0 };
    fix->setDecodedTime(time);
    fix->setGeographicPosition(latitude, longitude, height);
    fix->setPositionMode(4);
    return fix;
}

std::vector<Tvl::Data::IData_Ptr> steadyMotion(
    double first, double last, double rate, double pitch, double roll, double heading)
{
    std::vector<Tvl::Data::IData_Ptr> items;
    const int count = static_cast<int>(std::lround((last - first) * rate));
    for (int i = 0; i <= count; ++i) {
        auto motion = std::make_shared<Tvl::Data::RawDataMotion>();
        motion->getSource() = { TestSurvey::motionId, 0 };
        motion->setDecodedTime(first + i / rate);
        motion->setPitch(pitch);
        motion->setRoll(roll);
        motion->setHeading(heading);
        motion->setHeave(0.0);
        items.push_back(motion);
    }
    return items;
}

} // namespace EngineTest
