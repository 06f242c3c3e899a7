/*
 * Shows a point cloud and its triangulated surface in a VTK window inside a Qt widget. New data
 * and new settings take the same path: refreshColors recolours the point store, then updateScene
 * adds the actors on first use and applies lights, scale, zoom and point size before the repaint.
 * The scene is drawn relative to a shared origin, with heights stretched by the vertical scale, so
 * code that crosses between world and scene must apply both. Mouse events pass through the event
 * filter, and timers delay picking, highlighting and the return to full quality.
 */
#include "view3d/view/Widget3DView.h"

#include "data/results/FootPrintIterator.h"
#include "data/results/FootPrintPIterator.h"
#include "data/results/PingResult.h"
#include "grid/view/ViewProperties.h"
#include "math/OrientedBox2D.h"
#include "math/ScalarMath.h"
#include "math/StationedLine.h"
#include "util/widgets/FontFiles.h"
#include "view/GlobalPointVisibility.h"
#include "view/colormaps/ColorMapCollection.h"
#include "view3d/colors/ColorTable.h"
#include "view3d/mappers/ColorMapperFactory.h"
#include "view3d/mappers/IColorMapper.h"
#include "view3d/points/FootprintLoader.h"
#include "view3d/points/PointsWrapper.h"
#include "view3d/view/StyleRubberBandPickTvl.h"
#include "widgets/colors/ColorHelpers.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QGridLayout>
#include <QMouseEvent>
#include <QTimer>
#include <QVTKOpenGLNativeWidget.h>

#include <vtkActor.h>
#include <vtkActor2DCollection.h>
#include <vtkActorCollection.h>
#include <vtkAreaPicker.h>
#include <vtkCamera.h>
#include <vtkCaptionActor2D.h>
#include <vtkCommand.h>
#include <vtkCoordinate.h>
#include <vtkEDLShading.h>
#include <vtkEventQtSlotConnect.h>
#include <vtkGenericOpenGLRenderWindow.h>
#include <vtkImageData.h>
#include <vtkIntArray.h>
#include <vtkLight.h>
#include <vtkLightCollection.h>
#include <vtkOpenGLRenderer.h>
#include <vtkPointHandleRepresentation2D.h>
#include <vtkPointPicker.h>
#include <vtkPolyDataMapper.h>
#include <vtkProperty.h>
#include <vtkProperty2D.h>
#include <vtkRenderStepsPass.h>
#include <vtkRenderWindowInteractor.h>
#include <vtkRenderer.h>
#include <vtkRendererCollection.h>
#include <vtkSliderRepresentation2D.h>
#include <vtkSliderWidget.h>
#include <vtkSmartPointer.h>
#include <vtkTextActor.h>
#include <vtkTextProperty.h>
#include <vtkWindowToImageFilter.h>

#include <cmath>
#include <limits>

namespace Tvl::VTKWidgets {

namespace {

// Compares exactly, without tolerance: the smallest shift of the origin counts as a new origin and
// leads applyFootPrints to a full zoom when an area is given.
bool samePoint(const Math::Point3D &a, const Math::Point3D &b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Writes three doubles from 0 to 1, the range VTK expects, so rgb must have room for three.
// Qt::red gives 1, 0, 0.
void setRgb(double *rgb, const QColor &color)
{
    rgb[0] = color.redF();
    rgb[1] = color.greenF();
    rgb[2] = color.blueF();
}

} // namespace

// The VTK scene objects are shared with VTK through smart pointers. The Qt widget is a child of
// the view and is deleted by its parent, not by this struct.
struct Widget3DView::Private
{
    PointsWrapper points;
    QVTKOpenGLNativeWidget *vtkWidget = nullptr;
    vtkSmartPointer<vtkGenericOpenGLRenderWindow> window;
    vtkSmartPointer<vtkRenderer> renderer;
    vtkSmartPointer<vtkAreaPicker> areaPicker;
    vtkSmartPointer<StyleRubberBandPickTvl> style;
    vtkSmartPointer<vtkPointHandleRepresentation2D> marker;
    QTimer highlightTimer;
    vtkSmartPointer<vtkTextActor> previewCaption;
    vtkSmartPointer<vtkLight> sunLight;
    vtkSmartPointer<vtkLight> fillLight;
    // Borrowed from the renderer's light collection, which keeps it alive; do not delete it here.
    vtkLight *defaultLight = nullptr;
    std::vector<vtkSmartPointer<vtkCaptionActor2D>> labels;
    vtkSmartPointer<vtkRenderStepsPass> stepsPass;
    vtkSmartPointer<vtkEDLShading> edlPass;
    // World point that lies at the scene's zero. With origin z 10 and vertical scale 3, a world
    // height of 12 is drawn at (12 - 10) * 3 = 6.
    Math::Point3D origin {0.0, 0.0, 0.0};
    bool preview = false;
    // GetEditMode reports 0 instead of this value while a preview is shown.
    int editMode = 1;
    View::SelectionTool::eMode selectionMode = View::SelectionTool::eLasso;
    // Counts non-empty loads and is not reset by Clear. Zero means that the next area gets a full
    // zoom instead of a pan.
    int dataSetCount = 0;
    View3DProperties props;
    Grid::ViewProperties gvp;
    View::GlobalPointVisibility gpv;
    Colors::ColorTable table;
    // Last area passed with footprints. SetPointLabels drops labels that lie outside it.
    Math::OrientedBox2D area;
    Math::StationedLine referenceLine;
    View::ColorMapCollection colorMaps;
    QPoint lastMousePosition;
    Math::Point3D lastCursorPosition {0.0, 0.0, 0.0};
    QTimer mouseMoveTimer;
    int mouseMoveTimeout = 100;
    QTimer restoreTimer;
    QString labelFontFile;
    vtkSmartPointer<vtkEventQtSlotConnect> connector;
    vtkSmartPointer<vtkSliderWidget> zScaleSlider;
    vtkSmartPointer<vtkSliderRepresentation2D> zScaleRep;
    vtkSmartPointer<vtkSliderWidget> pointSizeSlider;
    vtkSmartPointer<vtkSliderRepresentation2D> pointSizeRep;
    // Set once the actors are in the renderer, so that updateScene does not add them a second
    // time.
    bool sceneHasActors = false;
};

Widget3DView::Widget3DView(QWidget *parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    // Registered under the spelled-out names so that signals carrying these types can cross queued
    // connections, which look types up by name.
    qRegisterMetaType<Tvl::Math::Point3D>("Tvl::Math::Point3D");
    qRegisterMetaType<std::vector<int>>("std::vector<int>");
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    d->vtkWidget = new QVTKOpenGLNativeWidget(this);
    d->vtkWidget->setMouseTracking(true);
    layout->addWidget(d->vtkWidget);
    // As an event filter the view sees mouse and resize events before the VTK widget handles them.
    d->vtkWidget->installEventFilter(this);
    // This timer fires once per start. The other two repeat, so their slots have to stop them.
    d->highlightTimer.setSingleShot(true);
    setupPipeline();
    connect(&d->mouseMoveTimer, &QTimer::timeout, this, &Widget3DView::OnMouseMoveStopped);
    connect(&d->highlightTimer, &QTimer::timeout, this, &Widget3DView::onHighlightTimeout);
    connect(&d->restoreTimer, &QTimer::timeout, this, &Widget3DView::OnRestoreQuality);
}

// The child VTK widget is deleted in the QWidget base destructor, after the members of this class
// are gone. Whatever could still call back into the view is therefore cut off here first: the
// timers, the slider slots and the style's pointer to the view.
Widget3DView::~Widget3DView()
{
    d->mouseMoveTimer.stop();
    d->highlightTimer.stop();
    d->restoreTimer.stop();
    if (d->connector)
        d->connector->Disconnect();
    // Detach the pass before its resources are released below, so that the renderer no longer
    // draws through it.
    if (d->renderer)
        d->renderer->SetPass(nullptr);
    // The eye-dome pass holds graphics resources of the window.
    if (d->edlPass && d->window)
        d->edlPass->ReleaseGraphicsResources(d->window);
    if (d->style)
        d->style->setView(nullptr);
}

void Widget3DView::setupPipeline()
{
    // Bold is preferred, then the regular face. If neither file is found the path stays empty and
    // SetPointLabels falls back to VTK's built-in Arial.
    d->labelFontFile = AppUtil::fontFilePath(QStringLiteral("Arial Bold"));
    if (d->labelFontFile.isEmpty())
        d->labelFontFile = AppUtil::fontFilePath(QStringLiteral("Arial"));

    // The window goes to the widget before GetInteractor is called below, because setRenderWindow
    // is what supplies a window with its interactor.
    d->window = vtkSmartPointer<vtkGenericOpenGLRenderWindow>::New();
    d->vtkWidget->setRenderWindow(d->window);
    d->renderer = vtkSmartPointer<vtkRenderer>::New();
    double background[3];
    setRgb(background, d->props.BackgroundColor);
    d->renderer->SetBackground(background);
    d->window->AddRenderer(d->renderer);

    vtkRenderWindowInteractor *interactor = d->window->GetInteractor();
    d->areaPicker = vtkSmartPointer<vtkAreaPicker>::New();
    d->areaPicker->SetRenderer(d->renderer);
    // The interactor's picker serves area selection. pickPoint makes its own vtkPointPicker and
    // leaves this one alone.
    interactor->SetPicker(d->areaPicker);

    d->style = vtkSmartPointer<StyleRubberBandPickTvl>::New();
    d->style->setView(this);
    interactor->SetInteractorStyle(d->style);
    d->style->SetDefaultRenderer(d->renderer);
    d->style->SetCurrentRenderer(d->renderer);
    d->style->SetInteractor(interactor);
    d->window->SetInteractor(interactor);

    d->stepsPass = vtkSmartPointer<vtkRenderStepsPass>::New();
    d->edlPass = vtkSmartPointer<vtkEDLShading>::New();
    // The eye-dome pass shades what its delegate has drawn, so it needs the steps pass. The same
    // steps pass is used alone when eye-dome lighting is off.
    d->edlPass->SetDelegatePass(d->stepsPass);

    // Lights: the renderer's own headlight, a sun and a fill light for the mesh.
    d->renderer->CreateLight();
    // Rewind the collection so that GetNextItem returns its first light, the one CreateLight has
    // just made, before the sun and fill lights join it.
    d->renderer->GetLights()->InitTraversal();
    d->defaultLight = d->renderer->GetLights()->GetNextItem();
    if (d->defaultLight)
        d->defaultLight->SwitchOn();
    // From here on updateLights decides which lights burn, so the renderer must not add one of its
    // own.
    d->renderer->AutomaticLightCreationOff();
    d->sunLight = vtkSmartPointer<vtkLight>::New();
    d->sunLight->SwitchOff();
    d->sunLight->PositionalOn();
    d->renderer->AddLight(d->sunLight);
    d->fillLight = vtkSmartPointer<vtkLight>::New();
    d->fillLight->SetLightTypeToHeadlight();
    d->fillLight->SwitchOff();
    d->renderer->AddLight(d->fillLight);

    setEyeDomeLighting(usesEyeDomeLighting());
    createSliders();
    repaintScene();
}

// Footprints

void Widget3DView::SetFootPrints(const Math::OrientedBox2D *pArea, Math::Point3D Origin,
    Data::FootprintPCollection_t FootPrints, bool bPreview)
{
    Data::FootPrintPIterator iterator(FootPrints);
    applyFootPrints(pArea, Origin, iterator, bPreview);
}

// Passes no area, so the camera keeps its place even when the origin changes.
void Widget3DView::SetFootPrints(
    Math::Point3D Origin, Data::FootprintCollection_t FootPrints, bool bPreview)
{
    Data::FootPrintIterator iterator(FootPrints);
    applyFootPrints(nullptr, Origin, iterator, bPreview);
}

// Reloads the footprints at the current origin and ends a preview. The camera does not move, as
// there is no area to zoom to.
void Widget3DView::SetFootPrintStatus(Data::FootprintPCollection_t FootPrints)
{
    Data::FootPrintPIterator iterator(FootPrints);
    applyFootPrints(nullptr, d->origin, iterator, false);
}

// Common path of the loading methods. It settles the zoom from the old origin, area and load
// count, then stores the new state, fills the point store and refreshes colours and scene. Zoom
// mode 0 leaves the camera alone, 1 pans to the data and 2 frames it anew.
void Widget3DView::applyFootPrints(const Math::OrientedBox2D *area, const Math::Point3D &origin,
    Data::IFootPrintIterator &footprints, bool preview)
{
    // Compare before the next line overwrites the old origin.
    const bool originChanged = !samePoint(origin, d->origin);
    d->origin = origin;
    int zoomMode = 0;
    // A null or default-constructed area asks for no zoom. A first load with area A gives mode 2,
    // the same area and origin again give 0, and area B at the same origin gives 1. A changed
    // origin gives 2 even for the same area, since the old camera position refers to the old
    // origin.
    if (area != nullptr && *area != Math::OrientedBox2D() && (*area != d->area || originChanged)) {
        zoomMode = (d->dataSetCount == 0 || originChanged) ? 2 : 1;
        d->area = *area;
        // Horizontal distances are measured against this line, so it must follow the area before
        // refreshColors runs below.
        d->referenceLine.setFromBearing(area->center(), 1000.0, area->heading());
    }
    // Counted after the zoom decision, so the first load still sees zero there.
    if (!footprints.isEmpty())
        ++d->dataSetCount;
    d->preview = preview;
    // The caption is created by placePreviewText on a resize and may not exist yet; it then picks
    // up the stored preview flag.
    if (d->previewCaption)
        d->previewCaption->SetVisibility(preview ? 1 : 0);
    loadFootprints(d->points, origin, footprints);
    // True because the points are new: their horizontal distances have to be computed again if
    // that colour mode is active.
    refreshColors(true);
    updateScene(footprints.isEmpty(), zoomMode);
}

// Fills a store chosen by the caller and leaves the view's own points, zoom and preview state
// untouched. The list holds pointers into ping.beams, so that vector must not change during the
// call.
void Widget3DView::fillFromPingResult(
    PointsWrapper &store, const Math::Point3D &origin, const Data::PingResult &ping)
{
    Data::FootprintPCollection_t beams;
    beams.reserve(ping.beams.size());
    for (const Data::PingBeam &beam : ping.beams)
        beams.push_back(&beam);
    Data::FootPrintPIterator iterator(beams);
    loadFootprints(store, origin, iterator);
}

void Widget3DView::Clear()
{
    Data::FootprintCollection_t none;
    Data::FootPrintIterator iterator(none);
    // Loading an empty set also puts the origin back to zero and ends a preview, but it stops at a
    // plain repaint. The second updateScene below runs the full path once the labels are gone.
    applyFootPrints(nullptr, Math::Point3D(0.0, 0.0, 0.0), iterator, false);
    removeLabels();
    updateScene(false, 1);
}

// Settings

void Widget3DView::SetProperties(const Grid::ViewProperties &gvp,
    const View::GlobalPointVisibility &gpv, const View3DProperties &props,
    const Colors::ColorTable &table, const View::ColorMapCollection &colormaps)
{
    // Take the five differences before the members are overwritten below; afterwards there is
    // nothing left to compare with.
    const bool gvpChanged = gvp != d->gvp;
    const bool gpvChanged = gpv != d->gpv;
    const bool propsChanged = props != d->props;
    const bool tableChanged = table != d->table;
    const bool mapsChanged = colormaps != d->colorMaps;
    if (!gvpChanged && !gpvChanged && !propsChanged && !tableChanged && !mapsChanged)
        return;
    // A copy, because d->props is replaced before the last comparison with the old settings.
    const View3DProperties old = d->props;
    const bool recolour = mapsChanged || gvpChanged || old.AutoscaleColors != props.AutoscaleColors;
    const bool shadingChanged =
        old.UsePointShading != props.UsePointShading || old.ShadingMode != props.ShadingMode;
    // A new colour table counts as a mode change, so it also renews the horizontal distances when
    // that mode is active.
    const bool modeChanged = old.ColorMode != props.ColorMode || tableChanged;
    d->gvp = gvp;
    d->gpv = gpv;
    d->props = props;
    d->table = table;
    // Changed maps set recolour, so this condition does not miss them.
    if (recolour || modeChanged)
        d->colorMaps = colormaps;
    // Runs for any difference, even a plain point-size change; the flag merely decides whether
    // distances are recomputed.
    refreshColors(modeChanged);
    if (shadingChanged || gpvChanged || modeChanged || recolour
        || old.ShowDisabledPoints != props.ShowDisabledPoints) {
        setEyeDomeLighting(usesEyeDomeLighting());
        // The surface is marked for renewal just when a mesh is wanted and there are points to
        // build it from.
        if (props.UsePointShading && props.ShadingMode != 0 && d->points.pointCount() > 0)
            d->points.markSurfaceModified();
    }
    // Zoom mode 0: changing settings must not move the user off the place being looked at.
    updateScene(false, 0);
}

View3DProperties Widget3DView::GetViewProperties() const
{
    return d->props;
}

// Goes through SetProperties with the other four settings unchanged, so passing equal properties
// returns early without a repaint.
void Widget3DView::SetViewProperties(const View3DProperties &props)
{
    SetProperties(d->gvp, d->gpv, props, d->table, d->colorMaps);
}

void Widget3DView::SetEditMode(int mode)
{
    d->editMode = mode;
}

// The stored mode survives a preview and is reported again after the next load without one.
// Selections are sent out with this value.
int Widget3DView::GetEditMode() const
{
    return d->preview ? 0 : d->editMode;
}

void Widget3DView::SetSelectionMode(View::SelectionTool::eMode mode)
{
    d->selectionMode = mode;
}

View::SelectionTool::eMode Widget3DView::GetSelectionMode() const
{
    return d->selectionMode;
}

Math::Point3D Widget3DView::Origin() const
{
    return d->origin;
}

// Changes the offset alone: no points are reloaded and nothing is repainted.
void Widget3DView::setOrigin(const Math::Point3D &origin)
{
    d->origin = origin;
}

// Updated by mouse moves without a pressed button, so it stands still during a drag.
Math::Point3D Widget3DView::GetLastCursorPosition() const
{
    return d->lastCursorPosition;
}

// In milliseconds; a timer that is already running keeps its interval until the next mouse move
// restarts it.
void Widget3DView::SetMouseMoveTimeOut(int nTimeOutMsec)
{
    d->mouseMoveTimeout = nTimeOutMsec;
}

PointsWrapper &Widget3DView::pointStore()
{
    return d->points;
}

vtkRenderWindow *Widget3DView::renderWindow() const
{
    return d->window;
}

// May return null, so callers here check before use.
vtkRenderer *Widget3DView::renderer() const
{
    return d->window ? d->window->GetRenderers()->GetFirstRenderer() : nullptr;
}

QWidget *Widget3DView::sceneWidget() const
{
    return d->vtkWidget;
}

const Grid::ViewProperties &Widget3DView::gridViewProperties() const
{
    return d->gvp;
}

const View::GlobalPointVisibility &Widget3DView::pointVisibility() const
{
    return d->gpv;
}

const Colors::ColorTable &Widget3DView::colorTable() const
{
    return d->table;
}

const View::ColorMapCollection &Widget3DView::colorMaps() const
{
    return d->colorMaps;
}

// The caller owns the returned mapper; refreshColors puts it in a unique_ptr. It is built from the
// settings of this moment, so make a new one after a change.
IColorMapper *Widget3DView::createMapper() const
{
    return createColorMapper(d->gvp, d->gpv, d->props, d->table, d->colorMaps);
}

// Const for the view, but it writes into the store that is passed in.
void Widget3DView::computeHorizontalDistances(PointsWrapper &store) const
{
    store.computeHorizontalDistances(d->referenceLine, d->origin);
}

// Colouring and scene

void Widget3DView::refreshColors(bool colorModeChanged)
{
    if (!d->points.hasPoints())
        return;
    // Distances depend on the points and the reference line, not on the colours, so they are
    // renewed just for mode 1 and when the caller flags a change.
    if (colorModeChanged && d->props.ColorMode == 1)
        computeHorizontalDistances(d->points);
    std::unique_ptr<IColorMapper> mapper(createMapper());
    // The order matters: visibility first, then the value range, and colours last, because a range
    // set after updateColors would have no effect on them.
    d->points.updateVisibility(*mapper);
    if (mapper->autoRange()) {
        const auto range = d->points.valueRange(d->props.ColorMode);
        // An upper bound still at lowest() means that no value was found. The mapper then keeps
        // the range it has.
        if (range.second != std::numeric_limits<double>::lowest())
            mapper->setRange(range.first, range.second);
    }
    d->points.updateColors(*mapper);
}

void Widget3DView::updateBackground()
{
    vtkRenderer *r = renderer();
    if (r == nullptr)
        return;
    r->GetActiveCamera()->SetClippingRange(1.0, 1000000.0);
    double wanted[3];
    setRgb(wanted, d->props.BackgroundColor);
    // Exact comparison works because both sides come from the same conversion of a QColor. An
    // unchanged colour does not mark the renderer as modified.
    const double *current = r->GetBackground();
    if (current[0] != wanted[0] || current[1] != wanted[1] || current[2] != wanted[2])
        r->SetBackground(wanted);
}

// Brings the scene in line with the stored data and settings. With dataEmpty it updates the
// background and repaints, leaving actors, lights and sliders as they are; otherwise it ends in
// applyViewSettings, which does the repaint.
void Widget3DView::updateScene(bool dataEmpty, int zoomMode)
{
    updateBackground();
    if (dataEmpty) {
        repaintScene();
        return;
    }
    vtkRenderer *r = renderer();
    if (r != nullptr && d->points.pointsActor() != nullptr) {
        // Runs once, on the first call that finds a points actor. The marker is created here too,
        // so drawHighlight does nothing before that.
        if (!d->sceneHasActors) {
            r->AddActor(d->points.pointsActor());
            r->AddActor(d->points.surfaceActor());
            d->style->setPoints(&d->points);
            d->marker = vtkSmartPointer<vtkPointHandleRepresentation2D>::New();
            d->marker->SetVisibility(0);
            r->AddViewProp(d->marker);
            d->window->SetMultiSamples(0);
            d->points.sceneReady = true;
            d->sceneHasActors = true;
        }
        // The marker contrasts with the background: the inverted colour is brightened by 0.3 per
        // channel and capped at 1. A channel of 0.5 becomes 0.8, one of 0.9 becomes 1.0.
        const QColor inverted = Colors::invertedColor(d->props.BackgroundColor);
        d->marker->GetProperty()->SetColor(std::min(1.0, inverted.redF() + 0.3),
            std::min(1.0, inverted.greenF() + 0.3), std::min(1.0, inverted.blueF() + 0.3));
        vtkPolyDataMapper *mapper = d->points.pointsMapper();
        mapper->ScalarVisibilityOn();
        // The scalars are finished colours, to be used as they stand and not sent through a lookup
        // table.
        mapper->SetColorModeToDirectScalars();
        d->points.surfaceMapper()->ScalarVisibilityOn();
        d->points.surfaceMapper()->SetColorModeToDirectScalars();
        // Disabled points take part in the surface when they are shown. The surface is marked for
        // renewal just when that choice flips, as this method also runs on every slider step.
        if (d->points.surfaceUsesAllPoints() != d->props.ShowDisabledPoints) {
            d->points.setSurfaceUsesAllPoints(d->props.ShowDisabledPoints);
            d->points.markSurfaceModified();
        }
        // Shading mode 0 with point shading means eye-dome lit points, so a mesh needs both a
        // non-zero mode and shading switched on.
        const bool mesh = d->props.UsePointShading && d->props.ShadingMode != 0;
        d->points.surfaceActor()->SetVisibility(mesh ? 1 : 0);
        updateLights();
    }
    applyViewSettings(zoomMode);
}

// The order is needed. The vertical scale comes first because it shifts the camera along with the
// data; run after the zoom, it would move the camera off the centre just set. The sliders follow
// the settings, and one repaint at the end shows the lot.
void Widget3DView::applyViewSettings(int zoomMode)
{
    applyVerticalScale(d->props.VerticalScale);
    zoomToData(zoomMode);
    applyPointSize(d->props.PointSize);
    syncSliders();
    repaintScene();
}

// Switches between two set-ups: sun plus fill light for shading mode 2, the renderer's own light
// for the rest. It also swaps the point cloud for the mesh, so that the two are not drawn
// together.
void Widget3DView::updateLights()
{
    if (!d->sunLight || !d->fillLight)
        return;
    const bool mesh = d->props.UsePointShading && d->props.ShadingMode != 0;
    const bool sun = mesh && d->props.ShadingMode == 2;
    // A unit vector from azimuth and elevation. With a non-positional light just the direction
    // from position to focal point counts, so length 1 is enough.
    const Math::Point3D direction = Math::Point3D::polarPoint3D(Math::Point3D(0.0, 0.0, 0.0), 1.0,
        d->gvp.shadeAzimuth, d->gvp.shadeElevation);
    d->sunLight->SetPosition(direction.x, direction.y, direction.z);
    d->sunLight->SetFocalPoint(0.0, 0.0, 0.0);
    d->sunLight->PositionalOff();
    d->sunLight->SetIntensity(0.9);
    d->sunLight->SetSwitch(sun ? 1 : 0);
    // Sun and fill add up to 1: slopes turned away from the sun still get 0.1 from the headlight.
    d->fillLight->SetIntensity(1.0 - 0.9);
    d->fillLight->SetSwitch(sun ? 1 : 0);
    d->points.setPointCloudShown(!mesh);
    if (d->defaultLight)
        d->defaultLight->SetSwitch(sun ? 0 : 1);
}

bool Widget3DView::usesEyeDomeLighting() const
{
    return d->props.UsePointShading && d->props.ShadingMode == 0;
}

// Off means the plain steps pass, not no pass. Callers use false during camera moves and
// usesEyeDomeLighting() to return to what the settings ask for.
void Widget3DView::setEyeDomeLighting(bool on)
{
    auto *glRenderer = vtkOpenGLRenderer::SafeDownCast(renderer());
    if (glRenderer == nullptr)
        return;
    if (on)
        glRenderer->SetPass(d->edlPass);
    else
        glRenderer->SetPass(d->stepsPass);
}

// Camera

void Widget3DView::zoomToData(int zoomMode)
{
    if (zoomMode == 0)
        return;
    Math::Point3D center;
    Math::Point3D min;
    Math::Point3D max;
    // With no visible points there is no centre to aim at, and the camera stays where it is.
    if (d->points.visibleCenterAndBounds(center, min, max) > 0)
        moveCameraToData(zoomMode, min, center, max);
}

// Expects scene coordinates relative to the origin with unstretched heights, and applies the
// vertical scale itself. It does not repaint; that is left to the caller.
void Widget3DView::moveCameraToData(
    int zoomMode, const Math::Point3D &min, const Math::Point3D &center, const Math::Point3D &max)
{
    vtkRenderer *r = renderer();
    if (r == nullptr)
        return;
    vtkCamera *camera = r->GetActiveCamera();
    const double vs = d->props.VerticalScale;
    double f[3];
    double p[3];
    camera->GetFocalPoint(f);
    camera->GetPosition(p);
    // The actors are stretched in z by the vertical scale, so the target must be too: a centre at
    // height 10 with scale 3 is drawn at 30.
    const Math::Point3D c(center.x, center.y, center.z * vs);
    if (zoomMode == 2) {
        const Math::Point3D extent(max.x - min.x, max.y - min.y, (max.z - min.z) * vs);
        // The view angle in degrees goes to the sine as radians.
        const double distance = std::sqrt(extent.x * extent.x + extent.y * extent.y + extent.z * extent.z) / std::sin(camera->GetViewAngle() * 0.5);
        // The same distance in y and in z gives a view slanted at 45 degrees, with x in line with
        // the centre.
        p[0] = c.x;
        p[1] = c.y - distance;
        p[2] = c.z + distance;
        camera->SetViewUp(0.0, 1.0, 0.0);
    } else {
        // Position and focal point move by the same amount, so viewing direction and distance
        // survive. With focal point (0, 0, 0), position (0, -50, 50) and centre (10, 20, 30), the
        // camera goes to (10, -30, 80).
        p[0] += c.x - f[0];
        p[1] += c.y - f[1];
        p[2] += c.z - f[2];
    }
    camera->SetFocalPoint(c.x, c.y, c.z);
    camera->SetPosition(p);
    camera->Modified();
}

void Widget3DView::ZoomAll()
{
    zoomToData(2);
    repaintScene();
}

// Takes world coordinates, unlike moveCameraToData. The origin cancels out in the extent but has
// to be subtracted from the centre.
void Widget3DView::ZoomTo(Math::Point3D min, Math::Point3D max)
{
    vtkRenderer *r = renderer();
    if (r == nullptr)
        return;
    vtkCamera *camera = r->GetActiveCamera();
    const double vs = d->props.VerticalScale;
    const Math::Point3D extent(max.x - min.x, max.y - min.y, (max.z - min.z) * vs);
    const double distance = std::sqrt(extent.x * extent.x + extent.y * extent.y + extent.z * extent.z) / std::sin(camera->GetViewAngle() * 0.5);
    // For heights 10 to 20, origin z 5 and scale 3, the centre is 15 - 5 = 10, and the focal point
    // lands at 30.
    const Math::Point3D c((min.x + max.x) / 2.0 - d->origin.x, (min.y + max.y) / 2.0 - d->origin.y,
        (min.z + max.z) / 2.0 - d->origin.z);
    camera->SetViewUp(0.0, 1.0, 0.0);
    camera->SetFocalPoint(c.x, c.y, c.z * vs);
    camera->SetPosition(c.x, c.y - distance, c.z * vs + distance);
    camera->Modified();
    repaintScene();
}

// Returns world coordinates with the vertical scale taken out, so a stored camera fits again after
// the scale or origin has changed. Without a renderer it returns the default camera.
View3DCamera Widget3DView::GetCamera() const
{
    View3DCamera result;
    vtkRenderer *r = renderer();
    if (r == nullptr || r->GetActiveCamera() == nullptr)
        return result;
    vtkCamera *camera = r->GetActiveCamera();
    const double vs = d->props.VerticalScale;
    double p[3];
    double f[3];
    double up[3];
    camera->GetPosition(p);
    camera->GetFocalPoint(f);
    camera->GetViewUp(up);
    qDebug() << "getcamera, pos =" << p[0] << p[1] << p[2] << "foc" << f[0] << f[1] << f[2];
    qDebug() << "getcamera, vu =" << up[0] << up[1] << up[2];
    // Undo the stretch before adding the origin. Scene z 30 with scale 3 and origin z 100 gives 30
    // / 3 + 100 = 110.
    const auto toWorld = [this, vs](const double *s) {
        return Math::Point3D(s[0] + d->origin.x, s[1] + d->origin.y, s[2] / vs + d->origin.z);
    };
    result.position = toWorld(p);
    result.focalPoint = toWorld(f);
    // A direction, not a place, so neither the origin nor the scale is applied.
    result.viewUp = Math::Point3D(up[0], up[1], up[2]);
    return result;
}

// Counterpart of GetCamera, using the origin and vertical scale of this moment; set those first.
// It does not repaint.
void Widget3DView::SetCamera(const View3DCamera &camera)
{
    vtkRenderer *r = renderer();
    if (r == nullptr)
        return;
    vtkCamera *active = r->GetActiveCamera();
    const double vs = d->props.VerticalScale;
    // Origin first, then scale, the reverse of GetCamera: world z 110 with origin z 100 and scale
    // 3 gives 30.
    const auto toScene = [this, vs](const Math::Point3D &w) {
        return Math::Point3D(w.x - d->origin.x, w.y - d->origin.y, (w.z - d->origin.z) * vs);
    };
    const Math::Point3D p = toScene(camera.position);
    const Math::Point3D f = toScene(camera.focalPoint);
    active->SetViewUp(camera.viewUp.x, camera.viewUp.y, camera.viewUp.z);
    active->SetFocalPoint(f.x, f.y, f.z);
    double old[3];
    active->GetPosition(old);
    qDebug() << "setcamera, pos =" << old[0] << old[1] << old[2] << "foc" << f.x << f.y << f.z;
    active->SetPosition(p.x, p.y, p.z);
    active->Modified();
}

// Works in two passes: stretch the actors and note the scale they had, then carry labels and
// cameras along by the ratio of new to old. When no actor differs from the wanted scale, labels
// and cameras are left alone, so repeated calls do not shift them further.
void Widget3DView::applyVerticalScale(double scale)
{
    bool changed = false;
    double old = scale;
    vtkRendererCollection *renderers = d->window->GetRenderers();
    renderers->InitTraversal();
    while (vtkRenderer *r = renderers->GetNextItem()) {
        vtkActorCollection *actors = r->GetActors();
        actors->InitTraversal();
        while (vtkActor *actor = actors->GetNextActor()) {
            const double *s = actor->GetScale();
            if (s[2] != scale) {
                // One old value serves for labels and cameras alike, so the actors are expected to
                // share a scale. The last one that differs sets it.
                old = s[2];
                actor->SetScale(1.0, 1.0, scale);
                changed = true;
            }
        }
    }
    // The second test keeps the division below from dividing by zero.
    if (!changed || old == 0.0)
        return;
    const double factor = scale / old;
    for (const auto &label : d->labels) {
        double *a = label->GetAttachmentPoint();
        // Label heights were multiplied by the scale when they were placed, so they need the ratio
        // rather than the new scale.
        label->SetAttachmentPoint(a[0], a[1], a[2] * factor);
    }
    renderers->InitTraversal();
    while (vtkRenderer *r = renderers->GetNextItem()) {
        vtkCamera *camera = r->GetActiveCamera();
        double f[3];
        double p[3];
        camera->GetFocalPoint(f);
        camera->GetPosition(p);
        // The position moves by the same shift as the focal point, which keeps direction and
        // distance. From scale 3 to 6, a focal z of 30 goes to 60 and a position z of 80 goes to
        // 110, not 160.
        const double shift = f[2] * factor - f[2];
        camera->SetFocalPoint(f[0], f[1], f[2] + shift);
        camera->SetPosition(p[0], p[1], p[2] + shift);
        camera->Modified();
    }
}

// A size below 1 stands for the user's own setting: a camera move passes 1 to thin the points, and
// OnRestoreQuality passes 0 to undo it. The settings are not changed. Returns whether an actor had
// a different size.
bool Widget3DView::applyPointSize(int size)
{
    const int n = size < 1 ? d->props.PointSize : size;
    bool changed = false;
    vtkRendererCollection *renderers = d->window->GetRenderers();
    renderers->InitTraversal();
    while (vtkRenderer *r = renderers->GetNextItem()) {
        vtkActorCollection *actors = r->GetActors();
        actors->InitTraversal();
        while (vtkActor *actor = actors->GetNextActor()) {
            if (actor->GetProperty()->GetPointSize() != float(n)) {
                actor->GetProperty()->SetPointSize(float(n));
                changed = true;
            }
        }
    }
    return changed;
}

// Interaction quality, sliders, caption

void Widget3DView::interactionStateChanged(bool ended)
{
    // A new move cancels a pending restore, so that several quick moves in a row do not flicker
    // between low and full quality.
    if (!ended) {
        d->restoreTimer.stop();
        // Points are thinned above 100000; at exactly 100000 they keep their size. Eye-dome
        // lighting goes off for any count.
        if (d->points.pointCount() > 100000)
            applyPointSize(1);
        setEyeDomeLighting(false);
        repaintScene();
    } else {
        // Full quality returns 250 ms after the last move; another end within that time starts the
        // wait afresh.
        d->restoreTimer.start(250);
    }
}

void Widget3DView::OnRestoreQuality()
{
    // The timer repeats, so without this stop the scene would be repainted every 250 ms.
    d->restoreTimer.stop();
    applyPointSize(0);
    setEyeDomeLighting(usesEyeDomeLighting());
    repaintScene();
}

void Widget3DView::createSliders()
{
    vtkRenderWindowInteractor *interactor = d->window->GetInteractor();
    d->connector = vtkSmartPointer<vtkEventQtSlotConnect>::New();
    // Fills the members passed by reference, so that both sliders share one look and differ in
    // range, title and place.
    const auto make = [&](vtkSmartPointer<vtkSliderRepresentation2D> &rep,
                          vtkSmartPointer<vtkSliderWidget> &widget, double min, double max,
                          double value, const char *title, double x0, double x1, bool enabled) {
        rep = vtkSmartPointer<vtkSliderRepresentation2D>::New();
        rep->SetMinimumValue(min);
        rep->SetMaximumValue(max);
        rep->SetValue(value);
        rep->SetTitleText(title);
        rep->SetLabelFormat("%.0f");
        // Display coordinates are pixels. The fixed places given here hold until the first resize
        // calls placeSliders.
        rep->GetPoint1Coordinate()->SetCoordinateSystemToDisplay();
        rep->GetPoint1Coordinate()->SetValue(x0, 100.0);
        rep->GetPoint2Coordinate()->SetCoordinateSystemToDisplay();
        rep->GetPoint2Coordinate()->SetValue(x1, 100.0);
        rep->GetSliderProperty()->SetColor(48 / 255.0, 162 / 255.0, 1.0);
        rep->GetSelectedProperty()->SetColor(0.0, 0.0, 1.0);
        const QColor grey(Qt::gray);
        rep->GetTubeProperty()->SetColor(grey.redF(), grey.greenF(), grey.blueF());
        rep->GetCapProperty()->SetColor(grey.redF(), grey.greenF(), grey.blueF());
        for (vtkTextProperty *text : {rep->GetTitleProperty(), rep->GetLabelProperty()}) {
            text->SetColor(1.0, 0.0, 0.0);
            text->ShadowOff();
            text->SetBackgroundOpacity(0.0);
        }
        rep->SetUseBounds(false);
        widget = vtkSmartPointer<vtkSliderWidget>::New();
        // The interactor must be set before SetEnabled, because enabling a VTK widget hooks it
        // into its interactor.
        widget->SetInteractor(interactor);
        widget->SetRepresentation(rep);
        widget->SetAnimationModeToAnimate();
        widget->SetEnabled(enabled ? 1 : 0);
    };
    make(d->zScaleRep, d->zScaleSlider, 0.1, 20.0, d->props.VerticalScale, "Vert Exag", 100.0,
        300.0, d->props.ShowZScaleWidget);
    make(d->pointSizeRep, d->pointSizeSlider, 1.0, 20.0, d->props.PointSize, "Point Size", 400.0,
        600.0, d->props.ShowPointSizeWidget);
    // Below 2 a whole number would hide the steps, so one decimal is shown: 1.4 reads 1.4, while
    // 3.2 reads 3.
    d->zScaleRep->SetLabelFormat(d->props.VerticalScale < 2.0 ? "%.1f" : "%.0f");
    // The slot is looked up by its text at run time. If the method is renamed, this string must
    // change too, and the compiler will not say so.
    d->connector->Connect(d->zScaleSlider, vtkCommand::InteractionEvent, this,
        SLOT(OnChangeZScaleWidget(vtkObject *)));
    d->connector->Connect(d->pointSizeSlider, vtkCommand::InteractionEvent, this,
        SLOT(OnChangePointSizeWidget(vtkObject *)));
}

// Copies the settings to the sliders. Setting a value on the representation raises no
// InteractionEvent, so this does not call the slider slots again.
void Widget3DView::syncSliders()
{
    if (!d->zScaleSlider || !d->pointSizeSlider)
        return;
    d->zScaleSlider->SetEnabled(d->props.ShowZScaleWidget ? 1 : 0);
    d->pointSizeSlider->SetEnabled(d->props.ShowPointSizeWidget ? 1 : 0);
    d->zScaleRep->SetValue(d->props.VerticalScale);
    d->pointSizeRep->SetValue(d->props.PointSize);
    d->zScaleRep->SetLabelFormat(d->props.VerticalScale < 2.0 ? "%.1f" : "%.0f");
}

QString Widget3DView::verticalScaleLabelFormat() const
{
    return d->zScaleRep ? QString::fromLatin1(d->zScaleRep->GetLabelFormat()) : QString();
}

void Widget3DView::placeSliders()
{
    if (!d->zScaleRep || !d->pointSizeRep)
        return;
    // VTK counts device pixels while Qt sizes are logical, hence the pixel ratio.
    const QSize size = d->vtkWidget->size() * d->vtkWidget->devicePixelRatioF();
    // Margin of 5 percent and slider length of 30 percent of the width. At 1000 pixels the scale
    // slider runs from 50 to 350 and the point-size slider from 650 to 950.
    const int a = int(0.05 * size.width());
    const int b = int(0.3 * size.width());
    const int y = int(3 * size.height() * d->zScaleRep->GetLabelHeight());
    d->zScaleRep->GetPoint1Coordinate()->SetValue(a, y);
    d->zScaleRep->GetPoint2Coordinate()->SetValue(a + b, y);
    d->pointSizeRep->GetPoint1Coordinate()->SetValue(a + 2 * b, y);
    d->pointSizeRep->GetPoint2Coordinate()->SetValue(a + 3 * b, y);
}

// Writes the setting directly, without SetProperties, since the colours do not depend on the
// scale. The scene is up to date by the time the signal goes out.
void Widget3DView::OnChangeZScaleWidget(vtkObject *)
{
    const double value = d->zScaleRep->GetValue();
    if (value == d->props.VerticalScale)
        return;
    d->props.VerticalScale = value;
    updateScene(false, 0);
    emit OnChangedVScale(value);
}

void Widget3DView::OnChangePointSizeWidget(vtkObject *)
{
    // Point sizes are whole numbers, so a drag that rounds to the current size ends here without a
    // repaint or a signal.
    const int value = int(Math::round(d->pointSizeRep->GetValue(), 0));
    if (value == d->props.PointSize)
        return;
    d->props.PointSize = value;
    updateScene(false, 0);
    emit OnChangedPointSize(value);
}

void Widget3DView::placePreviewText()
{
    vtkRenderer *r = renderer();
    if (r == nullptr)
        return;
    // Created on the first call and just moved on later ones. Its visibility comes from the stored
    // flag, because a preview may have begun before the caption existed.
    if (!d->previewCaption) {
        d->previewCaption = vtkSmartPointer<vtkTextActor>::New();
        d->previewCaption->SetInput("FILTER PREVIEW");
        vtkTextProperty *text = d->previewCaption->GetTextProperty();
        text->SetFontFamilyToArial();
        text->BoldOn();
        text->ShadowOff();
        text->SetLineSpacing(1.0);
        text->SetFontSize(38);
        text->SetColor(1.0, 0.0, 0.0);
        text->SetShadowOffset(2, 2);
        r->AddActor2D(d->previewCaption);
        d->previewCaption->SetVisibility(d->preview ? 1 : 0);
    }
    const QSize size = d->vtkWidget->size() * d->vtkWidget->devicePixelRatioF();
    // Display y counts from the bottom, so the text sits one font height, 38 pixels, below the
    // upper edge.
    d->previewCaption->SetDisplayPosition(int(0.05 * size.width()), size.height() - 38);
}

// Labels

void Widget3DView::removeLabels()
{
    vtkRenderer *r = renderer();
    // The renderer holds its own reference to a caption, so clearing the list alone would leave
    // the old labels on screen.
    for (const auto &label : d->labels) {
        if (r)
            r->RemoveActor2D(label);
    }
    d->labels.clear();
}

// Replaces the labels shown before; an empty list just removes them. Positions are in world
// coordinates.
void Widget3DView::SetPointLabels(label_vector_t labels)
{
    vtkRenderer *r = renderer();
    if (r == nullptr)
        return;
    removeLabels();
    for (const View3DLabel &label : labels) {
        if (!d->area.containsPoint(label.position))
            continue;
        auto caption = vtkSmartPointer<vtkCaptionActor2D>::New();
        // Place the label in the scene as drawn, stretch included. applyVerticalScale moves it
        // along if the scale changes later.
        caption->SetAttachmentPoint(label.position.x - d->origin.x, label.position.y - d->origin.y,
            (label.position.z - d->origin.z) * d->props.VerticalScale);
        caption->SetCaption(label.text.toUtf8().constData());
        vtkTextProperty *text = caption->GetCaptionTextProperty();
        if (d->labelFontFile.isEmpty()) {
            text->SetFontFamilyToArial();
        } else {
            // VTK reads the font file path just when the family is set to VTK_FONT_FILE.
            text->SetFontFamily(VTK_FONT_FILE);
            text->SetFontFile(d->labelFontFile.toUtf8().constData());
        }
        caption->BorderOff();
        caption->SetPosition(0, 50);
        caption->ThreeDimensionalLeaderOff();
        caption->SetPadding(0);
        caption->GetProperty()->SetColor(0.0, 0.0, 0.0);
        text->SetJustificationToCentered();
        text->ShadowOff();
        text->SetColor(0.0, 0.0, 0.0);
        text->FrameOn();
        text->SetFrameColor(0.0, 0.0, 0.0);
        text->SetBackgroundColor(label.color.redF(), label.color.greenF(), label.color.blueF());
        text->SetBackgroundOpacity(1.0);
        text->ItalicOff();
        text->SetFontSize(22);
        // Keeps the font size set above instead of fitting the text to the caption's box.
        caption->GetTextActor()->SetTextScaleModeToNone();
        r->AddActor2D(caption);
        // Kept so that the label can be rescaled and removed later.
        d->labels.push_back(caption);
    }
    repaintScene();
}

// Highlight and picking

void Widget3DView::HighlightPoint(Math::Point3D pt, bool bHighLight, bool bBold)
{
    // The request is kept as properties on the timer, where a later call overwrites an earlier
    // one. When the timer fires, onHighlightTimeout draws the latest request.
    d->highlightTimer.setProperty("X", pt.x);
    d->highlightTimer.setProperty("Y", pt.y);
    d->highlightTimer.setProperty("Z", pt.z);
    d->highlightTimer.setProperty("HL", bHighLight);
    d->highlightTimer.setProperty("B", bBold);
    // A running timer is not restarted: under a stream of calls the marker still updates about
    // every 100 ms instead of waiting for a pause.
    if (!d->highlightTimer.isActive())
        d->highlightTimer.start(100);
}

void Widget3DView::onHighlightTimeout()
{
    const QTimer &t = d->highlightTimer;
    drawHighlight(Math::Point3D(t.property("X").toDouble(), t.property("Y").toDouble(),
                      t.property("Z").toDouble()),
        t.property("HL").toBool(), t.property("B").toBool());
}

// Takes a point relative to the origin with unstretched height and applies the vertical scale
// itself. The result is in device pixels counted from the bottom left. Without a renderer it
// returns false and leaves x and y alone.
bool Widget3DView::projectToDisplay(const Math::Point3D &scenePoint, double &x, double &y) const
{
    vtkRenderer *r = renderer();
    if (r == nullptr)
        return false;
    r->SetWorldPoint(scenePoint.x, scenePoint.y, scenePoint.z * d->props.VerticalScale, 1.0);
    r->WorldToDisplay();
    const double *p = r->GetDisplayPoint();
    x = p[0];
    y = p[1];
    return true;
}

// Takes x and y in world coordinates but z relative to the origin, as markPickedPoint passes them.
// The marker is placed in screen pixels, so it does not follow the scene when the camera moves.
void Widget3DView::drawHighlight(const Math::Point3D &point, bool show, bool bold)
{
    if (!d->points.hasPoints() || !d->marker)
        return;
    // Repaint just when the visibility or position changes, since this runs each time the mouse
    // comes to rest.
    bool changed = show != bool(d->marker->GetVisibility());
    if (show) {
        const Math::Point3D scene(point.x - d->origin.x, point.y - d->origin.y, point.z);
        double x = 0.0;
        double y = 0.0;
        projectToDisplay(scene, x, y);
        double current[3];
        d->marker->GetDisplayPosition(current);
        if (current[0] != x || current[1] != y) {
            double position[3] = {x, y, 0.0};
            d->marker->SetDisplayPosition(position);
            int width = bold ? 5 : 2;
            if (usesEyeDomeLighting())
                width = int(width * 1.5);
            d->marker->GetProperty()->SetLineWidth(float(width));
            changed = true;
        }
    }
    if (changed) {
        d->marker->SetVisibility(show ? 1 : 0);
        repaintScene();
    }
}

// Returns the value stored in pointIds for the point under the cursor, or -1 for a miss. A hit
// must be on the points actor and visible, and must pass a second distance test on screen. The
// position is in Qt's logical pixels.
int Widget3DView::pickPoint(const QPoint &position) const
{
    vtkRenderer *r = renderer();
    if (r == nullptr || d->points.pointCount() == 0)
        return -1;
    const double ratio = d->vtkWidget->devicePixelRatioF();
    const int height = int(d->vtkWidget->height() * ratio);
    auto picker = vtkSmartPointer<vtkPointPicker>::New();
    picker->SetTolerance(0.005);
    // Qt counts y from the top in logical pixels, VTK from the bottom in device pixels. With ratio
    // 2 and a height of 300, that is 600 device pixels, Qt y 100 becomes 600 - 200 - 1 = 399.
    if (!picker->Pick(position.x() * ratio, height - position.y() * ratio - 1, 0.0, r))
        return -1;
    const vtkIdType id = picker->GetPointId();
    // Only a miss gives -1: the first point is a point like any other.
    if (picker->GetActor() != d->points.pointsActor() || id < 0
        || id >= vtkIdType(d->points.visibleMask.size()) || !d->points.visibleMask[std::size_t(id)])
        return -1;
    // The picker can report the nearest point to a ray that passes far from every point: a hit
    // is a point that lies under the cursor, within the pick tolerance.
    double x = 0.0;
    double y = 0.0;
    projectToDisplay(d->points.pointAt(int(id)), x, y);
    const int width = int(d->vtkWidget->width() * ratio);
    // The same share of the window diagonal as the picker's tolerance, but at least 3 pixels so
    // that small windows stay usable. At 800 by 600 the diagonal is 1000 and the limit 5 pixels.
    const double tolerance = std::max(3.0, 0.005 * std::hypot(double(width), double(height)));
    if (std::hypot(x - position.x() * ratio, y - (height - position.y() * ratio - 1)) > tolerance)
        return -1;
    return d->points.pointIds()->GetValue(id);
}

// An index outside the store, such as the -1 of a miss, hides the marker.
void Widget3DView::markPickedPoint(int index)
{
    if (index >= 0 && index < d->points.pointCount()) {
        const Math::Point3D p = d->points.pointAt(index);
        drawHighlight(Math::Point3D(p.x + d->origin.x, p.y + d->origin.y, p.z), true, true);
    } else {
        drawHighlight(Math::Point3D(0.0, 0.0, 0.0), false, false);
    }
}

// Runs once the mouse has rested for the set time. A miss is reported as well, with -1, so
// listeners can clear what they show.
void Widget3DView::OnMouseMoveStopped()
{
    const int index = pickPoint(d->lastMousePosition);
    markPickedPoint(index);
    emit OnPointPicked(index);
    // The timer repeats; without this the same pick would run again and again under a resting
    // mouse.
    d->mouseMoveTimer.stop();
}

void Widget3DView::onRightButtonReleased()
{
    // The stored position is not updated while a button is down, so this picks where the cursor
    // was before the press.
    const int index = pickPoint(d->lastMousePosition);
    QPointF coordinates;
    if (index >= 0) {
        const Math::Point3D p = d->points.pointAt(index);
        coordinates = QPointF(p.x + d->origin.x, p.y + d->origin.y);
    } else if (vtkRenderer *r = renderer()) {
        const double ratio = d->vtkWidget->devicePixelRatioF();
        const int height = int(d->vtkWidget->height() * ratio);
        // With no point hit, the coordinates come from the cursor itself, projected back at
        // display depth 0.
        r->SetDisplayPoint(d->lastMousePosition.x() * ratio,
            height - d->lastMousePosition.y() * ratio - 1, 0.0);
        r->DisplayToWorld();
        const double *w = r->GetWorldPoint();
        // World points come back in homogeneous form and must be divided by the fourth value; 1
        // stands in when that is zero.
        const double scale = w[3] != 0.0 ? w[3] : 1.0;
        coordinates = QPointF(w[0] / scale + d->origin.x, w[1] / scale + d->origin.y);
    }
    emit OnRightMouseButtonUp(coordinates, d->lastMousePosition, index);
}

// An empty selection is not reported. Listeners get the edit mode with the indices, which is 0
// during a preview.
void Widget3DView::emitPointsSelected(const std::vector<int> &indices)
{
    if (d->points.hasPoints() && !indices.empty())
        emit OnPointsSelected(GetEditMode(), indices);
}

// Watches without consuming: the result comes from the base class, so the VTK widget still
// receives the events and the interactor style can act on them.
bool Widget3DView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == d->vtkWidget) {
        switch (event->type()) {
        case QEvent::MouseMove: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            // Moves with a button down belong to the interactor style, so they neither pick nor
            // change the stored position.
            if (mouse->buttons() == Qt::NoButton) {
                d->lastMousePosition = mouse->pos();
                if (vtkRenderer *r = renderer()) {
                    const double ratio = d->vtkWidget->devicePixelRatioF();
                    const int height = int(d->vtkWidget->height() * ratio);
                    r->SetDisplayPoint(mouse->pos().x() * ratio,
                        height - mouse->pos().y() * ratio - 1, 0.0);
                    r->DisplayToWorld();
                    const double *w = r->GetWorldPoint();
                    const double scale = w[3] != 0.0 ? w[3] : 1.0;
                    d->lastCursorPosition = Math::Point3D(w[0] / scale + d->origin.x,
                        w[1] / scale + d->origin.y, w[2] / scale + d->origin.z);
                }
                // Each move restarts the timer, so it fires only after the mouse has rested.
                d->mouseMoveTimer.start(d->mouseMoveTimeout);
            }
            break;
        }
        case QEvent::MouseButtonPress:
            // Drop a pending pick, as the press may start a camera move or a selection.
            d->mouseMoveTimer.stop();
            // The marker would stay at its old pixels while the scene moves beneath it.
            if (d->marker && d->marker->GetVisibility()) {
                d->marker->SetVisibility(0);
                repaintScene();
            }
            emit OnPointPicked(-1);
            break;
        case QEvent::Resize:
            // The filter runs before the widget has handled the resize, so placing waits for the
            // next turn of the event loop. With the view as context, the call is dropped if the
            // view is deleted first.
            QTimer::singleShot(0, this, [this] {
                placeSliders();
                placePreviewText();
            });
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Screenshot

QImage Widget3DView::grabFrame()
{
    // Draw first, so that the image shows the current state and not an older frame.
    d->window->Render();
    auto filter = vtkSmartPointer<vtkWindowToImageFilter>::New();
    filter->SetInput(d->window);
    filter->SetInputBufferTypeToRGB();
    // Read from the back buffer, where the frame has just been drawn.
    filter->ReadFrontBufferOff();
    filter->Update();
    vtkImageData *image = filter->GetOutput();
    int dims[3];
    image->GetDimensions(dims);
    QImage result(dims[0], dims[1], QImage::Format_RGB32);
    const auto *pixels = static_cast<const unsigned char *>(image->GetScalarPointer());
    if (pixels == nullptr)
        return QImage();
    // The filter's rows run bottom-up.
    for (int y = 0; y < dims[1]; ++y) {
        // Three bytes per pixel without padding. For an image 4 wide and 3 high, output row 0
        // starts at source byte 2 * 4 * 3 = 24.
        const unsigned char *row = pixels + std::size_t(dims[1] - 1 - y) * dims[0] * 3;
        auto *out = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < dims[0]; ++x)
            out[x] = qRgb(row[3 * x], row[3 * x + 1], row[3 * x + 2]);
    }
    return result;
}

QImage Widget3DView::createScreenShot(bool bHideSliders)
{
    // A copy, because SetViewProperties replaces the stored settings while the sliders are hidden.
    const View3DProperties kept = d->props;
    bool changed = false;
    if (bHideSliders && (kept.ShowPointSizeWidget || kept.ShowZScaleWidget)) {
        View3DProperties hidden = kept;
        hidden.ShowPointSizeWidget = false;
        hidden.ShowZScaleWidget = false;
        SetViewProperties(hidden);
        changed = true;
        // Lets queued repaints run before the frame is taken. Other pending events are handled
        // here too, so slots may run in the middle of this method.
        QApplication::processEvents();
    }
    const QImage image = grabFrame();
    // Restore just when something was hidden, which saves a needless round of events.
    if (changed) {
        SetViewProperties(kept);
        QApplication::processEvents();
    }
    return image;
}

void Widget3DView::repaintScene()
{
    // A hidden widget is not rendered directly, which also covers the call made while the view is
    // being constructed. The update below queues a Qt paint in both cases.
    if (d->window && d->vtkWidget->isVisible())
        d->window->Render();
    d->vtkWidget->update();
}

} // namespace Tvl::VTKWidgets
