#include "traject/AnomalyDetection.h"

#include "data/traject/Trajectory.h"

#include <QSettings>

#include <cmath>
#include <limits>

namespace Tvl::Traject {

float horizontalError(const Position &position)
{
    return std::sqrt(position.sigmaX * position.sigmaX + position.sigmaY * position.sigmaY);
}

AnomalyDetection::AnomalyDetection(const AnomalyDetection &other)
{
    *this = other;
}

AnomalyDetection &AnomalyDetection::operator=(const AnomalyDetection &other)
{
    includeAccepted = other.includeAccepted;
    checkGpsQuality = other.checkGpsQuality;
    acceptedQualities = other.acceptedQualities;
    checkZError = other.checkZError;
    maxZError = other.maxZError;
    checkXyError = other.checkXyError;
    maxXyError = other.maxXyError;
    checkTimeOut = other.checkTimeOut;
    maxTimeOut = other.maxTimeOut;
    extendTimeBefore = other.extendTimeBefore;
    extendTimeAfter = other.extendTimeAfter;
    newlyAccepted = 0;
    return *this;
}

bool AnomalyDetection::operator==(const AnomalyDetection &o) const
{
    return includeAccepted == o.includeAccepted && checkGpsQuality == o.checkGpsQuality
        && acceptedQualities == o.acceptedQualities && checkZError == o.checkZError
        && maxZError == o.maxZError && checkXyError == o.checkXyError
        && maxXyError == o.maxXyError && checkTimeOut == o.checkTimeOut
        && maxTimeOut == o.maxTimeOut && extendTimeBefore == o.extendTimeBefore
        && extendTimeAfter == o.extendTimeAfter;
}

void AnomalyDetection::save(QSettings &settings) const
{
    settings.beginGroup(QStringLiteral("AnomalyDetection"));
    settings.setValue(QStringLiteral("CheckGPSQuality"), checkGpsQuality);
    settings.setValue(QStringLiteral("CheckXYError"), checkXyError);
    settings.setValue(QStringLiteral("MaxXYError"), maxXyError);
    settings.setValue(QStringLiteral("CheckZError"), checkZError);
    settings.setValue(QStringLiteral("MaxZError"), maxZError);
    settings.setValue(QStringLiteral("CheckPosTimeOut"), checkTimeOut);
    settings.setValue(QStringLiteral("MaxPosTimeOut"), maxTimeOut);
    settings.setValue(QStringLiteral("ExtendTimeBefore"), extendTimeBefore);
    settings.setValue(QStringLiteral("ExtendTimeAfter"), extendTimeAfter);
    settings.setValue(QStringLiteral("IncludeAccepted"), includeAccepted);
    settings.endGroup();
}

bool AnomalyDetection::load(QSettings &settings)
{
    settings.beginGroup(QStringLiteral("AnomalyDetection"));
    const bool present = settings.contains(QStringLiteral("CheckGPSQuality"));
    const auto read = [&settings](const char *key, auto &value) {
        using T = std::decay_t<decltype(value)>;
        value = settings.value(QLatin1String(key), value).template value<T>();
    };
    read("CheckGPSQuality", checkGpsQuality);
    read("CheckXYError", checkXyError);
    read("MaxXYError", maxXyError);
    read("CheckZError", checkZError);
    read("MaxZError", maxZError);
    read("CheckPosTimeOut", checkTimeOut);
    read("MaxPosTimeOut", maxTimeOut);
    read("ExtendTimeBefore", extendTimeBefore);
    read("ExtendTimeAfter", extendTimeAfter);
    read("IncludeAccepted", includeAccepted);
    settings.endGroup();
    return present;
}

AnomalyCollection AnomalyDetection::execute(Trajectory &trajectory, Util::IProgress * /*progress*/)
{
    auto &pos = trajectory.positions;
    if (includeAccepted) {
        for (Position &p : pos) {
            p.rejectCode = 0;
            p.flags &= ~Position::FlagAccepted;
        }
    }
    if (checkGpsQuality)
        applyCheck(trajectory, RejectGpsQuality,
            [this](const Position &p) { return acceptedQualities.count(p.quality) == 0; });
    if (checkXyError)
        applyCheck(trajectory, RejectXyError,
            [this](const Position &p) { return horizontalError(p) > maxXyError; });
    if (checkZError)
        applyCheck(trajectory, RejectZError,
            [this](const Position &p) { return p.sigmaZ > maxZError; });
    if (checkTimeOut) {
        // Fed every position in order: the gap flags the position after it, and a change of
        // file is never a gap.
        struct Previous
        {
            double time = std::numeric_limits<double>::lowest();
            qint16 fileNumber = 0;
        };
        auto previous = std::make_shared<Previous>();
        const double limit = maxTimeOut;
        applyCheck(trajectory, RejectTimeOut, [previous, limit](const Position &p) {
            const bool gap = previous->time != std::numeric_limits<double>::lowest()
                && p.fileNumber == previous->fileNumber && std::fabs(p.time - previous->time) > limit;
            previous->time = p.time;
            previous->fileNumber = p.fileNumber;
            return gap;
        });
    }
    for (Position &p : pos) {
        if ((p.flags & Position::FlagAccepted) == 0 && p.rejectCode == 0) {
            p.flags |= Position::FlagAccepted;
            ++newlyAccepted;
        }
    }
    return AnomalyCollection(trajectory);
}

void AnomalyDetection::applyCheck(
    Trajectory &trajectory, uint16_t rejectBit, const Predicate &predicate) const
{
    auto &pos = trajectory.positions;
    if (pos.size() < 2)
        return;
    IndexRuns runs;
    for (uint64_t i = 0; i < pos.size(); ++i) {
        const Position &p = pos[i];
        // Evaluated for every position so that a stateful check sees them all.
        const bool hit = predicate(p) && (p.flags & Position::FlagAccepted) == 0;
        if (!hit)
            continue;
        if (!runs.empty() && runs.back().second + 1 == i)
            runs.back().second = i;
        else
            runs.emplace_back(i, i);
    }
    for (const auto &[first, last] : extendRuns(trajectory, std::move(runs))) {
        for (uint64_t i = first; i <= last; ++i) {
            pos[i].rejectCode = qint16(uint16_t(pos[i].rejectCode) | rejectBit);
            pos[i].flags &= ~Position::FlagAccepted;
        }
    }
}

IndexRuns AnomalyDetection::extendRuns(const Trajectory &trajectory, IndexRuns runs) const
{
    if (extendTimeBefore == 0.0 && extendTimeAfter == 0.0)
        return runs;
    const auto &pos = trajectory.positions;
    const uint64_t lastIndex = pos.size() - 1;
    for (auto &[first, last] : runs) {
        const double firstTime = pos[first].time;
        const double lastTime = pos[last].time;
        if (extendTimeBefore != 0.0)
            while (first > 0 && firstTime - pos[first - 1].time < extendTimeBefore)
                --first;
        if (extendTimeAfter != 0.0)
            while (last < lastIndex && pos[last + 1].time - lastTime < extendTimeAfter)
                ++last;
    }
    IndexRuns merged;
    for (const auto &run : runs) {
        if (!merged.empty() && run.first <= merged.back().second)
            merged.back().second = std::max(merged.back().second, run.second);
        else
            merged.push_back(run);
    }
    return merged;
}

} // namespace Tvl::Traject
