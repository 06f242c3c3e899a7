/*
 * Adds height shifts to pings file by file, with file ids and shifts paired by position in two
 * vectors. execute works on copies of both, so the id -1 can be spread over the enabled files
 * while the members, and the name built from them, keep what was asked for. The pings of each file
 * are queried and then shifted one by one through a single PingShiftWriter.
 */
#include "editing/operations/SopManualPingHeightShift.h"

#include "decode/sp/PingResultIterator.h"
#include "history/UndoKind.h"
#include "editing/operations/PingShiftWriter.h"
#include "project/SpatialAccessor.h"
#include "store/Index.h"
#include "util/IProgress.h"

#include <QCoreApplication>

SopManualPingHeightShift::SopManualPingHeightShift(
    int32_t fileId, double shift, const std::optional<Tvl::Math::OrientedBox2D> &area)
    : m_fileIds{fileId}
    , m_shifts{shift}
    , m_area(area)
{
}

SopManualPingHeightShift::SopManualPingHeightShift(
    const std::vector<int32_t> &fileIds, const std::vector<double> &shifts)
    : m_fileIds(fileIds)
    , m_shifts(shifts)
{
    // execute reads both vectors with one counter, so their lengths must agree: 3 ids with 2
    // shifts get 0.0 for the third, and surplus shifts are dropped.
    m_shifts.resize(m_fileIds.size(), 0.0);
}

int SopManualPingHeightShift::undoKind() const
{
    return UndoManualHeightShift;
}

QString SopManualPingHeightShift::name() const
{
    const QString shift = m_shifts.size() == 1 ? QString::number(m_shifts.front(), 'f', 3)
                                               : QStringLiteral("various shifts");
    QString files;
    if (m_fileIds.size() != 1)
        files = QStringLiteral("[%1 files]").arg(m_fileIds.size());
    else if (m_fileIds.front() == -1)
        files = QStringLiteral("[all files]");
    else
        files = QStringLiteral("[ID:%1]").arg(m_fileIds.front());
    return QStringLiteral("Manual Ping Height Shift") + QStringLiteral(" (") + shift
        + QStringLiteral(")") + QStringLiteral(" ") + files;
}

ISpatialOperation::OperationResult SopManualPingHeightShift::execute(
    SpatialAccessor &accessor, Tvl::Util::IProgress &progress)
{
    progress.setText(QCoreApplication::translate("SopManualPingHeightShift", "Applying Height Shift(s)"));
    Tvl::Sp::Index &index = accessor.getIndex();
    std::vector<int32_t> ids = m_fileIds;
    std::vector<double> shifts = m_shifts;
    // Only a lone -1 is spread over the files; in a longer list it is looked up like an ordinary
    // id.
    if (ids.size() == 1 && ids.front() == -1) {
        const double value = shifts.front();
        ids.clear();
        shifts.clear();
        for (const auto &entry : index.entries()) {
            if (index.isFileEnabled(entry.first)) {
                ids.push_back(entry.first);
                shifts.push_back(value);
            }
        }
    }
    if (ids.empty())
        return Done;
    PingShiftWriter writer(accessor);
    const int n = int(ids.size());
    for (int i = 0; i < n; ++i) {
        const int32_t id = ids[size_t(i)];
        if (index.find(id) == index.end())
            return Failed;
        Tvl::Sp::FileQueryResults query;
        // The area query is given -1 instead of the id, so it may return pings of other files. The
        // fileId test in the loop below keeps those from being shifted.
        const bool queried = m_area ? index.queryPingsInArea(query, *m_area, -1)
                                    : index.readPingsOfFile(query, id);
        if (!queried)
            return Failed;
        auto pings = accessor.createPingIterator(query);
        while (pings->next()) {
            if (pings->ping().fileId == id)
                writer.shift(pings->ping(), shifts[size_t(i)]);
            if (progress.setProgress(filePercent(pings->progress(), i, n)))
                return Cancelled;
        }
    }
    return Done;
}
