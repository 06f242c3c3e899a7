#pragma once

#include <QString>
#include <QtGlobal>

#include <limits>

namespace Tvl::Data {

// One position report of a tracked target.
struct TargetPosition
{
    double time = 0.0; // seconds since 1970
    qint32 targetId = 0; // for AIS the MMSI
    bool flag = false;
    quint8 classB = 0; // 0 class A, otherwise class B
    quint8 navStatus = 15; // 15: not defined
    qint32 code = 0;
    double longitude = std::numeric_limits<double>::max(); // max: not available
    double latitude = std::numeric_limits<double>::max();
    double extraValue = 0.0; // not streamed
    qint32 extraIndex = -1; // not streamed
    float speedOverGround = 0.0f; // knots
    float courseOverGround = 0.0f; // degrees
    float heading = 0.0f; // degrees
    float value4 = std::numeric_limits<float>::max();

    // The navigational status as a short English text; "???" above 15.
    QString navStatusText() const;
};

// Static data of a tracked vessel.
struct TargetStatic
{
    double time = 0.0;
    qint32 targetId = 0;
    bool flag = false;
    quint8 code = 0;
    qint32 number = 0;
    QString name;
    QString text2;
    quint8 shipType = 0;
    QString destination;
    float draught = 0.0f;
    float length = 0.0f;
    float width = 0.0f;
    float antennaAcross = 0.0f; // positive to starboard
    float antennaAlong = 0.0f; // positive forward
    double time2 = 0.0;

    // The ship and cargo type as a short English text; "???" for codes without one.
    QString shipTypeText() const;
};

} // namespace Tvl::Data
