/*
 * Covers a grid with copies of a template area, keeps the tiles that hold soundings, and tracks
 * which are selected and accepted. createRectangles lays out candidates, counts their soundings,
 * splits crowded ones, then numbers and sorts the result; load and save carry the set to and from
 * an INI file. The selection is an index into m_rectangles, so it has a meaning only for the
 * current order of tiles. Pointers handed out by the lookups point into that same vector and end
 * with any change to its size or order.
 */
#include "history/ValidationRectangleContainer.h"

#include "grid/Grid.h"
#include "grid/cells/Cell.h"
#include "grid/tools/CellIterator.h"
#include "math/Point3D.h"
#include "util/FilePaths.h"
#include "util/IProgress.h"
#include "util/IniSettings.h"

#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>

using Tvl::Math::OrientedBox2D;
using Tvl::Math::Point3D;
using Tvl::Math::Rect2D;

namespace {

constexpr double DegToRad = M_PI / 180.0;

// fmod keeps the sign of its input, so -90 stays -90 and is lifted to 270, while 450 gives 90.
double normalised(double degrees)
{
    double h = std::fmod(degrees, 360.0);
    if (h < 0.0)
        h += 360.0;
    return h;
}

// Accepted soundings and their mean height over the cells whose centres lie in the tile.
void computeStatistics(ValidationRectangle &tile, Tvl::Grid::Grid &grid)
{
    // The bounds of a turned tile reach beyond its corners, so the iterator also yields cells
    // outside it; the contains test below drops those.
    Tvl::Grid::CellIterator cells(grid, tile.bounds(), 0);
    int64_t count = 0;
    double sum = 0.0;
    while (Tvl::Grid::Cell *cell = cells.nextValid()) {
        // A cell with only rejected soundings gets past this test but adds a count of 0.
        if (cell->count() == 0 && cell->rejectedCount() == 0)
            continue;
        const Point3D c = cells.cellCentre();
        if (!tile.area().contains(c.x, c.y))
            continue;
        count += cell->count();
        // Weighted by the cell's count: one sounding at 10 m and three at 20 m give 70 / 4 = 17.5,
        // not the 15 of a plain mean of cells.
        sum += cell->mean() * cell->count();
    }
    // The stored count is capped to fit 32 bits; the mean below divides by the full count, which
    // belongs to the sum.
    const int32_t stored = static_cast<int32_t>(std::min<int64_t>(count, INT32_MAX));
    tile.setPointCount(stored);
    tile.setMeanHeight(count < 1 ? 0.0 : sum / static_cast<double>(count));
}

// Halves across the heading when wider than long, else along it. False when the halved side
// would be smaller than a grid cell: a single cell can hold more soundings than any limit.
bool splitTile(const ValidationRectangle &tile, double cellSize, ValidationRectangle &a,
    ValidationRectangle &b)
{
    const OrientedBox2D &area = tile.area();
    const bool across = area.width() > area.length();
    const double side = across ? area.width() : area.length();
    if (side / 2.0 < cellSize)
        return false;
    // Headings run clockwise from north, so sine gives the east part and cosine the north part. A
    // tile 40 wide and 20 long at heading 0 has side 40, direction 90 degrees and d = 10: its
    // halves are 20 by 20, centred 10 east and 10 west of the old centre.
    const double direction = (across ? area.heading() + 90.0 : area.heading()) * DegToRad;
    const double d = side / 4.0;
    const double width = across ? area.width() / 2.0 : area.width();
    const double length = across ? area.length() : area.length() / 2.0;
    const Point3D c = area.center();
    // The copies bring column and row along, which lets assignSplitIndexes find the pieces of one
    // tile again.
    a = tile;
    b = tile;
    a.setArea(OrientedBox2D(Point3D(c.x + d * std::sin(direction), c.y + d * std::cos(direction)),
        width, length, area.heading()));
    b.setArea(OrientedBox2D(Point3D(c.x - d * std::sin(direction), c.y - d * std::cos(direction)),
        width, length, area.heading()));
    return true;
}

QString containerKey(const char *name)
{
    return QStringLiteral("ValidationRectangleContainer/") + QLatin1String(name);
}

QString tileKey(int index, const char *name)
{
    return QStringLiteral("ValidationRectangles/ValRect-%1/").arg(index) + QLatin1String(name);
}

} // namespace

void ValidationRectangleContainer::clear()
{
    *this = ValidationRectangleContainer();
}

// Replaces the whole set, and the old one is gone even when this returns false. True means at
// least one tile with soundings was found.
bool ValidationRectangleContainer::createRectangles(const ValidationRectangleCreationOptions &options,
    Tvl::Grid::Grid &grid, Tvl::Util::IProgress &progress)
{
    progress.setProgress(0);
    clear();
    setCreationTimeNow();

    OrientedBox2D templ = options.templateArea;
    double h = normalised(templ.heading());
    // A rectangle turned by 180 degrees covers the same ground, so 200 becomes 20 and 135 becomes
    // 315. The heading ends up within 90 degrees of north, which keeps rows counting northwards
    // and is what adjacent() expects.
    if (h > 90.0 && h < 270.0) {
        h = normalised(h + 180.0);
        templ.setHeading(h);
    }
    const Point3D centre = templ.center();
    const double width = templ.width();
    const double length = templ.length();
    const Rect2D extent = grid.extent();
    // Written as a negated comparison so that a NaN size is refused too; the sizes are divisors
    // below.
    if (extent.isNull() || !(width > 0.0) || !(length > 0.0)
        || !templ.boundingRect().intersects(extent))
        return false;
    const OrientedBox2D gridBox(extent);

    const double sinH = std::sin(h * DegToRad);
    const double cosH = std::cos(h * DegToRad);
    // The corners of the grid's extent are measured along the template's own axes from its centre.
    // Their least and greatest values bound the rows (ahead) and columns (right) that can touch
    // the grid.
    double aMin = HUGE_VAL, aMax = -HUGE_VAL, rMin = HUGE_VAL, rMax = -HUGE_VAL;
    for (const Point3D &p : { extent.topLeft(), extent.topRight(), extent.bottomLeft(),
             extent.bottomRight() }) {
        const double east = p.x - centre.x;
        const double north = p.y - centre.y;
        const double ahead = north * cosH + east * sinH;
        const double right = east * cosH - north * sinH;
        aMin = std::min(aMin, ahead);
        aMax = std::max(aMax, ahead);
        rMin = std::min(rMin, right);
        rMax = std::max(rMax, right);
    }

    std::deque<ValidationRectangle> queue;
    // Tiles are centred on multiples of their size and reach half a size to either side, hence the
    // spare column and row at each end. With width 100 and rMin -250 the first column is -3 - 1 =
    // -4; candidates that miss the grid are dropped below.
    const int32_t colFirst = static_cast<int32_t>(std::floor(rMin / width)) - 1;
    const int32_t colLast = static_cast<int32_t>(std::ceil(rMax / width)) + 1;
    const int32_t rowFirst = static_cast<int32_t>(std::floor(aMin / length)) - 1;
    const int32_t rowLast = static_cast<int32_t>(std::ceil(aMax / length)) + 1;
    for (int32_t col = colFirst; col <= colLast; ++col) {
        for (int32_t row = rowFirst; row <= rowLast; ++row) {
            // Column 0, row 0 is the template's own place; rows step along the heading and columns
            // to the right of it.
            const double ahead = row * length;
            const double right = col * width;
            const Point3D moved(centre.x + ahead * sinH + right * cosH,
                centre.y + ahead * cosH - right * sinH);
            const OrientedBox2D candidate(moved, width, length, h);
            if (!candidate.intersects(gridBox))
                continue;
            ValidationRectangle tile;
            tile.setArea(candidate);
            tile.setGridIndex(col, row);
            queue.push_back(tile);
        }
    }

    // Progress is measured against the number of tiles before any split.
    const size_t total = queue.size();
    int lastPercent = 0;
    while (!queue.empty()) {
        ValidationRectangle tile = queue.front();
        computeStatistics(tile, grid);
        ValidationRectangle a, b;
        // Pieces go to the back of the queue to be counted afresh and perhaps split again. This
        // ends because splitTile refuses once half the longer side is smaller than a cell; such a
        // tile is kept although it is over the limit. Tiles without soundings are dropped.
        if (options.splitEnabled && tile.pointCount() > options.pointCountLimit
            && splitTile(tile, grid.cellSize(), a, b)) {
            queue.push_back(a);
            queue.push_back(b);
        } else if (tile.pointCount() > 0) {
            m_rectangles.push_back(tile);
        }
        queue.pop_front();
        // The queue can grow beyond the first count while tiles are split.
        const size_t done = total > queue.size() ? total - queue.size() : 0;
        // With 10 tiles at the start, splitting the first leaves 11 queued, so done is 0 rather
        // than negative. The percentage can fall after a split, and only a new high is reported.
        const int percent = total == 0 ? 100 : static_cast<int>(done * 100 / total);
        if (percent > lastPercent) {
            lastPercent = percent;
            // A true answer ends the work early. The tiles gathered up to then stay, and are
            // numbered, sorted and reported like a full set.
            if (progress.setProgress(percent)) {
                queue.clear();
                break;
            }
        }
    }

    if (!m_rectangles.empty() && !m_creationTime.isNull()) {
        // Must come before the sort, which uses the split index to order the pieces of one tile.
        assignSplitIndexes();
        // Highest row first, then columns ascending: with a heading near north this reads from the
        // top left, line by line.
        std::stable_sort(m_rectangles.begin(), m_rectangles.end(),
            [](const ValidationRectangle &l, const ValidationRectangle &r) {
                if (l.row() != r.row())
                    return l.row() > r.row();
                if (l.col() != r.col())
                    return l.col() < r.col();
                return l.splitIndex() < r.splitIndex();
            });
        m_projectName = options.projectName;
        m_originX = centre.x;
        m_originY = centre.y;
    }
    return !m_rectangles.empty();
}

void ValidationRectangleContainer::assignSplitIndexes()
{
    // The groups hold pointers into m_rectangles, so the vector must not grow or be reordered
    // until the indexes are set.
    std::map<std::pair<int32_t, int32_t>, std::vector<ValidationRectangle *>> groups;
    for (ValidationRectangle &tile : m_rectangles)
        groups[{ tile.col(), tile.row() }].push_back(&tile);
    for (auto &entry : groups) {
        std::vector<ValidationRectangle *> &pieces = entry.second;
        // A tile whose other pieces held no soundings is left with one piece and counts as
        // unsplit.
        if (pieces.size() == 1) {
            pieces.front()->setSplitIndex(-1);
            continue;
        }
        // Pieces are numbered from north to south and, at equal northing, from west to east;
        // adjacent() steps through them by that number.
        std::stable_sort(pieces.begin(), pieces.end(),
            [](const ValidationRectangle *l, const ValidationRectangle *r) {
                const Point3D a = l->area().center();
                const Point3D b = r->area().center();
                if (a.y != b.y)
                    return a.y > b.y;
                return a.x < b.x;
            });
        for (size_t i = 0; i < pieces.size(); ++i)
            pieces[i]->setSplitIndex(static_cast<int32_t>(i));
    }
}

// Reads what it can and returns whether the file names a project, so false may still come with
// tiles loaded. Everything that could not be read is joined into damage, which is left untouched
// when there is nothing to tell.
bool ValidationRectangleContainer::load(const QString &filePath, QString *damage)
{
    QStringList unread = Tvl::Util::unreadIniLines(filePath);
    const auto tell = [&] {
        if (damage != nullptr && !unread.isEmpty())
            *damage = unread.join(QStringLiteral("; "));
    };
    QSettings ini(filePath, Tvl::Util::iniSettingsFormat());
    const bool named = ini.contains(containerKey("ProjectName"));
    // A file without any keys leaves the present set as it is; from clear() on, the old content is
    // replaced.
    if (!named && ini.allKeys().isEmpty()) {
        tell();
        return false;
    }
    // Without its name the header is damaged, not its tiles: they are read all the same.
    if (!named)
        unread << QStringLiteral("it has no ProjectName");
    clear();
    m_projectName = ini.value(containerKey("ProjectName")).toString();
    m_originX = ini.value(containerKey("OriginX"), 0.0).toDouble();
    m_originY = ini.value(containerKey("OriginY"), 0.0).toDouble();
    m_creationTime = ini.value(containerKey("CreationTime")).toDateTime();
    // Taken unchecked from the file; selected() tests the range at each use.
    m_selected = ini.value(containerKey("Selected"), -1).toInt();
    bool counted = false;
    // A value that is no number gives count 0, so no tile is read below. A missing key also gives
    // 0 but counts as converted, and so is not reported here.
    const int count = ini.value(containerKey("RectangleCount"), 0).toInt(&counted);
    if (!counted && ini.contains(containerKey("RectangleCount")))
        unread << QStringLiteral("its RectangleCount \"%1\" is not a whole number")
                      .arg(ini.value(containerKey("RectangleCount")).toString());
    else if (count < 0)
        unread << QStringLiteral("its RectangleCount is %1").arg(count);
    // A missing rule reads as false, also for the two that are true by default in a new
    // ValidationAcceptanceRules.
    m_rules.acceptedOnLoad = ini.value(containerKey("AcceptedOnLoad"), false).toBool();
    m_rules.acceptedOnEdit = ini.value(containerKey("AcceptedOnEdit"), false).toBool();
    m_rules.manualAccept = ini.value(containerKey("ManualAccept"), false).toBool();
    // The count is the file's word: only the tiles it holds are walked.
    ini.beginGroup(QStringLiteral("ValidationRectangles"));
    const std::vector<int> present
        = Tvl::Util::numberedNames(ini.childGroups(), QStringLiteral("ValRect-"));
    ini.endGroup();
    int missing = 0;
    for (const int i : present) {
        // Leaving at the first number beyond the count relies on the numbers being in ascending
        // order.
        if (i >= count)
            break;
        // PointCount serves as the sign of a whole tile; the other values have defaults. Tiles
        // without it are reported one by one and counted in missing, so that the total below does
        // not report them again.
        if (!ini.contains(tileKey(i, "PointCount"))) {
            unread << QStringLiteral("tile %1 has no PointCount").arg(i);
            ++missing;
            continue;
        }
        ValidationRectangle tile;
        tile.setEditTime(ini.value(tileKey(i, "EditTime")).toDateTime());
        tile.setLoadTime(ini.value(tileKey(i, "LoadTime")).toDateTime());
        tile.setAcceptTime(ini.value(tileKey(i, "AcceptTime")).toDateTime());
        tile.setEditCount(ini.value(tileKey(i, "EditCount"), 0).toInt());
        tile.setPointCount(ini.value(tileKey(i, "PointCount")).toInt());
        tile.setMeanHeight(ini.value(tileKey(i, "MeanHeight"), 0.0).toDouble());
        tile.setGridIndex(
            ini.value(tileKey(i, "col"), 0).toInt(), ini.value(tileKey(i, "row"), 0).toInt());
        tile.setSplitIndex(ini.value(tileKey(i, "SplitIndex"), -1).toInt());
        // The key "Height" holds the area's length, as save() writes it. The bounds are not in the
        // file: setArea works them out.
        tile.setArea(OrientedBox2D(Point3D(ini.value(tileKey(i, "CenterX"), 0.0).toDouble(),
                                       ini.value(tileKey(i, "CenterY"), 0.0).toDouble()),
            ini.value(tileKey(i, "Width"), 0.0).toDouble(),
            ini.value(tileKey(i, "Height"), 0.0).toDouble(),
            ini.value(tileKey(i, "Azimuth"), 0.0).toDouble()));
        m_rectangles.push_back(tile);
    }
    // With a count of 10 and tiles 0 to 7 present, one of them without PointCount, held is 7 + 1 =
    // 8, and the text says it counts 10 tiles and holds 8.
    const qint64 held = qint64(m_rectangles.size()) + missing;
    if (held < count)
        unread << QStringLiteral("it counts %1 tiles and holds %2").arg(count).arg(held);
    tell();
    return named;
}

// With no tiles and without onlyThese nothing is written, and that counts as success. Without
// onlyThese the file is not cleared, so tiles of an earlier, larger set may stay in it;
// RectangleCount keeps load() from reading them.
bool ValidationRectangleContainer::save(
    const QString &filePath, QString *error, bool onlyThese) const
{
    // What was read of a file set aside takes its place even when no whole set of tiles read:
    // the damaged file at the path would be set aside again at every open.
    if (!hasRectangles() && !onlyThese)
        return true;
    // Asked before the settings are opened and written, since afterwards the file exists either
    // way.
    const bool made = !QFileInfo::exists(filePath);
    const std::unique_ptr<QSettings> file = Tvl::Util::settingsForSave(filePath, error);
    if (!file)
        return false;
    QSettings &ini = *file;
    // Cleared in the same write: a write that fails leaves the file as it was.
    if (onlyThese)
        ini.clear();
    ini.setValue(containerKey("ProjectName"), m_projectName);
    ini.setValue(containerKey("OriginX"), m_originX);
    ini.setValue(containerKey("OriginY"), m_originY);
    ini.setValue(containerKey("CreationTime"), m_creationTime);
    ini.setValue(containerKey("Selected"), m_selected);
    ini.setValue(containerKey("RectangleCount"), static_cast<int>(m_rectangles.size()));
    ini.setValue(containerKey("AcceptedOnLoad"), m_rules.acceptedOnLoad);
    ini.setValue(containerKey("AcceptedOnEdit"), m_rules.acceptedOnEdit);
    ini.setValue(containerKey("ManualAccept"), m_rules.manualAccept);
    for (size_t n = 0; n < m_rectangles.size(); ++n) {
        const int i = static_cast<int>(n);
        const ValidationRectangle &tile = m_rectangles[n];
        ini.setValue(tileKey(i, "EditTime"), tile.editTime());
        ini.setValue(tileKey(i, "LoadTime"), tile.loadTime());
        ini.setValue(tileKey(i, "AcceptTime"), tile.acceptTime());
        ini.setValue(tileKey(i, "EditCount"), tile.editCount());
        ini.setValue(tileKey(i, "PointCount"), tile.pointCount());
        ini.setValue(tileKey(i, "MeanHeight"), tile.meanHeight());
        ini.setValue(tileKey(i, "col"), tile.col());
        ini.setValue(tileKey(i, "row"), tile.row());
        ini.setValue(tileKey(i, "SplitIndex"), tile.splitIndex());
        const Point3D c = tile.area().center();
        ini.setValue(tileKey(i, "CenterX"), c.x);
        ini.setValue(tileKey(i, "CenterY"), c.y);
        ini.setValue(tileKey(i, "Azimuth"), tile.area().heading());
        ini.setValue(tileKey(i, "Width"), tile.area().width());
        ini.setValue(tileKey(i, "Height"), tile.area().length());
    }
    const bool saved = Tvl::Util::syncSettings(ini, error);
    // Qt's save makes a new file with the umask alone.
    if (saved && made)
        Tvl::Util::takeFolderGroupAccess(filePath);
    return saved;
}

// Compares addresses, not contents: a copy of a tile is not found. Null or a foreign pointer
// clears the selection.
bool ValidationRectangleContainer::select(const ValidationRectangle *rectangle)
{
    for (size_t i = 0; i < m_rectangles.size(); ++i) {
        if (&m_rectangles[i] == rectangle) {
            m_selected = static_cast<int32_t>(i);
            return true;
        }
    }
    m_selected = -1;
    return false;
}

// Needs the exact text of label(), leading space included. Unlike select(), a label that is not
// found leaves the selection alone.
bool ValidationRectangleContainer::selectByLabel(const QString &label)
{
    for (size_t i = 0; i < m_rectangles.size(); ++i) {
        if (m_rectangles[i].label() == label) {
            m_selected = static_cast<int32_t>(i);
            return true;
        }
    }
    return false;
}

ValidationRectangle *ValidationRectangleContainer::selected()
{
    // The index may come from a file or be -1, so both ends are tested.
    if (m_selected < 0 || m_selected >= static_cast<int32_t>(m_rectangles.size()))
        return nullptr;
    return &m_rectangles[static_cast<size_t>(m_selected)];
}

const ValidationRectangle *ValidationRectangleContainer::selected() const
{
    // Casting const away is allowed here because the other overload changes nothing itself.
    return const_cast<ValidationRectangleContainer *>(this)->selected();
}

ValidationRectangle *ValidationRectangleContainer::rectangleAt(double x, double y)
{
    // Where several tiles contain the point, the first in stored order wins.
    for (ValidationRectangle &tile : m_rectangles)
        if (tile.area().contains(x, y))
            return &tile;
    return nullptr;
}

std::vector<ValidationRectangle *> ValidationRectangleContainer::rectanglesAt(
    int32_t col, int32_t row)
{
    std::vector<ValidationRectangle *> found;
    for (ValidationRectangle &tile : m_rectangles)
        if (tile.col() == col && tile.row() == row)
            found.push_back(&tile);
    return found;
}

// Moves from the selected tile to the neighbour in a direction on the screen, without changing the
// selection. Null when nothing is selected or no tile lies there.
const ValidationRectangle *ValidationRectangleContainer::adjacent(
    eAdjacentDirection direction) const
{
    const ValidationRectangle *current = selected();
    if (!current)
        return nullptr;
    // Inside a split tile the move goes to the previous or next piece first. Up from piece 0 looks
    // for index -1, which none of the pieces has, and so goes on to the neighbouring column or
    // row.
    if (current->splitIndex() != -1) {
        const int32_t wanted = (direction == Up || direction == Left) ? current->splitIndex() - 1
                                                                        : current->splitIndex() + 1;
        for (const ValidationRectangle &tile : m_rectangles)
            if (tile.col() == current->col() && tile.row() == current->row()
                && tile.splitIndex() == wanted)
                return &tile;
    }
    // A selected tile exists, so the vector is not empty. Tiles created together share one
    // heading, and the first speaks for them all.
    const double h = m_rectangles.front().area().heading();
    int32_t col = current->col();
    int32_t row = current->row();
    // At heading 90 rows advance to the east and columns to the south, so Right is the next row
    // and Up the previous column. At 270 both axes are reversed.
    if (h > 45.0 && h <= 90.0) {
        switch (direction) {
        case Up: --col; break;
        case Down: ++col; break;
        case Right: ++row; break;
        case Left: --row; break;
        }
    } else if (h >= 270.0 && h < 315.0) {
        switch (direction) {
        case Up: ++col; break;
        case Down: --col; break;
        case Right: --row; break;
        case Left: ++row; break;
        }
    } else {
        switch (direction) {
        case Up: ++row; break;
        case Down: --row; break;
        case Right: ++col; break;
        case Left: --col; break;
        }
    }
    // When the neighbour is split, this gives the piece stored first, which after createRectangles
    // is the one with the lowest split index.
    for (const ValidationRectangle &tile : m_rectangles)
        if (tile.col() == col && tile.row() == row)
            return &tile;
    return nullptr;
}

// Null stands for the selected tile, and stays null when there is none.
ValidationRectangle *ValidationRectangleContainer::resolve(ValidationRectangle *rectangle)
{
    return rectangle ? rectangle : selected();
}

// The result tells whether there was a tile, not whether it got accepted; the same holds for
// setLoaded and acceptManually. A tile already accepted keeps its first accept time.
bool ValidationRectangleContainer::setEdited(ValidationRectangle *rectangle)
{
    ValidationRectangle *tile = resolve(rectangle);
    if (!tile)
        return false;
    tile->markEdited();
    if (!tile->isAccepted() && m_rules.acceptedOnEdit)
        tile->accept();
    return true;
}

bool ValidationRectangleContainer::setLoaded(ValidationRectangle *rectangle)
{
    ValidationRectangle *tile = resolve(rectangle);
    if (!tile)
        return false;
    tile->setLoadTime(QDateTime::currentDateTime());
    if (!tile->isAccepted() && m_rules.acceptedOnLoad)
        tile->accept();
    return true;
}

bool ValidationRectangleContainer::acceptManually(ValidationRectangle *rectangle)
{
    ValidationRectangle *tile = resolve(rectangle);
    if (!tile)
        return false;
    // With manualAccept off the request changes nothing, yet the result is still true.
    if (!tile->isAccepted() && m_rules.manualAccept)
        tile->accept();
    return true;
}

// Does not ask the rules; tiles accepted earlier keep their time.
void ValidationRectangleContainer::acceptAll()
{
    for (ValidationRectangle &tile : m_rectangles)
        if (!tile.isAccepted())
            tile.accept();
}

// Tiles, selection and rules stay; only what happened to the tiles is forgotten.
void ValidationRectangleContainer::resetAll()
{
    for (ValidationRectangle &tile : m_rectangles)
        tile.reset();
}

std::pair<int32_t, int32_t> ValidationRectangleContainer::countAccepted() const
{
    int32_t accepted = 0;
    for (const ValidationRectangle &tile : m_rectangles)
        if (tile.isAccepted())
            ++accepted;
    // First the accepted tiles, then the rest; the two add up to the number of tiles.
    return { accepted, static_cast<int32_t>(m_rectangles.size()) - accepted };
}

std::pair<int32_t, int32_t> ValidationRectangleContainer::pointCountRange() const
{
    if (m_rectangles.empty())
        return { 0, 0 };
    // The start values give way to the first tile, which is why an empty set has to be answered
    // above.
    int32_t low = INT32_MAX;
    int32_t high = INT32_MIN;
    for (const ValidationRectangle &tile : m_rectangles) {
        low = std::min(low, tile.pointCount());
        high = std::max(high, tile.pointCount());
    }
    return { low, high };
}

int64_t ValidationRectangleContainer::totalPointCount() const
{
    // Summed in 64 bits, since a single tile can already hold up to INT32_MAX.
    int64_t total = 0;
    for (const ValidationRectangle &tile : m_rectangles)
        total += tile.pointCount();
    return total;
}

int ValidationRectangleContainer::acceptedPercent() const
{
    // An empty set has nothing left to accept, and the division below needs a tile.
    if (m_rectangles.empty())
        return 100;
    const int64_t accepted = countAccepted().first;
    // Rounds down, so 199 of 200 gives 99 and 100 appears only once all tiles are accepted.
    return static_cast<int>(std::min<int64_t>(100, accepted * 100 / static_cast<int64_t>(m_rectangles.size())));
}

void ValidationRectangleContainer::setCreationTimeNow()
{
    m_creationTime = QDateTime::currentDateTime();
}

bool ValidationRectangleContainer::operator==(const ValidationRectangleContainer &other) const
{
    // The selection counts as well: two sets with the same tiles but different selections are not
    // equal.
    return m_projectName == other.m_projectName && m_originX == other.m_originX
        && m_originY == other.m_originY && m_creationTime == other.m_creationTime
        && m_selected == other.m_selected && m_rectangles == other.m_rectangles
        && m_rules == other.m_rules;
}
