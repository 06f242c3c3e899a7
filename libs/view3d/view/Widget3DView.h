#pragma once

#include "data/results/PingBeam.h"
#include "math/Point3D.h"
#include "view/SelectionTool.h"
#include "view3d/view/View3DProperties.h"

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QWidget>

#include <memory>
#include <vector>

class vtkObject;
class vtkRenderWindow;
class vtkRenderer;

namespace Tvl::Colors {
class ColorTable;
}
namespace Tvl::Data {
class IFootPrintIterator;
class PingResult;
}
namespace Tvl::Grid {
class ViewProperties;
}
namespace Tvl::Math {
class OrientedBox2D;
}
namespace Tvl::View {
class ColorMapCollection;
class GlobalPointVisibility;
}

namespace Tvl::VTKWidgets {

class PointsWrapper;
class IColorMapper;

// The 3-D view of survey points: soundings as coloured points or a triangulated surface, with
// vertical exaggeration, labels, hover highlight, picking, rubber-band and lasso selection,
// two sliders and screenshots. Positions handed in and reported are world coordinates; the
// scene holds them minus the origin in x and y.
class Widget3DView : public QWidget
{
    Q_OBJECT

public:
    // 0 no editing; 1, 2 and others enable selection with red, green or the filter colour.
    using eEditMode = int;

    explicit Widget3DView(QWidget *parent = nullptr);
    ~Widget3DView() override;

    // Empty scene.
    void Clear();
    View3DCamera GetCamera() const;
    void SetCamera(const View3DCamera &camera);
    // The beams of a ping into a point store, relative to the origin.
    void fillFromPingResult(
        PointsWrapper &store, const Math::Point3D &origin, const Data::PingResult &ping);

    // Positions already shown keep their scene coordinates.
    void setOrigin(const Math::Point3D &origin);

    // For the interaction style.
    void emitPointsSelected(const std::vector<int> &indices);
    void onRightButtonReleased();
    void interactionStateChanged(bool ended);
    PointsWrapper &pointStore();
    // Scene point (z unscaled) to display pixels, y upwards.
    bool projectToDisplay(const Math::Point3D &scenePoint, double &x, double &y) const;

    vtkRenderWindow *renderWindow() const;
    vtkRenderer *renderer() const;
    // The widget that shows the scene and takes the mouse.
    QWidget *sceneWidget() const;
    const Tvl::Grid::ViewProperties &gridViewProperties() const;
    const View::GlobalPointVisibility &pointVisibility() const;
    const Colors::ColorTable &colorTable() const;
    const View::ColorMapCollection &colorMaps() const;
    // Label format of the vertical-exaggeration slider.
    QString verticalScaleLabelFormat() const;
    // Builds the mapper of the current settings; owned by the caller.
    IColorMapper *createMapper() const;
    void computeHorizontalDistances(PointsWrapper &store) const;

signals:
    void OnPointsSelected(int editMode, std::vector<int> pointIndices);
    void OnPointPicked(int nIndex);
    void OnChangedPointSize(int nPointSize);
    void OnChangedVScale(double dVScale);
    void OnRightMouseButtonUp(QPointF coordinates, QPoint ScreenCoordinates, int nPointIndex);
    void OnRecenteredByMouse(Tvl::Math::Point3D newCenter);

public slots:
    void SetFootPrints(const Tvl::Math::OrientedBox2D *pArea, Tvl::Math::Point3D Origin,
        Tvl::Data::FootprintPCollection_t FootPrints, bool bPreview);
    void SetFootPrints(Tvl::Math::Point3D Origin, Tvl::Data::FootprintCollection_t FootPrints,
        bool bPreview = false);
    void SetPointLabels(Tvl::VTKWidgets::label_vector_t labels);
    void SetFootPrintStatus(Tvl::Data::FootprintPCollection_t FootPrints);
    void SetProperties(const Tvl::Grid::ViewProperties &gvp,
        const Tvl::View::GlobalPointVisibility &gpv, const Tvl::VTKWidgets::View3DProperties &props,
        const Tvl::Colors::ColorTable &table, const Tvl::View::ColorMapCollection &colormaps);
    Tvl::VTKWidgets::View3DProperties GetViewProperties() const;
    void SetViewProperties(const Tvl::VTKWidgets::View3DProperties &props);
    void SetEditMode(int mode);
    int GetEditMode() const;
    void SetSelectionMode(Tvl::View::SelectionTool::eMode mode);
    Tvl::View::SelectionTool::eMode GetSelectionMode() const;
    void ZoomAll();
    void ZoomTo(Tvl::Math::Point3D min, Tvl::Math::Point3D max);
    Tvl::Math::Point3D Origin() const;
    QImage createScreenShot(bool bHideSliders);
    Tvl::Math::Point3D GetLastCursorPosition() const;
    void HighlightPoint(Tvl::Math::Point3D pt, bool bHighLight, bool bBold);
    void SetMouseMoveTimeOut(int nTimeOutMsec);

public slots:
    // Overridden by the dynamic view; its display drives them.
    virtual void refreshColors(bool colorModeChanged);
    virtual void zoomToData(int zoomMode);
    virtual void updateScene(bool dataEmpty, int zoomMode);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Parts of the scene update for the dynamic view.
    void updateBackground();
    void updateLights();
    void applyViewSettings(int zoomMode);
    void moveCameraToData(int zoomMode, const Math::Point3D &min, const Math::Point3D &center,
        const Math::Point3D &max);
    bool usesEyeDomeLighting() const;
    // Pixels of the current frame.
    QImage grabFrame();

private slots:
    void OnChangeZScaleWidget(vtkObject *caller);
    void OnChangePointSizeWidget(vtkObject *caller);
    void OnMouseMoveStopped();
    void OnRestoreQuality();
    void onHighlightTimeout();

private:
    struct Private;

    void setupPipeline();
    void applyFootPrints(const Math::OrientedBox2D *area, const Math::Point3D &origin,
        Data::IFootPrintIterator &footprints, bool preview);
    void applyVerticalScale(double scale);
    bool applyPointSize(int size);
    void setEyeDomeLighting(bool on);
    void createSliders();
    void placeSliders();
    void placePreviewText();
    void syncSliders();
    void drawHighlight(const Math::Point3D &point, bool show, bool bold);
    int pickPoint(const QPoint &position) const;
    void markPickedPoint(int index);
    void removeLabels();
    void repaintScene();

    std::unique_ptr<Private> d;
};

} // namespace Tvl::VTKWidgets
