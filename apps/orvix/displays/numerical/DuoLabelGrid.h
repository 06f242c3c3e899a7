#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QWidget>

#include <utility>
#include <vector>

class QGridLayout;

namespace Display {

class DuoLabel;

// Duo labels in rows and columns with a common default background and font; reports double
// clicks and the label under a point by row and column.
class DuoLabelGrid : public QWidget
{
    Q_OBJECT

public:
    explicit DuoLabelGrid(QWidget *parent = nullptr);

    // Replaces every label unless both counts are unchanged.
    void setGridSize(int rows, int columns);
    int rowCount() const { return m_rows; }
    int columnCount() const { return m_columns; }

    DuoLabel *labelAt(int row, int column) const;
    // Row and column of the label under a point in grid coordinates, (-1, -1) for none.
    std::pair<int, int> cellAt(const QPoint &point) const;

    // Given to the existing labels without re-applying their cells.
    void setBackgroundColor(const QColor &color);
    QColor backgroundColor() const { return m_background; }
    void setDefaultFont(const QFont &font);
    QFont defaultFont() const { return m_font; }

signals:
    void labelDblClicked(int nRow, int nCol);

private:
    void onLabelDoubleClicked(DuoLabel *label);
    int indexOf(const DuoLabel *label) const;

    QGridLayout *m_layout;
    QColor m_background = Qt::white;
    QFont m_font;
    int m_rows = 0;
    int m_columns = 0;
    std::vector<DuoLabel *> m_labels;
};

} // namespace Display
