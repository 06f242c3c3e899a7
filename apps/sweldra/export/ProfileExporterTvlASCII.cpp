/*
 * Writes profiles as lines of text into one file that is held open between calls. The options come
 * in through init, open creates the file, and each writeProfile call appends an optional header
 * and one line per sample. A failed write is remembered until the next open, so close can report
 * it for the whole file.
 */
#include "export/ProfileExporterTvlASCII.h"

#include "export/ProfileData.h"

#include "grid/tools/CellAttributeNames.h"
#include "util/IProgress.h"

namespace {

// QString::number ignores the locale, so the decimal sign is a point and cannot clash with the
// comma between fields. 12.3456 becomes 12.346.
QString number(double value)
{
    return QString::number(value, 'f', 3);
}

} // namespace

ProfileExporterTvlASCII::ProfileExporterTvlASCII(const QString &format)
    : m_format(format)
{
}

ProfileExporterTvlASCII::~ProfileExporterTvlASCII()
{
    close();
}

QString ProfileExporterTvlASCII::fileExtension() const
{
    return QStringLiteral("txt");
}

bool ProfileExporterTvlASCII::init(const ProfileExportOptions &options, const Tvl::Math::CRSDef &crs)
{
    m_options = options;
    m_crs = crs;
    return true;
}

bool ProfileExporterTvlASCII::open(const QString &path)
{
    close();
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The member is set only after a successful open, so isOpen stays false after a failure.
    m_file = std::move(file);
    m_writeFailed = false;
    return true;
}

bool ProfileExporterTvlASCII::close()
{
    if (!m_file)
        return true;
    // Flushing pushes buffered bytes out, which can fail although each write succeeded; the result
    // counts towards the return value.
    const bool flushed = m_file->flush();
    m_file->close();
    const bool ok = flushed && !m_writeFailed && m_file->error() == QFileDevice::NoError;
    m_file.reset();
    return ok;
}

bool ProfileExporterTvlASCII::isOpen() const
{
    return m_file != nullptr;
}

QString ProfileExporterTvlASCII::headerLine(const QString &name, const ProfileData &data, int attribute)
{
    // Empty samples are left out, so their placeholder value does not enter the length and the
    // line runs straight across the gap.
    Tvl::Math::PolyLine3D dataLine;
    for (const ProfileSample &s : data.samples) {
        if (!s.isEmpty())
            dataLine.addPoint(Tvl::Math::Point3D(s.x, s.y, s.value));
    }
    return QStringLiteral("#Line:") + name + QStringLiteral(",ProfileLength2D:") + number(data.line.length2D())
        + QStringLiteral(",DataLength3D:") + number(dataLine.length3D()) + QStringLiteral(",Attribute:")
        + Tvl::Grid::attributeName(attribute, false);
}

// With x 1, y 2, an empty value and along 3 the line is "1.000,2.000,,3.000", so the number of
// fields stays the same.
QString ProfileExporterTvlASCII::sampleLine(double x, double y, double value, double along)
{
    // A value still empty (ends left open by interpolation) is written as an empty field.
    const QString v = value == ProfileSample::emptyValue ? QString() : number(value);
    return number(x) + QLatin1Char(',') + number(y) + QLatin1Char(',') + v + QLatin1Char(',') + number(along);
}

bool ProfileExporterTvlASCII::writeLine(const QString &line)
{
    const QByteArray bytes = (line + QLatin1Char('\n')).toLatin1();
    if (m_file->write(bytes) != bytes.size())
        m_writeFailed = true;
    return !m_writeFailed;
}

bool ProfileExporterTvlASCII::writeProfile(
    const QString &name, const ProfileData &data, Tvl::Util::IProgress *progress)
{
    if (!m_file)
        return false;
    if (m_options.exportHeader && !writeLine(headerLine(name, data, m_options.gridCellAttribute)))
        return false;
    const size_t n = data.samples.size();
    for (size_t i = 0; i < n; ++i) {
        const ProfileSample &s = data.samples[i];
        if (!writeLine(sampleLine(s.x, s.y, s.value, s.along)))
            return false;
        // A cancel returns false like a write error, and the lines written so far stay in the
        // file.
        if (progress && progress->setProgress(int(100 * i / n)))
            return false;
    }
    return true;
}
