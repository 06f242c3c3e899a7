#include "project/QueryPingIterator.h"

namespace Tvl::Sp {

QueryRecords::QueryRecords(const FileQueryResults &results)
{
    query.reserve(results.size());
    for (const FileQueryResult &file : results) {
        PingQueryFile &selected = query.emplace_back();
        selected.path = file.filePath.toStdWString();
        selected.fileId = file.fileId;
        selected.records.reserve(file.values.size());
        for (const SpatialValue &value : file.values) {
            PingQueryRecord &record = selected.records.emplace_back();
            record.minX = value.box[0];
            record.minY = value.box[1];
            record.maxX = value.box[2];
            record.maxY = value.box[3];
            record.recordPosition = qint64(value.record.position);
            record.recordLength = qint32(value.record.size);
            record.f1 = value.record.m_Rotation.axisX;
            record.f2 = value.record.m_Rotation.axisY;
            record.f3 = value.record.m_Rotation.halfSize2;
            record.f4 = value.record.m_Rotation.halfSize1;
            record.g1 = value.record.m_Rotation.m_bDir2XInv;
            record.g2 = value.record.m_Rotation.m_bDir2YInv;
        }
    }
}

QueryPingIterator::QueryPingIterator(const FileQueryResults &results, PointFileCache &cache)
    : QueryRecords(results)
    , PingResultIterator(QueryRecords::query, cache)
{ }

QueryPingIterator::~QueryPingIterator() = default;

} // namespace Tvl::Sp
