#include "project/ProjectPingQuery.h"

Tvl::Sp::PingQuery toPingQuery(const Tvl::Sp::FileQueryResults &results)
{
    Tvl::Sp::PingQuery query;
    query.reserve(results.size());
    for (const Tvl::Sp::FileQueryResult &file : results) {
        Tvl::Sp::PingQueryFile &out = query.emplace_back();
        out.path = file.filePath.toStdWString();
        out.fileId = file.fileId;
        out.records.reserve(file.values.size());
        for (const Tvl::Sp::SpatialValue &value : file.values) {
            Tvl::Sp::PingQueryRecord &r = out.records.emplace_back();
            r.minX = value.box[0];
            r.minY = value.box[1];
            r.maxX = value.box[2];
            r.maxY = value.box[3];
            r.recordPosition = qint64(value.record.position);
            r.recordLength = qint32(value.record.size);
            const Tvl::Sp::sRotation &rotation = value.record.m_Rotation;
            r.f1 = rotation.axisX;
            r.f2 = rotation.axisY;
            r.f3 = rotation.halfSize2;
            r.f4 = rotation.halfSize1;
            r.g1 = rotation.m_bDir2XInv;
            r.g2 = rotation.m_bDir2YInv;
        }
    }
    return query;
}
