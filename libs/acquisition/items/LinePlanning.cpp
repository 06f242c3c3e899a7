#include "acquisition/items/LinePlanning.h"

#include "data/DataStreamUtil.h"

#include <QDataStream>

namespace Tvl::OrvixShared {

namespace {

constexpr qint32 streamVersion = 1;

} // namespace

LinePlanning::LinePlanning(const Planning::PlannedLineList &lines,
    const Planning::PlannedLine &transitLine, bool reversed, qint32 changeFlags)
    : changeFlags(changeFlags)
    , reversed(reversed)
    , lines(lines)
    , transitLine(transitLine)
{ }

LinePlanning::~LinePlanning() = default;

qint32 LinePlanning::getKind() const
{
    return Kind;
}

bool LinePlanning::writeToStream(QDataStream &stream) const
{
    stream << streamVersion << changeFlags << reversed;
    return lines.toStream(stream) && transitLine.toStream(stream);
}

bool LinePlanning::readFromStream(QDataStream &stream)
{
    clear();
    qint32 version = 0;
    stream >> version;
    if (stream.status() != QDataStream::Ok || version != streamVersion) {
        Data::markCorrupt(stream);
        return false;
    }
    LinePlanning read;
    stream >> read.changeFlags >> read.reversed;
    if (stream.status() != QDataStream::Ok || !read.lines.fromStream(stream)
        || !read.transitLine.fromStream(stream))
        return false;
    *this = std::move(read);
    return true;
}

void LinePlanning::clear()
{
    *this = LinePlanning();
}

Planning::PlannedLine LinePlanning::joinedLine() const
{
    const Planning::PlannedLine *active = lines.activeLine();
    if (!active) {
        Planning::PlannedLine none;
        none.setEnabled(false);
        return none;
    }
    return Planning::joinTransitLine(*active, transitLine, reversed);
}

} // namespace Tvl::OrvixShared
