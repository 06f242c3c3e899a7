#pragma once

#include "widgets/QSplitStatusBar.h"

#include <QString>

class QLabel;

namespace Tvl::Data {
struct PingBeam;
}
namespace Tvl::Grid {
class Cell;
}
namespace Tvl::Widgets {
class QColorLabel;
}

// Sweldra's status bar: what lies under the mouse, the grid cell values there and the selected
// line in a splitter; the grid's cell size and extra layers beside it.
class StatusBar : public Tvl::Widgets::QSplitStatusBar
{
    Q_OBJECT

public:
    explicit StatusBar(QWidget *parent = nullptr);

    void setCellSize(double cellSize, bool hasReference, bool hasCorrectedConfidence,
        bool hasIntensity, int activeAttribute);
    void setSelectedLine(const QString &text, int id, const QColor &color);
    // Whether a grid with data is shown. When that changes the grid field says "No Grid Data"
    // without one and nothing with one, until the cursor finds a cell.
    void setGridShown(bool shown);
    // offset and chainage: the largest double when there is no active planned line.
    void showCursorInfo(double x, double y, double offset, double chainage, const QString &lineName,
        const Tvl::Grid::Cell *cell, const Tvl::Grid::Cell *reference,
        const Tvl::Grid::Cell *corrected, const Tvl::Grid::Cell *intensity);
    // The footprint's one-line description (named after the complete base name of its file),
    // empty without one.
    void showFootprintInfo(const Tvl::Data::PingBeam *footprint, const QString &filePath,
        const Tvl::Grid::Cell *cell, const Tvl::Grid::Cell *reference,
        const Tvl::Grid::Cell *corrected, const Tvl::Grid::Cell *intensity);

    static QString positionText(
        double x, double y, double offset, double chainage, const QString &lineName);
    static QString cellText(const Tvl::Grid::Cell *cell, const Tvl::Grid::Cell *reference,
        const Tvl::Grid::Cell *corrected, const Tvl::Grid::Cell *intensity, int activeAttribute);

    QString cursorText() const;
    QString gridText() const;
    QString cellSizeText() const;
    Tvl::Widgets::QColorLabel *selectedLineLabel() const { return m_line; }

public slots:
    void HideHint();

protected:
    void onProgressShown() override;
    void onProgressHidden() override;

private:
    Tvl::Widgets::QColorLabel *m_line = nullptr;
    QLabel *m_cursor = nullptr;
    QLabel *m_grid = nullptr;
    QLabel *m_cellSize = nullptr;
    int m_activeAttribute = 1;
    bool m_gridShown = false;
    bool m_swatchWasVisible = false;
};
