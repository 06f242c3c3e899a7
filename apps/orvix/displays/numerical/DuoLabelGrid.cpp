#include "displays/numerical/DuoLabelGrid.h"

#include "displays/numerical/DuoLabel.h"

#include <QApplication>
#include <QGridLayout>

#include <algorithm>

namespace Display {

DuoLabelGrid::DuoLabelGrid(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QGridLayout(this))
    , m_font(QApplication::font())
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

void DuoLabelGrid::setGridSize(int rows, int columns)
{
    rows = std::max(rows, 0);
    columns = std::max(columns, 0);
    if (rows == m_rows && columns == m_columns)
        return;
    for (DuoLabel *label : m_labels) {
        m_layout->removeWidget(label);
        label->hide();
        label->deleteLater();
    }
    m_labels.clear();
    m_labels.reserve(size_t(rows) * size_t(columns));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            auto *label = new DuoLabel(this);
            label->setDefaultBackground(m_background);
            label->setDefaultFont(m_font);
            label->setFrameStyle(QFrame::StyledPanel);
            connect(label, &DuoLabel::doubleClicked, this, &DuoLabelGrid::onLabelDoubleClicked);
            m_layout->addWidget(label, r, c);
            m_labels.push_back(label);
        }
    }
    m_rows = rows;
    m_columns = columns;
    m_layout->update();
}

DuoLabel *DuoLabelGrid::labelAt(int row, int column) const
{
    if (row < 0 || column < 0 || column >= m_columns)
        return nullptr;
    const size_t index = size_t(column) + size_t(row) * size_t(m_columns);
    return index < m_labels.size() ? m_labels[index] : nullptr;
}

int DuoLabelGrid::indexOf(const DuoLabel *label) const
{
    const auto it = std::find(m_labels.begin(), m_labels.end(), label);
    return it == m_labels.end() ? -1 : int(it - m_labels.begin());
}

std::pair<int, int> DuoLabelGrid::cellAt(const QPoint &point) const
{
    QWidget *child = childAt(point);
    if (!child || m_columns <= 0)
        return {-1, -1};
    int index = indexOf(qobject_cast<DuoLabel *>(child));
    if (index < 0)
        index = indexOf(qobject_cast<DuoLabel *>(child->parentWidget()));
    if (index < 0)
        return {-1, -1};
    return {index / m_columns, index % m_columns};
}

void DuoLabelGrid::setBackgroundColor(const QColor &color)
{
    m_background = color;
    for (DuoLabel *label : m_labels)
        label->setDefaultBackground(color);
}

void DuoLabelGrid::setDefaultFont(const QFont &font)
{
    m_font = font;
    for (DuoLabel *label : m_labels)
        label->setDefaultFont(font);
}

void DuoLabelGrid::onLabelDoubleClicked(DuoLabel *label)
{
    const int index = indexOf(label);
    if (index >= 0 && m_columns > 0)
        emit labelDblClicked(index / m_columns, index % m_columns);
}

} // namespace Display
