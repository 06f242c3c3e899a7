/*
 * Writes beams as LAS points through one LASzip handle, which the constructor creates and the
 * destructor destroys. Openings, points and closing all go through that handle: openFile fills the
 * library's header and starts the part file, writePing refills the library's one point record for
 * each chosen beam, and closeFile puts the finished file in place. m_open tells whether a writer
 * is running and so whether there is one to close or drop. Failed library calls leave their text
 * in m_error.
 */
#include "decode/las/LaszipWriteWrapper.h"

#include "data/results/PingResult.h"
#include "decode/las/LasBeamPoint.h"
#include "decode/las/LasPartFile.h"
#include "decode/las/LaszipLibrary.h"

#include <QDate>
#include <QFile>

#include <cstring>

namespace Tvl::Decode {

LaszipWriteWrapper::LaszipWriteWrapper(bool compressed)
    : m_library(LaszipLibrary::instance())
    , m_compressed(compressed)
{
    if (!m_library) {
        m_error = LaszipLibrary::missingText();
    } else if (m_library->create(&m_handle) != 0) {
        // The null handle is what isUsable reports and what makes openFile refuse.
        m_handle = nullptr;
        m_error = QStringLiteral("LASzip writer cannot be created");
    }
}

LaszipWriteWrapper::~LaszipWriteWrapper()
{
    // The writer is closed before its handle is destroyed; a file not completed by closeFile is
    // discarded here.
    drop();
    if (m_handle) {
        m_library->destroy(m_handle);
    }
}

bool LaszipWriteWrapper::openFile(const QString &path, double refX, double refY, double refZ)
{
    // A file still being written is given up, not completed.
    drop();
    if (!m_handle) {
        return false;
    }
    LaszipHeader *header = nullptr;
    if (m_library->getHeaderPointer(m_handle, &header) != 0 || !header) {
        m_error = m_library->errorText(m_handle, QStringLiteral("LASzip header not available"));
        return false;
    }
    header->globalEncoding = 1;
    header->versionMajor = 1;
    header->versionMinor = 2;
    std::memset(header->systemIdentifier, 0, sizeof header->systemIdentifier);
    // The 16 characters are copied without their terminator; the zeros set before end the text.
    std::memcpy(header->systemIdentifier, "Tarvelin Sweldra", 16);
    const QDate today = QDate::currentDate();
    header->fileCreationDay = uint16_t(today.dayOfYear());
    header->fileCreationYear = uint16_t(today.year());
    header->pointDataFormat = 3;
    header->pointDataRecordLength = LasWriter::RecordLength;
    // Counts and extents start at zero; updateInventory gathers the real ones point by point.
    header->numberOfPointRecords = 0;
    header->numberOfPointsByReturn[0] = 0;
    const double reference[3] = { refX, refY, refZ };
    for (int i = 0; i < 3; ++i) {
        header->scale[i] = LasWriter::Scale;
        // LAS stores coordinates as 32-bit steps of the scale from this offset, so it has to lie
        // near the points.
        header->offset[i] = LasWriter::offsetFor(reference[i]);
    }
    header->maxX = header->minX = header->maxY = header->minY = header->maxZ = header->minZ = 0.0;

    m_path = path;
    m_partPath = LasPartFile::partPathFor(path);
    QFile::remove(m_partPath);
    if (m_library->openWriter(m_handle, m_partPath.toUtf8().constData(), m_compressed ? 1 : 0)
        != 0) {
        m_error = m_library->errorText(
            m_handle, QStringLiteral("Cannot open %1 for writing").arg(path));
        // m_open is still false, so drop() would not remove this file.
        QFile::remove(m_partPath);
        return false;
    }
    m_open = true;
    return true;
}

bool LaszipWriteWrapper::writePing(const Data::PingResult &ping, bool accepted, bool rejected)
{
    LaszipPoint *record = nullptr;
    // m_open is tested before the library is called, since only an open writer guarantees a
    // handle.
    if (ping.beams.empty() || !m_open || m_library->getPointPointer(m_handle, &record) != 0
        || !record) {
        return false;
    }
    bool ok = true;
    for (const Data::PingBeam &beam : ping.beams) {
        const bool isRejected = isRejectedBeam(beam);
        if (!((accepted && !isRejected) || (rejected && isRejected))) {
            continue;
        }
        const LasWriter::Point point = lasPointOf(beam, ping);
        // The record belongs to the library and is reused, so only the fields before
        // extraByteCount are cleared.
        std::memset(record, 0, offsetof(LaszipPoint, extraByteCount));
        record->intensity = point.intensity;
        // Return number 1 in the low three bits and one return in total from bit 3, together 9.
        record->returns = 1 | (1 << 3);
        // The top bit marks a withheld point: class 2 becomes 0x82.
        record->classification = uint8_t(point.classification | (point.withheld ? 0x80 : 0));
        record->pointSourceId = point.pointSourceId;
        record->gpsTime = point.gpsTime;
        record->rgb[0] = point.red;
        record->rgb[1] = point.green;
        record->rgb[2] = point.blue;
        const double coordinates[3] = { point.x, point.y, point.z };
        // The first failure skips the rest, so the inventory counts only points that were written.
        // The loop then goes on with the next beam.
        if (m_library->setCoordinates(m_handle, coordinates) != 0
            || m_library->writePoint(m_handle) != 0
            || m_library->updateInventory(m_handle) != 0) {
            m_error = m_library->errorText(m_handle, QStringLiteral("A point cannot be written"));
            ok = false;
        }
    }
    return ok;
}

bool LaszipWriteWrapper::closeFile()
{
    if (!m_open) {
        return true;
    }
    // Cleared first, so that a failed close is not repeated by drop() in the destructor.
    m_open = false;
    if (m_library->closeWriter(m_handle) != 0) {
        m_error = m_library->errorText(m_handle, QStringLiteral("Cannot complete %1").arg(m_path));
        QFile::remove(m_partPath);
        return false;
    }
    return LasPartFile::replace(m_partPath, m_path, m_error);
}

void LaszipWriteWrapper::drop()
{
    if (m_open) {
        m_library->closeWriter(m_handle);
        m_open = false;
        QFile::remove(m_partPath);
    }
}

} // namespace Tvl::Decode
