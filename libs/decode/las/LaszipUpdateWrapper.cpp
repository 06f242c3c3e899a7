#include "decode/las/LaszipUpdateWrapper.h"

#include "data/results/PingResult.h"
#include "decode/files/IPointExporter.h"
#include "decode/las/LasBeamPoint.h"
#include "decode/las/LasPartFile.h"
#include "decode/las/LaszipLibrary.h"
#include "decode/las/PointExporterLas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Tvl::Decode {

LaszipUpdateWrapper::LaszipUpdateWrapper()
    : m_library(LaszipLibrary::instance())
{
}

LaszipUpdateWrapper::~LaszipUpdateWrapper()
{
    closeHandles();
    if (!m_partPath.isEmpty()) {
        QFile::remove(m_partPath);
    }
}

bool LaszipUpdateWrapper::openFile(const QString &path, double, double, double)
{
    closeHandles();
    m_error.clear();
    if (!QFileInfo::exists(path)) {
        m_error = QStringLiteral("%1 does not exist").arg(QDir::toNativeSeparators(path));
        return false;
    }
    if (!m_library) {
        m_error = LaszipLibrary::missingText();
        return false;
    }
    m_output = PointExporterLas::editFileName(path);
    m_partPath = LasPartFile::partPathFor(m_output);
    QFile::remove(m_partPath);
    int compressed = 0;
    LaszipHeader *header = nullptr;
    bool ok = m_library->create(&m_reader) == 0 && m_reader
        && m_library->openReader(m_reader, path.toUtf8().constData(), &compressed) == 0
        && m_library->getHeaderPointer(m_reader, &header) == 0 && header
        && m_library->getPointPointer(m_reader, &m_point) == 0 && m_point;
    if (ok) {
        m_header = header;
        m_count = header->numberOfPointRecords != 0 ? header->numberOfPointRecords
                                                    : header->extendedNumberOfPointRecords;
        ok = m_library->create(&m_writer) == 0 && m_writer
            && m_library->setHeader(m_writer, header) == 0
            && m_library->openWriter(m_writer, m_partPath.toUtf8().constData(), compressed) == 0;
    }
    if (!ok) {
        m_error = m_library->errorText(m_writer ? m_writer : m_reader,
            QStringLiteral("Cannot update %1").arg(QDir::toNativeSeparators(path)));
        closeHandles();
        QFile::remove(m_partPath);
        return false;
    }
    m_next = 0;
    return true;
}

LasPointCopy LaszipUpdateWrapper::copyPoint(const Data::PingBeam *beam)
{
    if (m_library->readPoint(m_reader) != 0) {
        m_error = m_library->errorText(m_reader, QStringLiteral("A point cannot be read"));
        return LasPointCopy::Failed;
    }
    LasPointCopy copied = LasPointCopy::Copied;
    // X and Y are never edited; Z only by a height edit of the project. A height that does not
    // fit leaves the point as it was.
    int32_t z = 0;
    if (beam
        && !lasEditedHeight(
            m_point->z, m_header->offset[2], m_header->scale[2], heightEditOf(*beam), z)) {
        copied = LasPointCopy::HeightRefused;
    } else if (beam) {
        m_point->z = z;
        const bool rejected = isRejectedBeam(beam[0]);
        const uint8_t classification = beam->classification & 0x1f;
        if ((m_header->pointDataFormat & 0x3f) >= 6) {
            m_point->extendedClassification = classification;
            m_point->extendedFlags
                = uint8_t((m_point->extendedFlags & ~0x40) | (rejected ? 0x40 : 0));
        }
        m_point->classification
            = uint8_t((m_point->classification & 0x60) | classification | (rejected ? 0x80 : 0));
    }
    if (m_library->setPoint(m_writer, m_point) != 0 || m_library->writePoint(m_writer) != 0) {
        m_error = m_library->errorText(m_writer, QStringLiteral("A point cannot be written"));
        return LasPointCopy::Failed;
    }
    ++m_next;
    return copied;
}

bool LaszipUpdateWrapper::writePing(const Data::PingResult &ping, bool, bool)
{
    if (ping.beams.empty() || !isOpen()) {
        return false;
    }
    return copyPointsOfPing(ping, m_count, m_next,
        [this](const Data::PingBeam *beam) { return copyPoint(beam); }, m_error);
}

bool LaszipUpdateWrapper::closeFile()
{
    if (!isOpen()) {
        return true;
    }
    bool ok = true;
    while (ok && m_next < m_count) {
        ok = copyPoint(nullptr) != LasPointCopy::Failed;
    }
    ok = closeHandles() && ok;
    if (!ok) {
        QFile::remove(m_partPath);
        if (m_error.isEmpty()) {
            m_error = QStringLiteral("Cannot complete %1").arg(QDir::toNativeSeparators(m_output));
        }
        return false;
    }
    return LasPartFile::replace(m_partPath, m_output, m_error);
}

bool LaszipUpdateWrapper::closeHandles()
{
    bool ok = true;
    if (m_writer) {
        ok = m_library->closeWriter(m_writer) == 0 && ok;
        ok = m_library->destroy(m_writer) == 0 && ok;
    }
    if (m_reader) {
        ok = m_library->closeReader(m_reader) == 0 && ok;
        ok = m_library->destroy(m_reader) == 0 && ok;
    }
    m_writer = nullptr;
    m_reader = nullptr;
    m_header = nullptr;
    m_point = nullptr;
    m_count = 0;
    m_next = 0;
    return ok;
}

} // namespace Tvl::Decode
