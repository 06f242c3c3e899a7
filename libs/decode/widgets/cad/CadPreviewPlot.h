#pragma once

#include <qcustomplot.h>

#include <QColor>
#include <QString>

namespace Tvl::Math {
class PolyLine3D;
}

namespace Tvl::SharedWidgets {

// Plan-view preview of drawing objects: one selectable curve per object, equal scale on both
// axes, and the picked curve reported as the map views report it.
class CadPreviewPlot : public QCustomPlot
{
    Q_OBJECT

public:
    explicit CadPreviewPlot(QWidget *parent = nullptr);

    void setViewInteractions(bool rangeDrag, bool rangeZoom, bool selectPlottables);
    void setMultiSelect(bool on);
    void setBackgroundColor(const QColor &colour);

    // id becomes the curve's "TVL_ID", layer its "TVL_Layer"; heights are dropped.
    QCPCurve *addLine(const Math::PolyLine3D &line, const QString &name, const QString &layer,
        int id, const QColor &colour);
    QCPCurve *curveAt(int index) const;
    static bool isCurveSelected(const QCPCurve *curve);
    static void setCurveSelected(QCPCurve *curve, bool selected);

    // All curves in view, each axis widened by marginPercent of its size at both ends.
    void zoomAllWithMargin(double marginPercent);

signals:
    // Type -1, an empty name and id -1 when the user left nothing selected; otherwise the first
    // selected curve's "TVL_TYPE", name and "TVL_ID" (-1 for a missing property).
    void OnSelectionChanged(int nType, QString sNameObject, int nID);

private:
    void onSelectionChangedByUser();
    void equalizeAspect();
};

} // namespace Tvl::SharedWidgets
