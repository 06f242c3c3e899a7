#pragma once

#include "planning/geolocators/GeoLocator.h"

#include <QString>
#include <QVector>

#include <vector>

namespace Tvl::Util {
class TvlGeometryCollection;
}

namespace Tvl::Planning {
struct DataLines;
}

namespace Tvl::GL {

// The geo-locators of a survey in insertion order, with their id and name rules
// and the geo-locator file. Ids are not forced unique; look-ups find the first.
class GeoLocCollection
{
public:
    static constexpr int fileVersion = 2;

    GeoLocCollection() = default;
    GeoLocCollection(const GeoLocCollection &) = default;
    GeoLocCollection &operator=(const GeoLocCollection &) = default;
    virtual ~GeoLocCollection();

    const std::vector<GeoLocator> &items() const { return m_items; }
    // Null outside 0 to count - 1.
    GeoLocator *itemAt(int index)
    {
        return index >= 0 && index < count() ? &m_items[size_t(index)] : nullptr;
    }
    const GeoLocator *itemAt(int index) const
    {
        return index >= 0 && index < count() ? &m_items[size_t(index)] : nullptr;
    }
    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }
    void clear() { m_items.clear(); }

    // A copy; id 0 gets the largest id plus one, an empty description the next free
    // name, an invalid time the current time. Returns the copy's id.
    int32_t add(const GeoLocator &item);
    void appendAll(const GeoLocCollection &other);
    // 1 all, 2 selected, 3 visible; anything else nothing.
    GeoLocCollection filtered(int mode) const;
    GeoLocCollection insideArea(const Math::OrientedBox2D &box) const;
    const GeoLocator *firstSelected(bool onlyIfSingle) const;
    QVector<int> selectedIndices() const;
    void setSelection(const QVector<int> &positions);
    GeoLocator *findById(int32_t id);
    const GeoLocator *findById(int32_t id) const;
    const GeoLocator *findByDescription(const QString &text) const;
    const GeoLocator *nearest(const Math::Point3D &point, double maxDistance) const;
    bool removeById(int32_t id);
    bool removeSelected(const QVector<int> &positions);

    // Each returns whether any flag changed.
    bool showAll();
    bool hideAll();
    bool selectAll();
    bool clearSelection();
    bool showSelected();
    bool hideSelected();

    QString nextFreeName() const;
    Math::PolyLine3D selectedVisibleShapes() const;
    Util::TvlGeometryCollection toGeometryCollection() const;
    int32_t maxId() const;

    eGLChange compare(const GeoLocCollection &other) const;
    bool operator==(const GeoLocCollection &other) const { return compare(other) == GLNoChange; }
    bool operator!=(const GeoLocCollection &other) const { return !(*this == other); }

    // True when the header was seen or a geo-locator read; a later version gives
    // none (version, when given, tells it). A file that cannot be read leaves the
    // collection as it was. lines, when given, counts the data lines and those that gave none.
    bool readFile(const QString &path, QString *error = nullptr, int *version = nullptr,
        Planning::DataLines *lines = nullptr);
    // The same for a file that is written back later: one of a later version is refused too,
    // the collection then empty, since writing it back would lose what this version skips; so is
    // one with a line that gave no geo-locator, the collection then holding those read.
    bool readFileForUpdate(const QString &path, QString *error = nullptr);
    // Through a save file: a failed write keeps the earlier file.
    bool writeFile(const QString &path, QString *error = nullptr) const;

private:
    template <class Test, class Change> bool changeFlags(Test test, Change change);

    std::vector<GeoLocator> m_items;
};

} // namespace Tvl::GL
