/*
 * Keeps geo-locators in a vector and reads and writes them as a text file. add() is the way in for
 * file records, appended copies and filtered subsets alike, so its rules for ids, names and times
 * hold for all of them. Look-ups and filters walk the vector from the front, and the flag methods
 * share changeFlags(). Pointers returned by the look-ups point into the vector, so adding or
 * removing items can invalidate them. readFile() builds a separate collection and takes it over
 * only on success.
 */
#include "planning/geolocators/GeoLocCollection.h"

#include "planning/OwnTextFile.h"
#include "planning/geolocators/GeoLocatorRecord.h"
#include "util/TextUtils.h"
#include "util/areas/TvlGeometryCollection.h"

#include <algorithm>
#include <limits>

namespace Tvl::GL {

namespace {

// Written first and looked for when reading. Its leading '#' lets the version be taken from the
// same line.
const QString headerText = QStringLiteral("# Tarvelin GeoLocator File");
const QString columnsLine = QStringLiteral(
    "# ID;Type;Description;Selected;Visible;Color;Source;Meta1;Meta2;Meta3;Meta4;Meta5;"
    "ImageFileName;Time YYYY-MM-DD HH:MM:SS UTC;DistanceAcross;MP;VertexCount;Vtx1X;Vtx1Y;"
    "Vtx2Z;Vtx2X;Vtx2Y;Vtx2Z;VtxNX;VtxNY;VtxNZ");

} // namespace

GeoLocCollection::~GeoLocCollection() = default;

int32_t GeoLocCollection::add(const GeoLocator &item)
{
    const bool unnamed = item.description().isEmpty();
    // Worked out before the copy goes in: nextFreeName() builds on the last item, which would
    // otherwise be the unnamed one itself.
    const QString name = unnamed ? nextFreeName() : QString();
    m_items.push_back(item);
    GeoLocator &added = m_items.back();
    // The copy still has id 0 here and so does not affect the maximum: ids 3 and 7 give 8.
    if (item.id() == 0)
        added.setId(maxId() + 1);
    if (!item.time().isValid())
        added.setTimeNow();
    if (unnamed)
        added.setDescription(name);
    return added.id();
}

void GeoLocCollection::appendAll(const GeoLocCollection &other)
{
    // Copied first because other may be this very collection, whose vector grows while items are
    // added. Id 0 makes add() give each item a new id; descriptions are kept, even if they repeat.
    const std::vector<GeoLocator> source = other.m_items;
    for (GeoLocator item : source) {
        item.setId(0);
        add(item);
    }
}

GeoLocCollection GeoLocCollection::filtered(int mode) const
{
    GeoLocCollection result;
    if (mode < 1 || mode > 3)
        return result;
    for (const GeoLocator &item : m_items) {
        if (mode == 1 || (mode == 2 && item.isSelected()) || (mode == 3 && item.isVisible()))
            result.add(item);
    }
    return result;
}

GeoLocCollection GeoLocCollection::insideArea(const Math::OrientedBox2D &box) const
{
    GeoLocCollection result;
    if (box.isNull())
        return result;
    for (const GeoLocator &item : m_items) {
        const auto &points = item.shape().points();
        // One vertex inside is enough; a line that crosses the box with no vertex in it is left
        // out.
        if (std::any_of(points.begin(), points.end(),
                [&box](const Math::Point3D &p) { return box.containsPoint(p); }))
            result.add(item);
    }
    return result;
}

const GeoLocator *GeoLocCollection::firstSelected(bool onlyIfSingle) const
{
    const GeoLocator *first = nullptr;
    int selected = 0;
    for (const GeoLocator &item : m_items) {
        if (!item.isSelected())
            continue;
        if (!first)
            first = &item;
        ++selected;
    }
    // With onlyIfSingle, two or more selected items give null, which is why the loop counts on
    // past the first.
    return onlyIfSingle && selected != 1 ? nullptr : first;
}

QVector<int> GeoLocCollection::selectedIndices() const
{
    QVector<int> indices;
    for (int k = 0; k < count(); ++k) {
        if (m_items[size_t(k)].isSelected())
            indices << k;
    }
    return indices;
}

// Positions are indices into items(), not ids. Those out of range are ignored, and an empty list
// clears the selection.
void GeoLocCollection::setSelection(const QVector<int> &positions)
{
    for (GeoLocator &item : m_items)
        item.setSelected(false);
    for (const int k : positions) {
        if (k >= 0 && k < count())
            m_items[size_t(k)].setSelected(true);
    }
}

GeoLocator *GeoLocCollection::findById(int32_t id)
{
    const auto found = std::find_if(
        m_items.begin(), m_items.end(), [id](const GeoLocator &item) { return item.id() == id; });
    return found == m_items.end() ? nullptr : &*found;
}

const GeoLocator *GeoLocCollection::findById(int32_t id) const
{
    return const_cast<GeoLocCollection *>(this)->findById(id);
}

const GeoLocator *GeoLocCollection::findByDescription(const QString &text) const
{
    for (const GeoLocator &item : m_items) {
        if (item.description().compare(text, Qt::CaseInsensitive) == 0)
            return &item;
    }
    return nullptr;
}

const GeoLocator *GeoLocCollection::nearest(const Math::Point3D &point, double maxDistance) const
{
    const GeoLocator *best = nullptr;
    double bestDistance = std::numeric_limits<double>::max();
    for (const GeoLocator &item : m_items) {
        for (const Math::Point3D &vertex : item.shape().points()) {
            const double d = vertex.distanceTo(point);
            // The distance is to vertices, not to the segments between them. The limit itself
            // still counts, and on a tie the earlier item stays.
            if (d <= maxDistance && d < bestDistance) {
                bestDistance = d;
                best = &item;
            }
        }
    }
    return best;
}

bool GeoLocCollection::removeById(int32_t id)
{
    const auto found = std::find_if(
        m_items.begin(), m_items.end(), [id](const GeoLocator &item) { return item.id() == id; });
    if (found == m_items.end())
        return false;
    m_items.erase(found);
    return true;
}

// Goes by the given positions, not by the selection flags, and returns true even when nothing was
// removed. With four items, positions 1, 3, 3 and 9 remove the second and the fourth.
bool GeoLocCollection::removeSelected(const QVector<int> &positions)
{
    // Marked first and removed in one pass: erasing one at a time moves the rest each time.
    std::vector<bool> removed(m_items.size(), false);
    for (const int k : positions) {
        if (k >= 0 && k < count())
            removed[size_t(k)] = true;
    }
    // Kept outside the predicate and captured by reference, since remove_if() may copy its
    // predicate and a counter copied along would fall out of step.
    std::size_t position = 0;
    m_items.erase(std::remove_if(m_items.begin(), m_items.end(),
                      [&removed, &position](const GeoLocator &) { return removed[position++]; }),
        m_items.end());
    return true;
}

template <class Test, class Change> bool GeoLocCollection::changeFlags(Test test, Change change)
{
    bool changed = false;
    for (GeoLocator &item : m_items) {
        // change() stands before the ||, so it still runs for later items once one has changed;
        // the other way round they would be skipped.
        if (test(item))
            changed = change(item) || changed;
    }
    return changed;
}

namespace {

auto everyOne = [](const GeoLocator &) { return true; };
auto selectedOnes = [](const GeoLocator &item) { return item.isSelected(); };

auto visibleTo(bool visible)
{
    return [visible](GeoLocator &item) {
        const bool changed = item.isVisible() != visible;
        item.setVisible(visible);
        return changed;
    };
}

auto selectedTo(bool selected)
{
    return [selected](GeoLocator &item) {
        const bool changed = item.isSelected() != selected;
        item.setSelected(selected);
        return changed;
    };
}

} // namespace

bool GeoLocCollection::showAll()
{
    return changeFlags(everyOne, visibleTo(true));
}

bool GeoLocCollection::hideAll()
{
    return changeFlags(everyOne, visibleTo(false));
}

bool GeoLocCollection::selectAll()
{
    return changeFlags(everyOne, selectedTo(true));
}

bool GeoLocCollection::clearSelection()
{
    return changeFlags(everyOne, selectedTo(false));
}

bool GeoLocCollection::showSelected()
{
    return changeFlags(selectedOnes, visibleTo(true));
}

bool GeoLocCollection::hideSelected()
{
    return changeFlags(selectedOnes, visibleTo(false));
}

QString GeoLocCollection::nextFreeName() const
{
    if (m_items.empty())
        return QStringLiteral("GL1");
    // Continues the last item's naming with the lowest free number. If "Pole1" and "Pole3" exist
    // and "Pole3" is last, the base is "Pole" and the result "Pole2". The comparison ignores case,
    // so "pole2" would also count as taken.
    QString base = m_items.back().description();
    Util::trailingDigits(base);
    for (qint64 k = 1;; ++k) {
        const QString candidate = base + QString::number(k);
        if (!findByDescription(candidate))
            return candidate;
    }
}

Math::PolyLine3D GeoLocCollection::selectedVisibleShapes() const
{
    Math::PolyLine3D shapes;
    for (const GeoLocator &item : m_items) {
        if (item.isSelected() && item.isVisible())
            shapes.append(item.shape());
    }
    return shapes;
}

Util::TvlGeometryCollection GeoLocCollection::toGeometryCollection() const
{
    Util::TvlGeometryCollection collection;
    for (const GeoLocator &item : m_items) {
        Util::GeometryEntry entry;
        entry.line = item.shape();
        entry.name = item.description();
        entry.time = item.time();
        entry.id = item.id();
        entry.color = QColor(Qt::white);
        collection.add(entry, false, false);
    }
    return collection;
}

int32_t GeoLocCollection::maxId() const
{
    // Starting at 0 gives 0 for an empty collection, so the first id add() assigns is 1.
    int32_t largest = 0;
    for (const GeoLocator &item : m_items)
        largest = std::max(largest, item.id());
    return largest;
}

eGLChange GeoLocCollection::compare(const GeoLocCollection &other) const
{
    if (m_items.size() != other.m_items.size())
        return GLDataChanged;
    // Items are paired by position, and the first pair that differs decides the result.
    for (size_t k = 0; k < m_items.size(); ++k) {
        const eGLChange change = m_items[k].compare(other.m_items[k]);
        if (change != GLNoChange)
            return change;
    }
    return GLNoChange;
}

bool GeoLocCollection::readFile(
    const QString &path, QString *error, int *readVersion, Planning::DataLines *dataLines)
{
    QStringList lines;
    if (!Planning::readTextFileLines(path, lines, error))
        return false;
    GeoLocCollection read;
    Planning::DataLines counted;
    int version = 0;
    bool headerSeen = false;
    for (const QString &line : qAsConst(lines)) {
        if (!headerSeen && line.contains(headerText))
            headerSeen = true;
        // The version counts only from the header on; without a header it stays 0.
        if (headerSeen && line.startsWith(QLatin1Char('#'))) {
            if (line.contains(QStringLiteral("Version=")))
                version = Planning::headerVersion(line);
        }
        // Under a later version, data lines are passed over before they are counted, so they do
        // not show in dataLines either.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || version > fileVersion)
            continue;
        if (Planning::holdsNothing(line))
            continue;
        // Three data lines, one of them without a shape, give a count of 3, 1 refused and two
        // items.
        ++counted.count;
        const GeoLocator item = parseGeoLocatorRecord(line, version);
        if (!item.shape().isEmpty())
            read.add(item);
        else
            ++counted.refused;
    }
    if (readVersion)
        *readVersion = version;
    if (dataLines)
        *dataLines = counted;
    // A header alone is enough, so a file written from an empty collection reads back as empty.
    if (!headerSeen && read.isEmpty()) {
        if (error)
            *error = QStringLiteral("%1 holds no geo-locators").arg(path);
        return false;
    }
    *this = std::move(read);
    return true;
}

bool GeoLocCollection::readFileForUpdate(const QString &path, QString *error)
{
    return Planning::readFileForUpdate(*this, path, error);
}

bool GeoLocCollection::writeFile(const QString &path, QString *error) const
{
    QString text = headerText + QStringLiteral(";Version=") + QString::number(fileVersion)
        + QStringLiteral("\r\n") + columnsLine + QStringLiteral("\r\n");
    for (const GeoLocator &item : m_items) {
        // readFile() refuses records without a shape, so none are written.
        if (!item.shape().isEmpty())
            text += formatGeoLocatorRecord(item);
    }
    return Planning::writeUtf16File(path, text, error);
}

} // namespace Tvl::GL
