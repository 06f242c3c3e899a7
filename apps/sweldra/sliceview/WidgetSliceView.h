#pragma once

#include "appwidgets/SliceViewPlot.h"

#include <QMainWindow>

class QSettings;
class SliceControlToolBar;

namespace Tvl::GL {
class GeoLocCollection;
class GLCollectionWrapper;
} // namespace Tvl::GL

namespace Tvl::AppWidgets {
class SliceViewToolBar;
}
namespace Tvl::Widgets {
class SliderToolBar;
class TextBoxToolBar;
} // namespace Tvl::Widgets

// The slice view window: the slice plot, its tool bar on the right, and along the top the
// point statistics, the slice slider and the slice control tool bar.
class WidgetSliceView : public QMainWindow
{
    Q_OBJECT

public:
    explicit WidgetSliceView(QWidget *parent = nullptr);
    ~WidgetSliceView() override;

    // Once, with the main window's slice control tool bar.
    void addToolBars(SliceControlToolBar *control);
    void applySettings(const Tvl::AppWidgets::SliceViewSettings &settings,
        const Tvl::View::GlobalPointVisibility &visibility);
    void loadSettings(QSettings &settings);
    void saveSettings(QSettings &settings) const;
    void setMeasuringMode(bool on);
    const Tvl::Data::PingBeam *footprintAt(const QPointF &position) const;
    bool isFootprintHighlighted() const;
    int hoveredFileId() const;
    void setClipFileId(int fileId);
    // One label per visible geo-locator with a vertex inside the slice, at the first such
    // vertex, light blue when selected.
    static Tvl::AppWidgets::label_vector_t geoLocatorLabels(
        const Tvl::GL::GeoLocCollection &collection, const Tvl::Math::OrientedBox2D &slice);

    Tvl::AppWidgets::SliceViewPlot *plot() const { return m_plot; }
    Tvl::AppWidgets::SliceViewToolBar *viewToolBar() const { return m_toolBar; }
    Tvl::Widgets::TextBoxToolBar *statisticsToolBar() const { return m_statistics; }
    Tvl::Widgets::SliderToolBar *sliderToolBar() const { return m_slider; }

signals:
    void OnModification(int nEditType);
    void OnMouseMoveOverFp(const Tvl::Data::PingBeam *pFP, double dCursorX, double dCursorZ);
    void OnRightMouseButtonUp(QPointF position, QPoint ScreenCoordinates);
    void FilledSliceInfo(QString sText);

public slots:
    // The geo-locators, when given, are labelled in the slice.
    void OnChangeArea(Tvl::Util::InspectionArea area, Tvl::Data::FootprintPCollection_t FootPrints,
        Tvl::AppWidgets::SliceCells_t SliceCellCenters, Tvl::AppWidgets::RefProfile_t refProf,
        int nInspectionAreaFootPrints, Tvl::GL::GLCollectionWrapper *locs = nullptr);
    void SetPointStatusForFile(bool bAccept = true, int nFileID = -1);
    void OnRefreshGrid(Tvl::AppWidgets::SliceCells_t SliceCellCenters);
    void ShowAcrossMarker(QPointF position);
    void HighLightFootPrint(Tvl::Data::PingBeam FP);
    void ShowPreviewMode(bool bShow = true);
    void EnableControls();

private slots:
    void OnZoomAll(bool bIncludeRejectedCurve = true);
    void OnClipMode();
    void OnUndo();
    void OnRedo() { }
    void OnShowRejected();
    void OnClipSelected();
    void OnSelectSelectionMode(int nNewMode);

private:
    void applyClipCursor();

    Tvl::AppWidgets::SliceViewPlot *m_plot = nullptr;
    Tvl::AppWidgets::SliceViewToolBar *m_toolBar = nullptr;
    Tvl::Widgets::TextBoxToolBar *m_statistics = nullptr;
    Tvl::Widgets::SliderToolBar *m_slider = nullptr;
    Tvl::View::GlobalPointVisibility m_visibility;
};
