/*
 * Reads a mapped text file into positions and leaves the line syntax and the choice of first and
 * last data line to the derived class. open() maps the file and fills the summary from those two
 * lines; read() then walks every line and stores what parseLine() accepts. A read needs the file
 * to be open, not the summary to be valid.
 */
#include "traject/TextPositionReader.h"

#include "data/traject/Trajectory.h"
#include "traject/TextLines.h"
#include "traject/TrajectoryFill.h"
#include "util/MappedFile.h"
#include "util/MappedRecords.h"

namespace Tvl::Traject {

TextPositionReader::TextPositionReader(qint32 format)
    : m_file(std::make_unique<Util::MappedFile>())
    , m_format(format)
{ }

TextPositionReader::~TextPositionReader() = default;

FileInfo TextPositionReader::open(const QString &path, bool forReading)
{
    FileInfo info;
    info.sourceFormat = info.fileFormat = m_format;
    close();
    if (!forReading || !m_file->open(path))
        return info;
    m_path = path;
    const TextLines lines(m_file->begin(), m_file->size());
    QString firstText, lastText;
    qint64 headerSize = 0;
    Position first, last;
    // A failure here leaves info.valid unset while the file stays open.
    if (!findEnds(lines, firstText, lastText, headerSize) || !parseLine(firstText, first)
        || !parseLine(lastText, last))
        return info;
    info.valid = true;
    info.geographic = true;
    info.startTime = first.time;
    info.endTime = last.time;
    // The count is an estimate from the mean of two trimmed lines: 10200 bytes with a 200-byte
    // header and a mean of 100 give 100 positions.
    const qint64 meanLength = (firstText.size() + lastText.size()) / 2;
    info.positionCount = meanLength > 0 ? (m_file->size() - headerSize) / meanLength : 0;
    return info;
}

void TextPositionReader::close()
{
    m_file->close();
}

bool TextPositionReader::isOpen() const
{
    return m_file->isOpen();
}

bool TextPositionReader::read(Trajectory &trajectory, double, double, Util::IProgress *progress)
{
    if (!isOpen())
        return false;
    Fill::begin(trajectory, m_path, Trajectory::StateGeographic, m_format);
    m_readError.clear();
    const TextLines lines(m_file->begin(), m_file->size());
    bool cancelled = false;
    Util::MappedRecords walk(*m_file);
    bool whole = true;
    qint64 readTo = 0;
    lines.forEach([&](const TextLines::Line &line) {
        whole = walk.before(line.offset, trajectory.positions.size());
        if (!whole)
            return false;
        // Moved on before parsing, so comments and other skipped lines count as read too.
        readTo = line.offset + line.length;
        Position p;
        if (parseLine(line.text, p))
            trajectory.positions.push_back(p);
        cancelled = Fill::reportProgress(progress, line.offset + line.length, lines.size());
        return !cancelled;
    });
    // Tested before the cancel, so a file cut short sets the read error even when the user also
    // stopped the read.
    if (!whole || !walk.end(readTo))
        return Fill::endAtCut(trajectory, walk, m_path, m_readError);
    if (cancelled)
        return false;
    return Fill::finish(trajectory);
}

} // namespace Tvl::Traject
