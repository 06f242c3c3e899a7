#pragma once

#include "appwidgets/ICurveFilter.h"
#include "appwidgets/SliceCurveSet.h"
#include "appwidgets/SliceEdit.h"
#include "appwidgets/SliceProjection.h"
#include "appwidgets/SliceViewSettings.h"
#include "data/results/PingBeam.h"
#include "math/Point3D.h"
#include "math/PolyLine3D.h"
#include "util/InspectionArea.h"
#include "view/GlobalPointVisibility.h"
#include "view/SelectionTool.h"
#include "view/TvlProfilePlot.h"

#include <QColor>
#include <QHash>
#include <QPointF>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class QCPAbstractItem;
class QCPItemText;
class QCPCurveEx;

namespace Tvl::View {
class QCustomPlotMarker;
}

namespace Tvl::AppWidgets {

// A text shown above a plan position and height of the slice.
struct PointLabel
{
    QString text;
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    QColor colour;
};
using label_vector_t = std::vector<PointLabel>;

// Grid cells under the slice: centre x, y and mean height in z (the largest
// finite double for none), by cell key.
using SliceCells_t = QHash<qint64, Tvl::Math::Point3D>;
// Reference heights along the slice line (x, y, height; the largest finite
// double for none).
using RefProfile_t = Tvl::Math::PolyLine3D;

// The side view of the inspection area's current slice: every footprint at its
// distance across the slice and its current height, accepted points per file
// run in file colours, rejected ones in the rejection colour. Drawn selections
// edit the footprints in place (they stay the provider's), each edit is kept in
// the plot's own undo list and announced with OnModification.
class SliceViewPlot : public Tvl::View::TvlProfilePlot
{
    Q_OBJECT

public:
    enum eCursorMode
    {
        CursorMeasure = 1,
        CursorAccept = 2,
        CursorReject = 3,
        CursorInterpolate = 4,
        CursorDigitize = 5
    };
    Q_ENUM(eCursorMode)

    explicit SliceViewPlot(QWidget *parent = nullptr);
    ~SliceViewPlot() override;

    // The base's selection-mode operation.
    void setInteractionMode(int mode) override;

    virtual double profileXOfFootprint(const Tvl::Data::PingBeam *footprint) const;
    virtual double profileX(double x, double y) const;
    virtual int pointSizeForFile(int fileId) const;

    void applySettings(
        const SliceViewSettings &settings, const Tvl::View::GlobalPointVisibility &visibility);
    const SliceViewSettings &settings() const { return m_settings; }
    const Tvl::View::GlobalPointVisibility &visibility() const { return m_visibility; }
    // The footprint drawn nearest the position (plot units), within 10 pixels.
    const Tvl::Data::PingBeam *footprintAt(const QPointF &position) const;
    int hoveredFileId() const { return m_hoveredFileId; }
    bool isHighlightShown() const;
    void setClipFileId(int fileId) { m_clipFileId = fileId; }
    void setColourFunction(std::function<QColor(int)> function);
    // Curves per channel (footprint system id) instead of per file run: colours, hidden ids
    // and point sizes then go by channel id.
    void setCurvesPerChannel(bool perChannel) { m_curvesPerChannel = perChannel; }
    // The channel that the digitize cursor mode works on; -1 for none.
    void setDigitizeChannel(int channelId) { m_digitizeChannel = channelId; }
    int digitizeChannel() const { return m_digitizeChannel; }
    const SliceCurveSet &curves() const { return m_curves; }
    const Tvl::Util::InspectionArea &area() const { return m_area; }
    eCursorMode GetCursorMode() const { return m_cursorMode; }
    Tvl::View::SelectionTool::eMode GetSelectionMode() const { return m_selectionMode; }
    bool IsPreviewEnabled() const;
    // Applies an edit to the footprints, redraws in place and announces it.
    void applyEdit(const SliceEdit &edit);
    // Runs the filter over every accepted curve with one shared edit, kept as one undo action
    // when any point changed; false when none did.
    bool applyCurveFilter(ICurveFilter &filter);

public slots:
    void SetPointLabels(Tvl::AppWidgets::label_vector_t labels);
    void ZoomAll(bool bIncludeRejectedCurve = true);
    void SetArea(Tvl::Util::InspectionArea area, Tvl::Data::FootprintPCollection_t FootPrints,
        Tvl::AppWidgets::SliceCells_t SliceCellCenters, Tvl::AppWidgets::RefProfile_t refProf,
        int nInspectionAreaFootPrints);
    void SetArea(Tvl::Util::InspectionArea area, Tvl::Data::FootprintPCollection_t FootPrints,
        Tvl::AppWidgets::RefProfile_t refProf);
    void SetArea(Tvl::Util::InspectionArea area, Tvl::Data::FootprintPCollection_t FootPrints);
    void SetPointStatusForFile(bool bAccept, int nFileID);
    void RefreshGridCells(Tvl::AppWidgets::SliceCells_t SliceCellCenters);
    void ShowAcrossMarker(QPointF position);
    void HighLightFootPrint(Tvl::Data::PingBeam FP);
    void SetPreviewMode(bool bShow = true);
    void SetCursorMode(Tvl::AppWidgets::SliceViewPlot::eCursorMode mode);
    void SetClipSelectedMode(bool bClipSelected) { m_clipSelected = bClipSelected; }
    void SetChangeHeightFileID(int nFileID) { m_changeHeightFileId = nFileID; }
    void SetSelectionMode(Tvl::View::SelectionTool::eMode mode);
    bool HasUndoActions() const { return !m_undoList.empty(); }
    bool UndoLastEdit();
    void ClearUndoActions() { m_undoList.clear(); }

signals:
    void OnModification(int nEditType);
    void OnMouseMoveOverFp(const Tvl::Data::PingBeam *pFP, double dCursorX, double dCursorZ);
    void FilledSliceInfo(QString sText);

private slots:
    void EnableControls();
    void OnMouseMovePlot(QPointF pos);
    void HandleSelectionStarted();
    void OnPointsSelected(Tvl::Math::PolyLine3D selection, Tvl::View::SelectionTool::eMode mode);
    void OnSelectFootPrint();

private:
    void rebuildCurves();
    void removeCurves();
    QCPCurveEx *makeCurve(const SliceCurve &record, const QColor &colour, const QString &name,
        const QString &layerName, bool selectable);
    void styleCurve(QCPCurveEx *curve, const QColor &colour, int fileId) const;
    void updateCurveVisibility(bool replotNow);
    QColor acceptedColour(size_t ordinal, int fileId) const;
    void rebuildGridMean();
    void rebuildReference();
    QCPCurveEx *lineCurve(QCPCurveEx *&curve, const QString &name, const QColor &colour,
        int width);
    QColor contrastColour() const;
    void hideMarkers();
    void addToUndo(SliceEdit edit);

    Tvl::Util::InspectionArea m_area;
    Tvl::Data::FootprintPCollection_t m_footprints;
    int m_inspectionAreaCount = 0;
    SliceCells_t m_cells;
    RefProfile_t m_reference;
    SliceViewSettings m_settings;
    Tvl::View::GlobalPointVisibility m_visibility;
    Tvl::View::QCustomPlotMarker *m_acrossMarker = nullptr;
    Tvl::View::QCustomPlotMarker *m_highlightMarker = nullptr;
    int m_hoveredFileId = -1;
    std::vector<SliceEdit> m_undoList;
    SliceCurveSet m_curves;
    QCPItemText *m_previewBanners[2] = { nullptr, nullptr };
    std::vector<QCPAbstractItem *> m_labelItems;
    QCPCurveEx *m_gridMeanCurve = nullptr;
    QCPCurveEx *m_referenceCurve = nullptr;
    QTimer m_hoverTimer;
    QPointF m_cursorPosition;
    std::function<QColor(int)> m_colourFunction;
    SliceProjection m_projection;
    eCursorMode m_cursorMode = CursorReject;
    Tvl::View::SelectionTool::eMode m_selectionMode = Tvl::View::SelectionTool::eLasso;
    bool m_clipSelected = false;
    int m_clipFileId = -1;
    int m_changeHeightFileId = -1;
    bool m_curvesPerChannel = false;
    int m_digitizeChannel = -1;
};

} // namespace Tvl::AppWidgets

Q_DECLARE_METATYPE(Tvl::AppWidgets::label_vector_t)
Q_DECLARE_METATYPE(Tvl::AppWidgets::SliceCells_t)
