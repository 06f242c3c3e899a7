#pragma once

#include "data/results/PingBeam.h"
#include "math/Point3D.h"
#include "view3d/view/View3DProperties.h"

#include <QMainWindow>

#include <vector>

class QAction;
class QComboBox;
class QMenu;
class QToolBar;

namespace Tvl::Colors {
class ColorTable;
}
namespace Tvl::GL {
class GeoLocCollection;
class GLCollectionWrapper;
} // namespace Tvl::GL
namespace Tvl::Grid {
class ViewProperties;
}
namespace Tvl::Sweldra {
struct GlobalColorProperties;
}
namespace Tvl::Util {
class InspectionArea;
}
namespace Tvl::View {
class ColorMapCollection;
class GlobalPointVisibility;
} // namespace Tvl::View
namespace Tvl::VTKWidgets {
class Widget3DView;
}
namespace Tvl::Widgets {
class ToggleToolButton;
}

// The 3-D window: the inspection area's soundings in the shared 3-D view, with the panel's
// own tool bar. It changes no point: selections go to the main window by signal.
class Widget3DPanel : public QMainWindow
{
    Q_OBJECT

public:
    explicit Widget3DPanel(QWidget *parent = nullptr);
    ~Widget3DPanel() override;

    Tvl::VTKWidgets::Widget3DView *view() const { return m_view; }
    QAction *zoomAllAction() const { return m_zoomAll; }
    QAction *acceptAction() const { return m_accept; }
    QAction *rejectAction() const { return m_reject; }
    QAction *filterAction() const { return m_filter; }
    QAction *showRejectedAction() const { return m_showRejected; }
    QAction *pointShadingAction() const { return m_pointShading; }
    QAction *lassoAction() const { return m_lasso; }
    QAction *rectangleAction() const { return m_rectangle; }
    Tvl::Widgets::ToggleToolButton *editModeButton() const { return m_editMode; }
    Tvl::Widgets::ToggleToolButton *selectionModeButton() const { return m_selectionMode; }
    QComboBox *colorModeCombo() const { return m_colorMode; }
    QToolBar *toolBar() const { return m_toolBar; }
    // The labels SetGeoLocators shows for a collection, in its order.
    static Tvl::VTKWidgets::label_vector_t geoLocatorLabels(
        const Tvl::GL::GeoLocCollection &collection);

signals:
    void OnPointsSelected(int selMode, std::vector<int> pointIndices);
    void OnPointPicked(int nIndex);
    void OnChangedPointSize(int nPointSize);
    void OnChangedVScale(double dVScale);
    void OnRightMouseButtonUp(QPointF coordinates, QPoint ScreenCoordinates, int nPointIndex);
    void OnChangedColorMode(int mode);
    // The show-rejected and point-shading switches, for the program-wide 3-D settings.
    void viewPropertiesEdited(Tvl::VTKWidgets::View3DProperties props);

public slots:
    void SetFootPrints(const Tvl::Util::InspectionArea *pInspectionProperties,
        Tvl::Math::Point3D Origin, Tvl::Data::FootprintPCollection_t FootPrints, bool bPreview);
    void SetFootPrintStatus(Tvl::Data::FootprintPCollection_t FootPrints);
    // The program's background, rejection and selected-area colours replace the 3-D
    // settings' own; the colour-mode list shows the mode without announcing it.
    void SetProperties(const Tvl::Grid::ViewProperties &vp,
        const Tvl::View::GlobalPointVisibility &vis, const Tvl::VTKWidgets::View3DProperties &props,
        const Tvl::Sweldra::GlobalColorProperties &colors, const Tvl::Colors::ColorTable &table,
        const Tvl::View::ColorMapCollection &colorMaps);
    // One label per visible geo-locator, light blue when selected; replaces earlier labels.
    void SetGeoLocators(Tvl::GL::GLCollectionWrapper *wrapper);
    void HighlightPoint(Tvl::Math::Point3D point, bool bHighLight, bool bBold);
    void clear();
    void FillContextMenu(QMenu *menu);

private slots:
    void OnUpdateViewProperties();
    void OnChange3DSelectionMode();
    void OnChange3DEditMode();
    void OnCmbColorModeChanged();

private:
    QAction *makeAction(const char *name, const QString &text, const QString &tip,
        const char *image, bool checkable, bool checked, const char *imageOn = nullptr);

    Tvl::VTKWidgets::Widget3DView *m_view = nullptr;
    QToolBar *m_toolBar = nullptr;
    QAction *m_zoomAll = nullptr;
    QAction *m_accept = nullptr;
    QAction *m_showRejected = nullptr;
    QAction *m_reject = nullptr;
    QAction *m_filter = nullptr;
    QAction *m_lasso = nullptr;
    QAction *m_rectangle = nullptr;
    QAction *m_pointShading = nullptr;
    Tvl::Widgets::ToggleToolButton *m_editMode = nullptr;
    Tvl::Widgets::ToggleToolButton *m_selectionMode = nullptr;
    QComboBox *m_colorMode = nullptr;
};
