#include "decode/las/LaszipPointSource.h"

#include "decode/las/LaszipLibrary.h"

#include <cstdint>

namespace Tvl::Decode {

LaszipPointSource::LaszipPointSource()
    : m_library(LaszipLibrary::instance())
{
}

LaszipPointSource::~LaszipPointSource()
{
    close();
}

bool LaszipPointSource::isLibraryAvailable()
{
    return LaszipLibrary::instance() != nullptr;
}

bool LaszipPointSource::open(const QString &path, const LasHeader &header, QString &error)
{
    close();
    if (!m_library) {
        error = LaszipLibrary::missingText();
        return false;
    }
    int compressed = 0;
    LaszipPoint *point = nullptr;
    if (m_library->create(&m_reader) != 0 || !m_reader
        || m_library->openReader(m_reader, path.toUtf8().constData(), &compressed) != 0
        || m_library->getPointPointer(m_reader, &point) != 0 || !point) {
        error = QStringLiteral("LAZ file cannot be opened");
        close();
        return false;
    }
    m_point = point;
    m_pointFormat = header.pointFormat;
    m_nextIndex = 0;
    return true;
}

void LaszipPointSource::close()
{
    if (m_library && m_reader) {
        m_library->closeReader(m_reader);
        m_library->destroy(m_reader);
    }
    m_reader = nullptr;
    m_point = nullptr;
}

bool LaszipPointSource::readPoint(quint64 index, LasPoint &point)
{
    if (!m_reader || !m_point)
        return false;
    if (index != m_nextIndex) {
        if (!m_library->seekPoint || m_library->seekPoint(m_reader, int64_t(index)) != 0)
            return false;
        m_nextIndex = index;
    }
    if (m_library->readPoint(m_reader) != 0)
        return false;
    ++m_nextIndex;
    const LaszipPoint *p = m_point;
    point.x = p->x;
    point.y = p->y;
    point.z = p->z;
    point.intensity = p->intensity;
    if (m_pointFormat >= 6) {
        point.classification = p->extendedClassification;
        point.withheld = (p->extendedFlags >> 4) & 0x04;
    } else {
        point.classification = p->classification & 0x1F;
        point.withheld = p->classification & 0x80;
    }
    point.gpsTime = p->gpsTime;
    point.red = p->rgb[0];
    point.green = p->rgb[1];
    point.blue = p->rgb[2];
    return true;
}

} // namespace Tvl::Decode
