/*
 * Turns text tide tables into time and value records, one line at a time. After open(), readNext()
 * moves a cursor through the file's bytes, hands the text of a line to parseLine() and passes over
 * lines that give no record; rewind() and progress() work on the same cursor. The format, time
 * offset and scale come from the settings given at construction, so open() does not look at the
 * file name, and a caller that wants the format from the suffix asks formatFromFileName() before
 * building the reader.
 */
#include "decode/tide/TideReader.h"

#include "decode/files/ChangedWhileRead.h"
#include "util/MappedFile.h"
#include "util/TimeText.h"

#include <QDateTime>
#include <QStringList>

#include <algorithm>

namespace Tvl::Decode::Tide {

TideReader::TideReader(const TideReaderSettings &settings)
    : m_settings(settings)
{
}

TideReader::~TideReader() = default;

QString TideReader::fileFilter()
{
    return QStringLiteral("Caris/Hypack Tide File (*.tid);;QINSy Tide File (*.txt);;"
                          "Hypack TDX Tide File (*.tdx)");
}

int TideReader::formatFromFileName(const QString &name)
{
    // The last dot counts: "tide.2.TXT" gives "txt". A name without a dot (-1) or with its last
    // dot in front (0), such as ".txt", has no suffix and falls back to FormatTid.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return FormatTid;
    const QString suffix = name.mid(dot + 1).toLower();
    if (suffix == QLatin1String("txt"))
        return FormatQinsy;
    if (suffix == QLatin1String("tdx"))
        return FormatTdx;
    return FormatTid;
}

bool TideReader::open(const QString &path)
{
    close();
    auto file = std::make_unique<Util::MappedFile>(path, Util::MappedFile::defaultThreshold);
    if (!file->isOpen())
        return false;
    m_file = std::move(file);
    m_start = m_cursor = m_file->begin();
    m_path = path;
    m_readError.clear();
    return true;
}

bool TideReader::isOpen() const
{
    return m_file != nullptr;
}

// The read error stays, so a caller can still ask for it after closing.
void TideReader::close()
{
    if (!m_file)
        return;
    m_file.reset();
    // Both point into the bytes m_file held, so they must go together with it.
    m_start = m_cursor = nullptr;
}

void TideReader::rewind()
{
    if (m_file)
        m_cursor = m_start;
}

int TideReader::progress() const
{
    if (!m_file || m_file->size() == 0)
        return 0;
    // Multiplied before the division, as whole numbers would otherwise give 0 until the end: 50 of
    // 200 bytes give 25.
    return int((m_cursor - m_start) * 100 / m_file->size());
}

const TideRecord *TideReader::readNext()
{
    if (!m_file)
        return nullptr;
    const uchar *end = m_file->end();
    while (m_cursor < end) {
        // Lines end in a line feed, with or without a carriage return before it: tables
        // written on Linux and by most tools carry the line feed alone.
        const uchar *lineEnd = std::find(m_cursor, end, uchar('\n'));
        const uchar *textEnd = lineEnd;
        if (textEnd > m_cursor && textEnd[-1] == '\r')
            --textEnd;
        const QString line = QString::fromLatin1(
            reinterpret_cast<const char *>(m_cursor), int(textEnd - m_cursor));
        const uchar *lineStart = m_cursor;
        // Moved on before the line is judged, so that a line without a record is not read again. A
        // last line without a line feed ends at the end of the file.
        m_cursor = lineEnd == end ? end : lineEnd + 1;
        if (!recordIntact(*m_file, lineStart - m_start, m_cursor - lineStart, m_path,
                QStringLiteral("lines"), m_readError)) {
            // At the end, later calls return null as well instead of reading the lost bytes again.
            m_cursor = end;
            return nullptr;
        }
        if (line.isEmpty())
            continue;
        if (parseLine(line, m_record))
            return &m_record;
    }
    endsWhole(*m_file, m_cursor - m_start, m_path, QStringLiteral("lines"), m_readError);
    return nullptr;
}

bool TideReader::parseLine(const QString &line, TideRecord &record) const
{
    QString text = line;
    // In a TDX line a tab or comma stays part of its field; in the other formats it separates
    // fields as a space does.
    if (m_settings.format != FormatTdx) {
        text.replace(QLatin1Char('\t'), QLatin1Char(' '));
        text.replace(QLatin1Char(','), QLatin1Char(' '));
    }
    // Runs of separators count as one: "a, b,,c" gives three fields once the commas are spaces.
    const QStringList fields = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.size() < 3)
        return false;

    QDateTime dateTime;
    QString valueText;
    switch (m_settings.format) {
    case FormatQinsy:
        dateTime = Util::parseDateTimeDmy(fields[0], fields[1]);
        valueText = fields[2];
        break;
    case FormatTdx:
        // The value stands in the middle here, between the two fields that make up the time.
        dateTime = Util::parseDateTimeMdy(fields[2], fields[0]);
        valueText = fields[1];
        break;
    default:
        dateTime = Util::parseDateTime(fields[0], fields[1]);
        valueText = fields[2];
        break;
    }
    bool ok = false;
    // A placeholder such as QINSy's "n/a" is no level: a zero tide would move every depth.
    const double value = valueText.toDouble(&ok);
    if (!ok)
        return false;
    if (!dateTime.isValid())
        return false;
    // The record is written only after every check, so a rejected line leaves it untouched. With
    // an offset of 3600 and a scale of 0.01, a value of 250 at 10 s after 1970 becomes 2.5 at
    // 3610.
    record.time = m_settings.timeOffset + dateTime.toMSecsSinceEpoch() / 1000.0;
    record.value = value * m_settings.scale;
    return true;
}

} // namespace Tvl::Decode::Tide
