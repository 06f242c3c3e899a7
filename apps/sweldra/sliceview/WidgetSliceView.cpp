/*
 * Puts the slice plot into a window with its tool bars and carries data and commands between them.
 * Areas, footprints and grid cells come in through slots and go on to the plot, whose signals the
 * window passes outward. The tool bar's check marks are the state for rejected points, clip mode
 * and clip selected: the handlers read the mark and hand it to the plot. EnableControls works the
 * other way and derives the usable buttons from the plot. The statistics and slider bars exist
 * only after addToolBars.
 */
#include "sliceview/WidgetSliceView.h"

#include "appwidgets/SliceViewToolBar.h"
#include "planning/geolocators/GLCollectionWrapper.h"
#include "planning/geolocators/GeoLocCollection.h"
#include "sliceview/SliceControlToolBar.h"
#include "widgets/bars/SliderToolBar.h"
#include "widgets/bars/TextBoxToolBar.h"

#include <QAction>
#include <QGridLayout>
#include <QSettings>

using Tvl::AppWidgets::SliceViewPlot;

namespace {
// The keys name values in the users' stored settings; with a changed text the value saved before
// is no longer found.
const char *const KeyShowRejected = "WidgetSliceView/ShowRejectedPoints";
const char *const KeyClipSelected = "WidgetSliceView/ClipSelected";
const char *const KeyClipMode = "WidgetSliceView/ClipMode";
const char *const KeySelectionMode = "WidgetSliceView/SelectionMode";

void setCheckedQuietly(QAction *action, bool checked)
{
    if (!action)
        return;
    // No slot tied to the action runs, so the caller has to pass the new state on itself.
    const QSignalBlocker blocker(action);
    action->setChecked(checked);
}
} // namespace

WidgetSliceView::WidgetSliceView(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("WidgetSliceView"));
    resize(628, 366);
    setIconSize(QSize(32, 32));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setWindowTitle(QStringLiteral("MainWindow"));
    setAccessibleDescription(tr("Slice View"));
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralwidget"));
    auto *layout = new QGridLayout(central);
    layout->setObjectName(QStringLiteral("gridLayout"));
    layout->setSpacing(2);
    layout->setContentsMargins(0, 0, 0, 0);
    m_plot = new SliceViewPlot(central);
    m_plot->setObjectName(QStringLiteral("plotProfile"));
    m_plot->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(m_plot, 0, 0);
    setCentralWidget(central);

    m_toolBar = new Tvl::AppWidgets::SliceViewToolBar(QString(), this);
    // Named, so that a saved layout places it again.
    m_toolBar->setObjectName(QStringLiteral("SliceViewToolBar"));
    // The lambda drops the checked flag that triggered carries; connected directly, OnZoomAll
    // would take it as bIncludeRejectedCurve.
    connect(m_toolBar->zoomAllAction(), &QAction::triggered, this, [this] { OnZoomAll(); });
    connect(m_toolBar, &Tvl::AppWidgets::SliceViewToolBar::selectionModeChanged, this,
        &WidgetSliceView::OnSelectSelectionMode);
    connect(m_toolBar->clipModeAction(), &QAction::triggered, this, &WidgetSliceView::OnClipMode);
    connect(m_toolBar->undoAction(), &QAction::triggered, this, &WidgetSliceView::OnUndo);
    connect(m_toolBar->showRejectedAction(), &QAction::triggered, this,
        &WidgetSliceView::OnShowRejected);
    connect(m_toolBar->clipSelectedAction(), &QAction::triggered, this,
        &WidgetSliceView::OnClipSelected);
    connect(m_plot, &SliceViewPlot::OnModification, this, &WidgetSliceView::OnModification);
    // An edit in the plot may be the first one that can be undone, so the undo button is decided
    // again.
    connect(m_plot, &SliceViewPlot::OnModification, this, &WidgetSliceView::EnableControls);
    connect(m_plot, &SliceViewPlot::OnMouseMoveOverFp, this, &WidgetSliceView::OnMouseMoveOverFp);
    connect(m_plot, &Tvl::View::TvlProfilePlot::OnRightMouseButtonUp, this,
        &WidgetSliceView::OnRightMouseButtonUp);
    connect(m_plot, &SliceViewPlot::FilledSliceInfo, this, &WidgetSliceView::FilledSliceInfo);
    EnableControls();
}

WidgetSliceView::~WidgetSliceView() = default;

void WidgetSliceView::addToolBars(SliceControlToolBar *control)
{
    addToolBar(Qt::RightToolBarArea, m_toolBar);
    m_statistics = new Tvl::Widgets::TextBoxToolBar(this);
    m_statistics->setWindowTitle(tr("Point Statistics"));
    m_statistics->setObjectName(QStringLiteral("PointStatisticsToolbar"));
    addToolBar(Qt::TopToolBarArea, m_statistics);
    connect(this, &WidgetSliceView::FilledSliceInfo, m_statistics,
        &Tvl::Widgets::TextBoxToolBar::setText);
    m_slider = new Tvl::Widgets::SliderToolBar(this);
    m_slider->setWindowTitle(tr("Slice Box Slider"));
    m_slider->setObjectName(QStringLiteral("SliceBoxSliderToolBar"));
    addToolBar(Qt::TopToolBarArea, m_slider);
    // Without a control bar the slider is shown but follows no inspection area; setSliderToolBar
    // is what ties the two together.
    if (control) {
        addToolBar(Qt::TopToolBarArea, control);
        control->setSliderToolBar(m_slider);
    }
    m_toolBar->setWindowTitle(tr("Main"));
}

void WidgetSliceView::applySettings(const Tvl::AppWidgets::SliceViewSettings &settings,
    const Tvl::View::GlobalPointVisibility &visibility)
{
    // Kept for OnShowRejected, which applies settings again without being given the visibility.
    m_visibility = visibility;
    Tvl::AppWidgets::SliceViewSettings own = settings;
    // The mark on the tool bar wins over the flag in the settings passed in, so a change of the
    // shared settings does not undo the choice made in this window. A mark restored by
    // loadSettings also reaches the plot this way.
    own.ShowRejectedPoints = m_toolBar->showRejectedAction()->isChecked();
    m_plot->applySettings(own, m_visibility);
    EnableControls();
}

void WidgetSliceView::loadSettings(QSettings &settings)
{
    // saveSettings always writes this key, so its absence means that nothing was saved yet, and
    // the marks and the mode stay as they are.
    if (!settings.contains(QLatin1String(KeyShowRejected)))
        return;
    setCheckedQuietly(m_toolBar->showRejectedAction(),
        settings.value(QLatin1String(KeyShowRejected), false).toBool());
    setCheckedQuietly(m_toolBar->clipSelectedAction(),
        settings.value(QLatin1String(KeyClipSelected), false).toBool());
    setCheckedQuietly(
        m_toolBar->clipModeAction(), settings.value(QLatin1String(KeyClipMode), false).toBool());
    // Tested on its own, because saveSettings can leave this key out while writing the other
    // three.
    if (settings.contains(QLatin1String(KeySelectionMode))) {
        const int mode = settings.value(QLatin1String(KeySelectionMode), 1).toInt();
        m_plot->SetSelectionMode(Tvl::View::SelectionTool::eMode(mode));
        m_toolBar->setSelectionMode(mode);
    }
    // The marks were set with their signals blocked, so the handlers did not run; the cursor and,
    // below, the clip selected mode are passed to the plot here.
    applyClipCursor();
    EnableControls();
    m_plot->SetClipSelectedMode(m_toolBar->clipSelectedAction()->isChecked());
}

void WidgetSliceView::saveSettings(QSettings &settings) const
{
    settings.setValue(QLatin1String(KeyShowRejected), m_toolBar->showRejectedAction()->isChecked());
    settings.setValue(QLatin1String(KeyClipSelected), m_toolBar->clipSelectedAction()->isChecked());
    settings.setValue(QLatin1String(KeyClipMode), m_toolBar->clipModeAction()->isChecked());
    const int mode = int(m_plot->GetSelectionMode());
    // For a mode outside 1 to 3 nothing is written, and a value stored earlier stays.
    if (mode >= 1 && mode <= 3)
        settings.setValue(QLatin1String(KeySelectionMode), mode);
}

void WidgetSliceView::applyClipCursor()
{
    // Measuring keeps its cursor when the clip mark changes. The mark is not lost:
    // setMeasuringMode reads it when measuring ends.
    if (m_plot->GetCursorMode() == SliceViewPlot::CursorMeasure)
        return;
    m_plot->SetCursorMode(
        m_toolBar->isClipMode() ? SliceViewPlot::CursorReject : SliceViewPlot::CursorAccept);
}

void WidgetSliceView::setMeasuringMode(bool on)
{
    // The cursor is set directly in both cases. applyClipCursor would not do for the way back, as
    // it returns at once while the cursor mode is still the measuring one.
    if (on)
        m_plot->SetCursorMode(SliceViewPlot::CursorMeasure);
    else
        m_plot->SetCursorMode(
            m_toolBar->isClipMode() ? SliceViewPlot::CursorReject : SliceViewPlot::CursorAccept);
    EnableControls();
}

const Tvl::Data::PingBeam *WidgetSliceView::footprintAt(const QPointF &position) const
{
    return m_plot->footprintAt(position);
}

bool WidgetSliceView::isFootprintHighlighted() const
{
    return m_plot->isHighlightShown();
}

int WidgetSliceView::hoveredFileId() const
{
    return m_plot->hoveredFileId();
}

void WidgetSliceView::setClipFileId(int fileId)
{
    m_plot->setClipFileId(fileId);
}

void WidgetSliceView::OnChangeArea(Tvl::Util::InspectionArea area,
    Tvl::Data::FootprintPCollection_t FootPrints, Tvl::AppWidgets::SliceCells_t SliceCellCenters,
    Tvl::AppWidgets::RefProfile_t refProf, int nInspectionAreaFootPrints,
    Tvl::GL::GLCollectionWrapper *locs)
{
    m_plot->SetArea(area, FootPrints, SliceCellCenters, refProf, nInspectionAreaFootPrints);
    if (locs) {
        // The labels are copied out while the collection is locked, and the lock is released
        // before the plot gets them. Each lockCollection needs its unlockQuietly, so no return may
        // come between the two.
        Tvl::AppWidgets::label_vector_t labels
            = geoLocatorLabels(*locs->lockCollection(false), area.slice());
        locs->unlockQuietly();
        // Only done with a wrapper; a null one makes no call for labels at all.
        m_plot->SetPointLabels(std::move(labels));
    }
    EnableControls();
}

Tvl::AppWidgets::label_vector_t WidgetSliceView::geoLocatorLabels(
    const Tvl::GL::GeoLocCollection &collection, const Tvl::Math::OrientedBox2D &slice)
{
    const QColor selected(178, 218, 255);
    Tvl::AppWidgets::label_vector_t labels;
    for (const Tvl::GL::GeoLocator &item : collection.items()) {
        if (!item.isVisible())
            continue;
        const Tvl::Math::PolyLine3D &shape = item.shape();
        // A locator gets at most one label, at its first vertex inside the slice: if vertices 2
        // and 3 of a line lie inside, the label stands at 2. A line that crosses the slice without
        // a vertex in it gets none.
        for (uint32_t i = 0; i < shape.count(); ++i) {
            const Tvl::Math::Point3D vertex = shape.at(i);
            if (!slice.contains(vertex.x, vertex.y))
                continue;
            // A locator without a description still gets a label, so that it can be seen in the
            // plot.
            labels.push_back({ item.description().isEmpty() ? QStringLiteral("???")
                                                            : item.description(),
                vertex.x, vertex.y, vertex.z,
                item.isSelected() ? selected : QColor(Qt::white) });
            break;
        }
    }
    return labels;
}

void WidgetSliceView::SetPointStatusForFile(bool bAccept, int nFileID)
{
    QObject *from = sender();
    // An ID of -1 that arrives by signal means that the sending object carries the arguments as
    // properties. A direct call from outside any slot has no sender and keeps the arguments as
    // given.
    if (nFileID == -1 && from) {
        // Tested for validity because a missing property would otherwise turn into 0, which could
        // be taken for a file ID.
        nFileID = from->property("SelectedTrackID").isValid()
            ? from->property("SelectedTrackID").toInt()
            : -1;
        const QVariant accept = from->property("Accept");
        // Only a property that is set replaces the argument.
        if (accept.isValid())
            bAccept = accept.toBool();
    }
    m_plot->SetPointStatusForFile(bAccept, nFileID);
}

void WidgetSliceView::OnRefreshGrid(Tvl::AppWidgets::SliceCells_t SliceCellCenters)
{
    m_plot->RefreshGridCells(SliceCellCenters);
}

void WidgetSliceView::ShowAcrossMarker(QPointF position)
{
    m_plot->ShowAcrossMarker(position);
}

void WidgetSliceView::HighLightFootPrint(Tvl::Data::PingBeam FP)
{
    m_plot->HighLightFootPrint(FP);
}

void WidgetSliceView::ShowPreviewMode(bool bShow)
{
    m_plot->SetPreviewMode(bShow);
    EnableControls();
}

void WidgetSliceView::EnableControls()
{
    const bool preview = m_plot->IsPreviewEnabled();
    const bool measuring = m_plot->GetSelectionMode() == Tvl::View::SelectionTool::eLine;
    // Preview and the line tool each rule out editing: with the preview on, undo is off even when
    // there are steps to undo. Zooming and showing rejected points change no point status and are
    // left alone.
    const bool free = !preview && !measuring;
    m_toolBar->undoAction()->setEnabled(free && m_plot->HasUndoActions());
    m_toolBar->clipModeAction()->setEnabled(free);
    m_toolBar->clipSelectedAction()->setEnabled(free);
    m_toolBar->setSelectionEnabled(free);
}

void WidgetSliceView::OnZoomAll(bool bIncludeRejectedCurve)
{
    m_plot->ZoomAll(bIncludeRejectedCurve);
}

void WidgetSliceView::OnClipMode()
{
    applyClipCursor();
    EnableControls();
}

void WidgetSliceView::OnUndo()
{
    m_plot->UndoLastEdit();
    // Undoing the last remaining step leaves nothing to undo, and the button has to go off.
    EnableControls();
}

void WidgetSliceView::OnShowRejected()
{
    // Starts from the settings the plot already has, so that only the rejected flag changes.
    Tvl::AppWidgets::SliceViewSettings own = m_plot->settings();
    own.ShowRejectedPoints = m_toolBar->showRejectedAction()->isChecked();
    m_plot->applySettings(own, m_visibility);
}

void WidgetSliceView::OnClipSelected()
{
    m_plot->SetClipSelectedMode(m_toolBar->clipSelectedAction()->isChecked());
}

void WidgetSliceView::OnSelectSelectionMode(int nNewMode)
{
    // The number is cast as it is, so the tool bar's modes must keep the values of eMode; the
    // saved mode relies on the same numbers.
    m_plot->SetSelectionMode(Tvl::View::SelectionTool::eMode(nNewMode));
}
