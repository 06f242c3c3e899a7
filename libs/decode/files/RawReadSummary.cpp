#include "decode/files/RawReadSummary.h"

#include "util/log/ProcessLog.h"

#include <algorithm>
#include <numeric>

namespace Tvl::Decode {

namespace {

// Item kinds of multibeam, single-beam and laser pings.
constexpr qint32 multibeamKind = 4;
constexpr qint32 singleBeamKind = 5;
constexpr qint32 laserKind = 9;

bool isPing(const Data::IData_Ptr &item)
{
    if (!item)
        return false;
    const qint32 kind = item->getKind();
    return kind == multibeamKind || kind == singleBeamKind || kind == laserKind;
}

qint64 total(const std::map<QString, qint64> &counts)
{
    return std::accumulate(counts.begin(), counts.end(), qint64(0),
        [](qint64 sum, const auto &entry) { return sum + entry.second; });
}

QString listed(const std::map<QString, qint64> &counts)
{
    QStringList parts;
    for (const auto &[kind, count] : counts)
        parts << kind + QStringLiteral(": ") + QString::number(count);
    return parts.isEmpty()
        ? QString()
        : QStringLiteral(" (") + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace

void RawReadSummary::addRead(const QString &kind, bool ping)
{
    ++m_read[kind];
    if (ping)
        ++m_pings;
}

void RawReadSummary::addSkipped(const QString &kind, bool pingSized)
{
    ++m_skipped[kind];
    if (pingSized)
        ++m_pingSizedSkipped;
}

void RawReadSummary::addDamaged(qint64 bytes, bool pingSized)
{
    addSkipped(QStringLiteral("damaged"), pingSized);
    m_damagedBytes += bytes;
}

void RawReadSummary::addRecord(
    const QString &kind, const std::vector<Data::IData_Ptr> &items, bool pingSized)
{
    if (items.empty())
        addSkipped(kind, pingSized);
    else
        addRead(kind, std::any_of(items.begin(), items.end(), isPing));
}

void RawReadSummary::clear()
{
    *this = RawReadSummary();
}

qint64 RawReadSummary::readCount() const
{
    return total(m_read);
}

qint64 RawReadSummary::skippedCount() const
{
    return total(m_skipped);
}

QString RawReadSummary::text(const QString &fileName) const
{
    QString summary = QStringLiteral("%1: read %2 records%3, skipped %4%5")
                          .arg(fileName)
                          .arg(readCount())
                          .arg(listed(m_read))
                          .arg(skippedCount())
                          .arg(listed(m_skipped));
    if (m_damagedBytes > 0)
        summary += QStringLiteral(", %1 damaged bytes passed over").arg(m_damagedBytes);
    return summary;
}

QString RawReadSummary::undecodedPingsWarning(const QString &fileName) const
{
    if (!pingsUndecoded())
        return {};
    return QStringLiteral("%1 gave no ping: %2 records that could hold pings were not "
                          "decoded%3")
        .arg(fileName)
        .arg(m_pingSizedSkipped)
        .arg(listed(m_skipped));
}

QString RawReadSummary::log(const QString &fileName) const
{
    if (m_read.empty() && m_skipped.empty())
        return {};
    Util::ProcessLog::info(text(fileName));
    const QString warning = undecodedPingsWarning(fileName);
    if (!warning.isEmpty())
        Util::ProcessLog::error(warning);
    return warning;
}

} // namespace Tvl::Decode
