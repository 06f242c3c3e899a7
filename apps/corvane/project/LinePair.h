#pragma once

#include "math/PointInPolygon.h"
#include "math/PolyLine3D.h"
#include "math/StationedLine.h"

#include <QString>

#include <cstdint>
#include <vector>

// Pair type codes: what a pair of lines can calibrate.
enum ePairType : int32_t
{
    PairNone = 0,
    PairTiltedPitch = 2,
    PairRollPitch = 3,
    PairHeading = 4,
    PairTiltedRoll = 5,
    PairSoundVelo = 8,
    PairLatency = 16
};

// Two overlapping survey lines of one transducer; nFileB is always above nFileA.
struct sLinePair
{
    int32_t nIndex = 0;
    int32_t nFileA = 0;
    int32_t nFileB = 0;
    int32_t nTransducerID = 0;
    int32_t nObservationID = 0;
    double dHeadingDiff = 0.0;
    double dSpeedDiff = 0.0;
    double dOverlap = 0.0;
    double dWeight = 0.0;
    double dValue = 0.0;
    double dMinSeparation = 0.0;
    double dMaxSeparation = 0.0;
    double dMeanSeparation = 0.0;
    int32_t nType = PairNone;
    QString strName;

    // The words of the set type bits joined by "-"; "Additional" without any.
    QString typeText() const;
};

// One roll, one pitch and one heading pair with the analysis area of each angle.
struct CalCombi
{
    sLinePair rollPair;
    sLinePair pitchPair;
    sLinePair headingPair;
    int32_t nCombiIndex = 0;
    Tvl::Math::StationedLine rollLine;
    Tvl::Math::StationedLine pitchLine;
    Tvl::Math::StationedLine headingLine;
    Tvl::Math::PolyLine3D rollCentre;
    Tvl::Math::PolyLine3D pitchCentre;
    Tvl::Math::PolyLine3D headingCentre;
    Tvl::Math::PolyLine3D rollOutline;
    Tvl::Math::PolyLine3D pitchOutline;
    Tvl::Math::PolyLine3D headingOutline;
    Tvl::Math::PointInPolygon rollArea;
    Tvl::Math::PointInPolygon pitchArea;
    Tvl::Math::PointInPolygon headingArea;

    // Parameter 1 roll, 2 pitch, 3 heading.
    const sLinePair &pair(int parameter) const;
    const Tvl::Math::StationedLine &line(int parameter) const;
    const Tvl::Math::PointInPolygon &area(int parameter) const;
};

// A pair counts once it has a type.
inline bool pairUsable(const sLinePair &pair) { return pair.nType != PairNone; }
// Overlap-weighted mean error of the usable pairs with an overlap; 0 without any.
double averagePairError(const std::vector<sLinePair> &pairs);
