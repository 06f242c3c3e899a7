#pragma once

#include "history/ValidationAcceptanceRules.h"
#include "history/ValidationRectangle.h"
#include "history/ValidationRectangleCreationOptions.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace Tvl::Grid {
class Grid;
}
namespace Tvl::Util {
class IProgress;
}

// The project's validation tiles, their acceptance rules and selection, and their INI file.
// GUI thread only; pointers to tiles stay valid until the list changes.
class ValidationRectangleContainer
{
public:
    enum eAdjacentDirection { Up = 1, Down = 2, Right = 3, Left = 4 };

    void clear();
    // Tiles of the template laid over the grid's extent, halved while they hold more accepted
    // soundings than the limit (never below one grid cell). True when at least one tile holds
    // points. The progress sink can cancel; tiles made by then stay.
    bool createRectangles(const ValidationRectangleCreationOptions &options,
        Tvl::Grid::Grid &grid, Tvl::Util::IProgress &progress);

    // False when the file holds no tiles' header (its ProjectName). For one that holds tiles it
    // could not read (a broken line, a header without its name, a count its tiles do not fill,
    // a tile without its point count), damage says which and what; the tiles that read are
    // taken all the same.
    bool load(const QString &filePath, QString *damage = nullptr);
    // Writes nothing without tiles or creation time. Keys already in the file stay beside the
    // tiles written, unless onlyThese, which leaves the file with these tiles alone (also
    // with none).
    // False with the reason when the file could not be written (it is then as it was).
    bool save(const QString &filePath, QString *error = nullptr, bool onlyThese = false) const;

    // By identity: the tile must be one of this list's.
    bool select(const ValidationRectangle *rectangle);
    bool selectByLabel(const QString &label);
    ValidationRectangle *selected();
    const ValidationRectangle *selected() const;
    int32_t selectedIndex() const { return m_selected; }
    ValidationRectangle *rectangleAt(double x, double y);
    std::vector<ValidationRectangle *> rectanglesAt(int32_t col, int32_t row);
    const ValidationRectangle *adjacent(eAdjacentDirection direction) const;

    // Null: the selected tile. False when there is no such tile.
    bool setEdited(ValidationRectangle *rectangle = nullptr);
    bool setLoaded(ValidationRectangle *rectangle = nullptr);
    bool acceptManually(ValidationRectangle *rectangle = nullptr);
    void acceptAll();
    void resetAll();

    ValidationAcceptanceRules acceptanceRules() const { return m_rules; }
    void setAcceptanceRules(const ValidationAcceptanceRules &rules) { m_rules = rules; }
    // (accepted, not accepted)
    std::pair<int32_t, int32_t> countAccepted() const;
    // (min, max); (0, 0) without tiles.
    std::pair<int32_t, int32_t> pointCountRange() const;
    int64_t totalPointCount() const;
    // 100 without tiles.
    int acceptedPercent() const;
    void setCreationTimeNow();

    const std::vector<ValidationRectangle> &rectangles() const { return m_rectangles; }
    const QString &projectName() const { return m_projectName; }
    double originX() const { return m_originX; }
    double originY() const { return m_originY; }
    const QDateTime &creationTime() const { return m_creationTime; }
    bool hasRectangles() const { return !m_creationTime.isNull() && !m_rectangles.empty(); }

    bool operator==(const ValidationRectangleContainer &other) const;
    bool operator!=(const ValidationRectangleContainer &other) const { return !(*this == other); }

private:
    ValidationRectangle *resolve(ValidationRectangle *rectangle);
    void assignSplitIndexes();

    QString m_projectName;
    double m_originX = 0.0;
    double m_originY = 0.0;
    QDateTime m_creationTime;
    int32_t m_selected = -1;
    std::vector<ValidationRectangle> m_rectangles;
    ValidationAcceptanceRules m_rules;
};
