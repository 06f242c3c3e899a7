#include "decode/heave/TvlHveReader.h"

#include "decode/files/ChangedWhileRead.h"
#include "util/IProgress.h"
#include "util/MappedFile.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>

namespace Tvl::Decode::DelayedHeave {

namespace {

template <typename T>
T readLe(const uchar *p)
{
    return qFromLittleEndian<T>(p);
}

double readDouble(const uchar *p)
{
    const quint64 bits = qFromLittleEndian<quint64>(p);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

float readFloat(const uchar *p)
{
    const quint32 bits = qFromLittleEndian<quint32>(p);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

TvlHveReader::TvlHveReader() = default;

TvlHveReader::~TvlHveReader() = default;

QString TvlHveReader::fileExtension() const
{
    return QStringLiteral("tvlhve");
}

QString TvlHveReader::fileFilter()
{
    return QStringLiteral("Tarvelin Heave File (*.tvlhve)");
}

bool TvlHveReader::open(const QString &path)
{
    close();
    auto file = std::make_unique<Util::MappedFile>(path, Util::MappedFile::defaultThreshold);
    if (!file->isOpen())
        return false;
    m_file = std::move(file);
    m_begin = m_file->begin();
    m_cursor = m_begin;
    m_end = m_file->end();
    m_header.reset();
    m_path = path;
    m_readError.clear();
    if (m_file->size() >= TvlFileHeader::size)
        m_header = TvlFileHeader::decode(reinterpret_cast<const char *>(m_begin), m_file->size());
    m_cursor += std::min<qint64>(TvlFileHeader::size, m_end - m_begin);
    // decode leaves the header all zero unless byte 12 is 1; the version byte must be set.
    return m_header.formatVersion != 0;
}

void TvlHveReader::close()
{
    if (!m_file)
        return;
    m_file.reset();
    m_begin = m_cursor = m_end = nullptr;
}

bool TvlHveReader::isOpen() const
{
    return m_file != nullptr;
}

bool TvlHveReader::readNext(DelayedHeaveSample &sample)
{
    if (!m_file)
        return false;
    while (m_end - m_cursor >= recordSize) {
        const quint32 length = readLe<quint32>(m_cursor);
        if (length == 0)
            break;
        const uchar *record = m_cursor;
        // A length running past the data ends it after this record.
        m_cursor += std::min<qint64>(length, m_end - m_cursor);
        if (!recordIntact(*m_file, record - m_begin, m_cursor - record, m_path,
                QStringLiteral("records"), m_readError)) {
            m_cursor = m_end;
            return false;
        }
        if (record[4] == recordType) {
            sample.time = readDouble(record + 10);
            sample.delayedHeave = readFloat(record + 18);
            sample.realTimeHeave = readFloat(record + 22);
            return true;
        }
    }
    endsWhole(*m_file, m_cursor - m_begin, m_path, QStringLiteral("records"), m_readError);
    return false;
}

int TvlHveReader::progress() const
{
    if (!m_file || m_end == m_begin)
        return 0;
    return int((m_cursor - m_begin) * 100 / (m_end - m_begin));
}

bool TvlHveReader::readRange(std::vector<DelayedHeaveSample> &out, double startTime,
    double endTime, Util::IProgress *progress)
{
    if (!m_file)
        return false;
    const double t0 = startTime == 0.0 ? -std::numeric_limits<double>::max() : startTime;
    const double t1 = endTime == 0.0 ? std::numeric_limits<double>::max() : endTime;
    out.clear();
    DelayedHeaveSample sample;
    while (readNext(sample)) {
        const bool cancel = progress && progress->setProgress(this->progress());
        if (sample.time >= t0 && sample.time <= t1)
            out.push_back(sample);
        if (cancel)
            return false;
    }
    // A file cut while read ended the records early: not the whole range.
    return m_readError.isEmpty() && !out.empty();
}

} // namespace Tvl::Decode::DelayedHeave
