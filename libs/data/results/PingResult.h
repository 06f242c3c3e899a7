#pragma once

#include "data/IData.h"
#include "data/results/PingBeam.h"
#include "math/Rect2D.h"

#include <set>
#include <vector>

namespace Tvl::Math {
class PointInPolygon;
}

namespace Tvl::Data {

// One processed sounding ping: transducer position and attitude at the ping time and
// the footprints of its beams. Every beam in beams points back to the ping holding it;
// whoever fills beams directly relinks them with updateBeamsFromHeader.
class PingResult : public IData
{
public:
    static constexpr quint16 FlagApplyCorrections = 0x0001;
    static constexpr quint16 FlagAnglesComputed = 0x0100;
    static constexpr quint8 BeamFlagRejected = 0x01;
    static constexpr quint8 BeamFlagApplyCorrection = 0x10;

    PingResult() = default;
    PingResult(const PingResult &other);
    PingResult(PingResult &&other) noexcept;
    PingResult &operator=(const PingResult &other);
    PingResult &operator=(PingResult &&other) noexcept;
    ~PingResult() override;

    qint32 getKind() const override;
    qint32 getSourceId() const override;
    double getTime() const override;
    bool writeToStream(QDataStream &stream) const override;
    bool readFromStream(QDataStream &stream) override;
    double getTimeTag() const override;
    double getDecodedTime() const override;
    // Zeroes everything but nadirBeamIndex and drops the beams.
    void clear() override;
    bool getItemIds(std::vector<ItemId> &ids) const override;
    bool getItemValue(const ItemId &id, ItemValue &value) const override;

    // The beam at nadirBeamIndex, or the middle beam when that index is not usable;
    // null without beams.
    const PingBeam *referenceBeam() const;

    int countRejectedBeams() const;
    void resetMarks(bool clearWorkValues);
    void updateBeamsFromHeader();

    // Extremes of the beam angles over the accepted beams (over the rejected ones when
    // no accepted beam has an angle); false with null results when none is found.
    bool findAngleExtremes(const PingBeam *&maxAngleBeam, const PingBeam *&nadirBeam,
        const PingBeam *&minAngleBeam) const;
    // Outermost beams of each side and the beam nearest the transducer, horizontally.
    bool findOuterAndNadirBeams(const PingBeam *&portBeam, const PingBeam *&nadirBeam,
        const PingBeam *&starboardBeam) const;
    const PingBeam *findBeamNearestAngle(double angle) const;
    int findBeamByNumber(int beamNumber) const;
    // Nearest accepted beams either side of the index.
    void findValidNeighbours(int index, const PingBeam *&lower, const PingBeam *&upper) const;

    void computeBeamAngles(bool force);
    // For formats without a transducer position: reconstructs it from the beams.
    void deriveReferenceFromBeams();
    void updateNadirBeamIndex();

    double meanBeamZ(bool acceptedOnly) const;
    double nadirAltitude() const;
    // Mean height of the beams not rejected; 0 without such a beam.
    double meanBeamHeight() const;
    Math::Rect2D beamBounds(
        bool includeAccepted, bool includeRejected, int &rejectedCount, int &acceptedCount) const;

    void scaleHeights(double factor);
    void scaleIntensities(double factor);
    void snapBeamsToFloatOffsets();

    // Each returns whether beams were removed; nadirBeamIndex is left as it is.
    bool removeBeamsByClassification(const std::set<int> &classifications);
    bool removeBeamsAtOrigin();
    bool removeRejectedBeams();
    bool removeAcceptedBeams();
    bool removeBeams(const Math::PointInPolygon &polygon);
    bool removeBeamsInside(const Math::PointInPolygon &polygon);

    double time = 0.0;
    double tdEasting = 0.0;
    double tdNorthing = 0.0;
    double tdHeight = 0.0; // positive up
    double pitch = 0.0;
    double roll = 0.0;
    double heading = 0.0; // grid heading
    double heave = 0.0;
    float pingValueA = 0.0f;
    float pingValueB = 0.0f;
    float verticalCorrection = 0.0f;
    qint32 fileId = 0;
    qint32 systemId = 0;
    qint32 observationId = 0;
    qint32 pingNumber = 0;
    qint64 recordPosition = 0;
    qint32 recordLength = 0;
    qint64 storedRecordPosition = 0;
    qint32 storedRecordLength = 0;
    std::vector<PingBeam> beams;
    bool correctionEdited = false;
    quint16 flags = 0;
    qint32 nadirBeamIndex = -1;

private:
    void relinkBeams();
    // Every member but the beams.
    void assignHeader(const PingResult &other) noexcept;
    template <typename Predicate> bool removeBeamsIf(Predicate predicate);
};

} // namespace Tvl::Data
