/*
 * Status bar fields for the trajectory point under the mouse, filled through one slot that takes
 * the point, the cursor and the section name.
 */
#pragma once

#include "widgets/QSplitStatusBar.h"

#include <QPointF>
#include <QString>

class QLabel;

namespace Tvl::Traject {
struct Position;
}

// Describes the trajectory point under the mouse.
class VL_StatusBar : public Tvl::Widgets::QSplitStatusBar
{
    Q_OBJECT

public:
    explicit VL_StatusBar(QWidget *parent = nullptr);

    // position may be null; the cursor is then used, unless one of its coordinates is DBL_MAX.
    static QString coordinateText(
        const Tvl::Traject::Position *position, const QPointF &cursor, bool heightPlot);
    static QString recordText(const Tvl::Traject::Position *position, const QString &sectionName);

    QString cursorText() const;
    QString recordFieldText() const;

public slots:
    void HideHint() { }
    void showCursorInfo(const Tvl::Traject::Position *position, const QPointF &cursor,
        bool heightPlot, const QString &sectionName);

private:
    QLabel *cursor_;
    QLabel *record_;
    QLabel *file_;
};
