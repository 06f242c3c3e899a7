/*
 * Decodes a raw file into a list of position items and, on request, turns one system's share of
 * them into geographic and project coordinates. read fills the list, the configuration and the
 * error text together; sampleOf draws on the first two, so its result describes the last file that
 * opened.
 */
#include "viewers/RecordedPositions.h"

#include "data/RawDataRouting.h"
#include "data/raw/RawDataPos.h"
#include "decode/files/RawReadResult.h"
#include "decode/tvlraw/ReaderTvlRaw.h"
#include "geodesy/GeoTransform.h"
#include "util/IProgress.h"

#include <algorithm>

namespace {

constexpr int positionKind = 1;

} // namespace

bool RecordedPositions::read(const QString &path, Tvl::Util::IProgress *progress)
{
    Tvl::Decode::ReaderTvlRaw reader;
    reader.decodeAll = false;
    reader.keepRecordBytes = false;
    reader.decodePackets = true;
    if (!reader.open(path))
        return false;
    // Cleared only after the open succeeded, so a failed open leaves the earlier file's data in
    // place.
    m_positions.clear();
    m_readError.clear();
    m_configuration = reader.configuration();
    const Tvl::Data::RawDataRouting routing = m_configuration.getRawDataKindsBySystem();
    Tvl::Decode::RawReadResult record;
    // Ends at the first status other than a record. The result is true then as well as after a
    // cancel, so it tells only that the file opened.
    for (reader.readNext(record); record.status == Tvl::Decode::RawReadResult::StatusRecord;
         reader.readNext(record)) {
        for (const Tvl::Data::IData_Ptr &item : record.items) {
            auto raw = std::dynamic_pointer_cast<Tvl::Data::IRawData>(item);
            if (raw != nullptr && raw->getKind() == positionKind && raw->assignSystem(routing) == 1)
                m_positions.push_back(raw);
        }
        if (progress != nullptr && progress->setProgress(reader.progressPercent()))
            break;
    }
    m_readError = reader.readError();
    reader.close();
    return true;
}

PositionSample RecordedPositions::sampleOf(int systemId) const
{
    PositionSample sample;
    Tvl::GDALWrapper::GeoTransform toProject(
        Tvl::Math::CRSDef::wgs84(), m_configuration.geodeticSettings.getCRSDef(), 1);
    for (const Tvl::Data::IRawData_Ptr &item : m_positions) {
        // read filtered on the kind number, not on the class, so the cast is checked here.
        const auto *position = dynamic_cast<const Tvl::Data::RawDataPos *>(item.get());
        if (position == nullptr || item->getSource().first != systemId)
            continue;
        sample.firstTime = std::min(sample.firstTime, item->getTime());
        sample.lastTime = std::max(sample.lastTime, item->getTime());
        const Tvl::Math::Point3D recorded = position->getPosition();
        sample.geographic.push_back(recorded);
        // transform writes into its argument, hence the copy. Both lists grow together, so one
        // index means the same position in each.
        Tvl::Math::Point3D projected = recorded;
        toProject.transform(projected);
        sample.projected.push_back(projected);
    }
    return sample;
}
