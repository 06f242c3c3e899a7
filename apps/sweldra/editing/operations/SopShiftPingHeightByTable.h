#pragma once

#include "decode/heave/IDelayedHeaveReader.h"
#include "decode/tide/TideReader.h"
#include "editing/operations/ISpatialOperation.h"

#include <memory>
#include <optional>
#include <vector>

using TideTable = std::vector<Tvl::Decode::Tide::TideRecord>;
using HeaveTable = std::vector<Tvl::Decode::DelayedHeave::DelayedHeaveSample>;

// Adds to every ping of every enabled file the value of a table at the ping's time: a tide table
// (interpolated inside its span) or a delayed-heave table (delayed minus real-time heave, from
// samples at most 1 s either side).
class SopShiftPingHeightByTable : public ISpatialOperation
{
public:
    explicit SopShiftPingHeightByTable(std::shared_ptr<TideTable> tide);
    explicit SopShiftPingHeightByTable(std::shared_ptr<HeaveTable> heave);

    bool isCancellable() const override { return true; }
    int undoKind() const override;
    QString name() const override;
    bool resultMessage(QString &text, bool &isWarning) const override;
    OperationResult execute(SpatialAccessor &accessor, Tvl::Util::IProgress &progress) override;

    // The table's shift at t (sorted, repeated records removed); none outside it.
    static std::optional<double> tideShift(const TideTable &table, double t);
    static std::optional<double> heaveShift(const HeaveTable &table, double t);

    quint64 zeroTimePings = 0;
    quint64 applied = 0;
    quint64 outOfRange = 0;

private:
    std::shared_ptr<TideTable> m_tide;
    std::shared_ptr<HeaveTable> m_heave;
};
