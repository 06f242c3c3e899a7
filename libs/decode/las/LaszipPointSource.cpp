#include "decode/las/LaszipPointSource.h"

#include <QLibrary>

#include <cstdint>

namespace Tvl::Decode {

namespace {

// The point record of the LASzip C interface, as its public header lays it out.
struct LaszipPoint
{
    int32_t x;
    int32_t y;
    int32_t z;
    uint16_t intensity;
    uint8_t returns;
    uint8_t classification; // class in bits 0-4, withheld in bit 7
    int8_t scanAngleRank;
    uint8_t userData;
    uint16_t pointSourceId;
    int16_t extendedScanAngle;
    uint8_t extendedFlags; // point type, scanner channel, classification flags in bits 4-7
    uint8_t extendedClassification;
    uint8_t extendedReturns;
    uint8_t dummy[7];
    double gpsTime;
    uint16_t rgb[4];
    uint8_t wavePacket[29];
    int32_t extraByteCount;
    uint8_t *extraBytes;
};

using CreateFn = int (*)(void **);
using OpenReaderFn = int (*)(void *, const char *, int *);
using PointPointerFn = int (*)(void *, void **);
using ReadPointFn = int (*)(void *);
using SeekPointFn = int (*)(void *, int64_t);
using CloseReaderFn = int (*)(void *);
using DestroyFn = int (*)(void *);

const char *const libraryNames[] = { "laszip", "LASzip64" };

} // namespace

struct LaszipPointSource::Library
{
    QLibrary library;
    CreateFn create = nullptr;
    OpenReaderFn openReader = nullptr;
    PointPointerFn pointPointer = nullptr;
    ReadPointFn readPoint = nullptr;
    SeekPointFn seekPoint = nullptr;
    CloseReaderFn closeReader = nullptr;
    DestroyFn destroy = nullptr;

    bool load()
    {
        for (const char *name : libraryNames) {
            library.setFileName(QString::fromLatin1(name));
            if (library.load())
                break;
        }
        if (!library.isLoaded())
            return false;
        create = reinterpret_cast<CreateFn>(library.resolve("laszip_create"));
        openReader = reinterpret_cast<OpenReaderFn>(library.resolve("laszip_open_reader"));
        pointPointer
            = reinterpret_cast<PointPointerFn>(library.resolve("laszip_get_point_pointer"));
        readPoint = reinterpret_cast<ReadPointFn>(library.resolve("laszip_read_point"));
        seekPoint = reinterpret_cast<SeekPointFn>(library.resolve("laszip_seek_point"));
        closeReader = reinterpret_cast<CloseReaderFn>(library.resolve("laszip_close_reader"));
        destroy = reinterpret_cast<DestroyFn>(library.resolve("laszip_destroy"));
        return create && openReader && pointPointer && readPoint && closeReader && destroy;
    }
};

LaszipPointSource::LaszipPointSource()
    : m_library(std::make_unique<Library>())
{
    if (!m_library->load())
        m_library.reset();
}

LaszipPointSource::~LaszipPointSource()
{
    close();
}

bool LaszipPointSource::isLibraryAvailable()
{
    Library probe;
    return probe.load();
}

bool LaszipPointSource::open(const QString &path, const LasHeader &header, QString &error)
{
    close();
    if (!m_library) {
        error = QStringLiteral("LASzip library not available");
        return false;
    }
    int compressed = 0;
    void *point = nullptr;
    if (m_library->create(&m_reader) != 0 || !m_reader
        || m_library->openReader(m_reader, path.toUtf8().constData(), &compressed) != 0
        || m_library->pointPointer(m_reader, &point) != 0 || !point) {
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
    const auto *p = static_cast<const LaszipPoint *>(m_point);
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
