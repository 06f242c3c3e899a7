#pragma once

#include "editing/operations/ISpatialOperation.h"
#include "editing/operations/ShiftSampleSeries.h"
#include "math/OrientedBox2D.h"
#include "store/FileQueryResult.h"

#include <optional>

namespace Tvl::Sp {
class Index;
}

// Fits a track (and its twin file of the same line number and times) onto the surrounding
// survey: the heights of the neighbours' soundings are gridded, each ping's mean difference
// against that grid is taken in time order and subtracted as its height shift.
class SopShiftPingHeightToNeighbors : public ISpatialOperation
{
public:
    explicit SopShiftPingHeightToNeighbors(
        int32_t fileId, const std::optional<Tvl::Math::OrientedBox2D> &area = std::nullopt);

    bool isCancellable() const override { return true; }
    int undoKind() const override;
    QString name() const override;
    OperationResult execute(SpatialAccessor &accessor, Tvl::Util::IProgress &progress) override;

    const ShiftSampleSeries &samples() const { return m_samples; }
    int32_t twinFileId() const { return m_twinId; }
    // The digits of a file name, in order; empty when it has none.
    static QString nameDigits(const QString &name);

private:
    int32_t findTwin(const Tvl::Sp::Index &index, const Tvl::Sp::FileQueryResults &query) const;

    int32_t m_fileId;
    std::optional<Tvl::Math::OrientedBox2D> m_area;
    ShiftSampleSeries m_samples;
    int32_t m_twinId = -1;
};
