#pragma once

#include "project/CombiCreatorSettings.h"
#include "project/CoverageOverlap.h"
#include "project/LinePair.h"

#include "math/GridPyramid.h"
#include "math/PolyLine3D.h"

#include <cstdint>
#include <vector>

class ProjectData;
class Transducer;

namespace Tvl::Util {
class IProgress;
} // namespace Tvl::Util

// Pairs the lines of one transducer, classifies the pairs and groups them into combinations
// with their analysis areas. One creator serves one run over one transducer.
class CombiCreator
{
public:
    // One bin of the automatic roll-area search.
    struct sPingInfo
    {
        double centre = 0.0;
        double sumOffsetA = 0.0;
        double sumOffsetB = 0.0;
        double sumDepth = 0.0;
        double sumSlope = 0.0;
        double sumSwath = 0.0;
        int32_t countA = 0;
        int32_t countB = 0;
        int32_t score = 0;
    };

    explicit CombiCreator(ProjectData &project);
    virtual ~CombiCreator();

    void setTransducer(Transducer *transducer);
    int createPairs(Tvl::Util::IProgress &progress);
    int createCombinations(Tvl::Util::IProgress &progress);

    sLinePair makePair(int32_t fileA, int32_t fileB);
    // Heading difference of two courses as the pairing compares them.
    static double headingDifference(double courseA, double courseB, double margin);

    const CombiCreatorSettings &settings() const { return m_settings; }

protected:
    virtual double pairScore(const sLinePair &pair) = 0;
    virtual void buildAreas(CalCombi &combination) = 0;
    virtual std::vector<CalCombi> combinePairs(const std::vector<const sLinePair *> &pairs) = 0;
    virtual int32_t classifyPair(const sLinePair &pair) = 0;
    virtual void fillCoverage(int32_t headId);

    // Every outer pair with every inner pair, both in list order: the outer pair serves roll and,
    // unless the inner one serves pitch, pitch too; the other angle takes the inner pair.
    static std::vector<CalCombi> crossCombinations(
        const std::vector<const sLinePair *> &pairs, int32_t outerType, int32_t innerType, bool innerIsPitch);
    double overlapPercent(const sLinePair &pair);
    bool sameDirection(double h) const;
    bool reciprocal(double h) const;
    bool crossing(double h) const;
    Tvl::Math::PolyLine3D pairTrack(int32_t fileIndex, int32_t headId) const;
    // Areas on P (centre line and band of P into the first slot, roll area on it) and Q.
    void buildSlopeAreas(CalCombi &combination, const sLinePair &p, const sLinePair &q,
        bool tilted);
    void findRollArea(CalCombi &combination, const sLinePair &p,
        const Tvl::Math::PolyLine3D &reference, bool withSeparation);
    void setForcedRollArea(CalCombi &combination, const Tvl::Math::StationedLine &reference);
    void setRollArea(CalCombi &combination, const Tvl::Math::StationedLine &reference,
        double chainage, double width);

    ProjectData &m_project;
    CombiCreatorSettings m_settings;
    CoverageOverlap m_coverage;
    Tvl::Math::GridPyramid m_geometry;
    std::vector<Tvl::Math::PolyLine3D> m_tracks;
    double m_workingHeading = 0.0;
    double m_meanSwathWidth = 0.0;
    Transducer *m_transducer = nullptr;
};
