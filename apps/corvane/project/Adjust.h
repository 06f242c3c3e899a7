#pragma once

#include "math/Point3D.h"

#include <QMetaType>
#include <QString>

#include <cstdint>
#include <map>
#include <vector>

class QSettings;

// One adjustable quantity of a project: what the adjustment dialog and the scan work on.
struct AdjustParameter
{
    QString name;
    // -1 when the parameter belongs to no transducer, 0 when to no system.
    int32_t transducerId = -1;
    int32_t systemId = 0;
    int32_t type = 0;
};

// Type codes of the adjustable quantities.
enum eAdjustType : int32_t
{
    AdjustSvpOffset = 1,
    AdjustPositionLatency = 2,
    AdjustMotionLatency = 3,
    AdjustMotionMisalignment = 4,
    AdjustSystemLatency = 5,
    AdjustOffsetForward = 6,
    AdjustOffsetStarboard = 7
};

QString adjustParameterName(int type, bool laser);
QString adjustParameterUnit(int type);
double adjustParameterDecimals(int type);

// The corrections, besides the mounting angles, that a project applies to its vessel
// configuration before footprints are computed. Latencies in milliseconds.
struct Adjust
{
    struct Transducer
    {
        QString name;
        int32_t systemId = 0;
        // x forward, y starboard, z unused; metres.
        Tvl::Math::Point3D offset;
    };

    // What the project passes to resetTransducers.
    struct TransducerRef
    {
        int32_t transducerId = 0;
        int32_t systemId = 0;
        QString name;
    };

    // Bits of changedGroups.
    static constexpr int GroupSoundVelocity = 1;
    static constexpr int GroupNavigation = 2;
    static constexpr int GroupSensors = 4;

    double dPositionLatency = 0.0;
    double dMruLatency = 0.0;
    double dSvpOffset = 0.0;
    double dMruMisAlignment = 0.0;
    std::map<int32_t, double> latencies;
    std::map<int32_t, Transducer> transducers;
    bool bLaserData = false;

    std::vector<AdjustParameter> parameters() const;
    double value(const AdjustParameter &parameter) const;
    void setValue(int type, int32_t systemId, int32_t transducerId, double value);
    void setValue(const AdjustParameter &parameter, double value);
    int changedGroups() const;
    void resetTransducers(const std::vector<TransducerRef> &list, bool laser);

    void load(QSettings &settings);
    void save(QSettings &settings) const;
};

Q_DECLARE_METATYPE(Adjust)
