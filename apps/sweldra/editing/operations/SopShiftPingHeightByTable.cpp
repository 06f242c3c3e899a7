#include "editing/operations/SopShiftPingHeightByTable.h"

#include "history/UndoKind.h"
#include "editing/operations/PingShiftWriter.h"
#include "project/SpatialAccessor.h"
#include "util/IProgress.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

double interpolate(double t0, double v0, double t1, double v1, double t)
{
    if (t1 == t0)
        return (v0 + v1) / 2.0;
    const double v = v0 + (v1 - v0) * (t - t0) / (t1 - t0);
    return std::clamp(v, std::min(v0, v1), std::max(v0, v1));
}

} // namespace

SopShiftPingHeightByTable::SopShiftPingHeightByTable(std::shared_ptr<TideTable> tide)
    : m_tide(std::move(tide))
{
}

SopShiftPingHeightByTable::SopShiftPingHeightByTable(std::shared_ptr<HeaveTable> heave)
    : m_heave(std::move(heave))
{
}

int SopShiftPingHeightByTable::undoKind() const
{
    return UndoManualHeightShift;
}

QString SopShiftPingHeightByTable::name() const
{
    return QStringLiteral("Ping Height Shift by File (tide/heave)");
}

std::optional<double> SopShiftPingHeightByTable::tideShift(const TideTable &table, double t)
{
    auto after = std::lower_bound(table.begin(), table.end(), t,
        [](const Tvl::Decode::Tide::TideRecord &r, double time) { return r.time < time; });
    if (after == table.end())
        return std::nullopt;
    // A ping on the first record's time takes that record's value.
    if (after == table.begin())
        return after->time == t ? std::optional<double>(after->value) : std::nullopt;
    const auto before = after - 1;
    return interpolate(before->time, before->value, after->time, after->value, t);
}

std::optional<double> SopShiftPingHeightByTable::heaveShift(const HeaveTable &table, double t)
{
    auto after = std::lower_bound(table.begin(), table.end(), t,
        [](const Tvl::Decode::DelayedHeave::DelayedHeaveSample &r, double time) { return r.time < time; });
    if (after == table.end())
        return std::nullopt;
    auto correction = [](const Tvl::Decode::DelayedHeave::DelayedHeaveSample &s) {
        return s.delayedHeave - s.realTimeHeave;
    };
    if (after->time == t)
        return correction(*after);
    if (after == table.begin())
        return std::nullopt;
    const auto before = after - 1;
    if (t - before->time > 1.0 || after->time - t > 1.0)
        return std::nullopt;
    return interpolate(before->time, correction(*before), after->time, correction(*after), t);
}

bool SopShiftPingHeightByTable::resultMessage(QString &text, bool &isWarning) const
{
    if (zeroTimePings == 0 && outOfRange == 0)
        return false;
    if (applied == 0)
        text = QCoreApplication::translate("SopShiftPingHeightByTable",
            "No height shifts were applied. Please check the times.");
    else if (outOfRange > 0)
        text = QCoreApplication::translate("SopShiftPingHeightByTable", "No height shift value found for ")
            + QString::number(outOfRange)
            + QCoreApplication::translate("SopShiftPingHeightByTable", "pings. Please Check times.");
    else
        text = QCoreApplication::translate("SopShiftPingHeightByTable",
                   "The point files contain only zero ping times. Ping Count:")
            + QString::number(zeroTimePings);
    text += QStringLiteral("\n[Ping Summary : Applied: %1, Time out of range: %2]")
                .arg(applied)
                .arg(outOfRange + zeroTimePings);
    isWarning = true;
    return true;
}

ISpatialOperation::OperationResult SopShiftPingHeightByTable::execute(
    SpatialAccessor &accessor, Tvl::Util::IProgress &progress)
{
    progress.setText(QCoreApplication::translate("SopShiftPingHeightByTable", "Applying Height Shift(s)"));
    progress.setProgress(0);
    if (m_tide) {
        std::sort(m_tide->begin(), m_tide->end(),
            [](const auto &a, const auto &b) { return a.time < b.time; });
        m_tide->erase(std::unique(m_tide->begin(), m_tide->end(),
                          [](const auto &a, const auto &b) { return a.time == b.time && a.value == b.value; }),
            m_tide->end());
    }
    if (m_heave) {
        std::stable_sort(m_heave->begin(), m_heave->end(),
            [](const auto &a, const auto &b) { return a.time < b.time; });
        m_heave->erase(std::unique(m_heave->begin(), m_heave->end(),
                           [](const auto &a, const auto &b) {
                               return a.time == b.time && a.realTimeHeave == b.realTimeHeave
                                   && a.delayedHeave == b.delayedHeave;
                           }),
            m_heave->end());
    }
    zeroTimePings = applied = outOfRange = 0;
    PingShiftWriter writer(accessor);
    const bool finished = forEachEnabledPing(accessor, progress, [&](const Tvl::Data::PingResult &ping) {
        if (ping.time == 0.0) {
            ++zeroTimePings;
            return;
        }
        const std::optional<double> shift
            = m_tide ? tideShift(*m_tide, ping.time) : m_heave ? heaveShift(*m_heave, ping.time) : std::nullopt;
        if (shift) {
            ++applied;
            writer.shift(ping, *shift);
        } else {
            ++outOfRange;
        }
    });
    return finished ? Done : Cancelled;
}
