/*
 * Builds the window around the 3D point view: its actions, tool bar, two mode buttons and the
 * colour list, and passes data and signals between the view and the rest of the program.
 * Selections and other events of the view are forwarded as the panel's own signals. Edit and
 * selection modes go straight to the view, whereas changes of the display settings and the colour
 * mode are only announced. SetProperties brings the settings back in and updates the controls
 * without announcing them again.
 */
#include "panel3d/Widget3DPanel.h"

#include "grid/view/ViewProperties.h"
#include "planning/geolocators/GLCollectionWrapper.h"
#include "util/InspectionArea.h"
#include "view/GlobalPointVisibility.h"
#include "view/colormaps/ColorMapCollection.h"
#include "view3d/colors/ColorTable.h"
#include "view3d/view/Widget3DView.h"
#include "viewsettings/GlobalColorProperties.h"
#include "widgets/buttons/ToggleToolButton.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolBar>

using Tvl::VTKWidgets::Widget3DView;

// Outside any namespace: the resource's init function is a global symbol.
static void registerPanelImages()
{
    Q_INIT_RESOURCE(Panel3DImages);
}

Widget3DPanel::Widget3DPanel(QWidget *parent)
    : QMainWindow(parent)
{
    // Has to come before the first makeAction, whose icons are loaded from the ":/images" paths.
    // Resources linked in from a static library are not registered unless this is asked for.
    registerPanelImages();
    setObjectName(QStringLiteral("Widget3DPanel"));
    resize(594, 497);
    setWindowTitle(QStringLiteral("MainWindow"));
    setAccessibleDescription(tr("3D View"));
    m_view = new Widget3DView(this);
    m_view->setObjectName(QStringLiteral("widget3DView"));
    setCentralWidget(m_view);

    m_zoomAll = makeAction("action3DZoom_All", tr("Zoom All (3D)"),
        tr("Zoom to all points and reset camera"), ":/images/zoom-fit-best-3.png", false, false);
    m_accept = makeAction("action3DAcceptPoints", tr("Accept Points (3D)"), tr("Accept points"),
        ":/images/dialog-apply.png", true, false);
    m_showRejected = makeAction("action3DShow_RejectedPoints", tr("Show Rejected Points (3D)"),
        QString(), ":/images/ShowRejectedPoints.png", true, true);
    m_reject = makeAction("action3DRejectPoints", tr("Reject (3D)"), tr("Reject Points"),
        ":/images/dialog-close.png", true, false);
    m_filter = makeAction("action3DFilterPoints", tr("Filter Points (3D)"), tr("Filter Points"),
        ":/images/filter_area.png", true, false);
    m_lasso = makeAction("action3DSelectLasso", tr("Select by Lasso (3D)"), tr("Select by Lasso"),
        ":/images/Lasso.png", true, false, ":/images/Polygon.png");
    m_rectangle = makeAction("action3DSelectRectangle", tr("Select by Rectangle (3D)"),
        tr("Select by Rectangle"), ":/images/square.png", false, false, ":/images/Polygon.png");
    m_pointShading = makeAction("action3DShow_PointShading", tr("Use Point Shading (3D)"),
        tr("Show Point Shading (3D)"), ":/images/light_bulb.png", true, true,
        ":/images/light_bulb_off.png");

    m_toolBar = new QToolBar(tr("3D General"), this);
    m_toolBar->setObjectName(QStringLiteral("toolBar3DPanel"));
    m_toolBar->setIconSize(QSize(32, 32));
    addToolBar(Qt::TopToolBarArea, m_toolBar);
    m_toolBar->addAction(m_zoomAll);
    m_toolBar->addAction(m_showRejected);
    m_toolBar->addAction(m_pointShading);

    // Signals are connected to signals here: the panel re-emits what the view reports, so users of
    // the panel need not know the view.
    connect(m_view, &Widget3DView::OnPointsSelected, this, &Widget3DPanel::OnPointsSelected);
    connect(m_view, &Widget3DView::OnPointPicked, this, &Widget3DPanel::OnPointPicked);
    connect(m_view, &Widget3DView::OnChangedPointSize, this, &Widget3DPanel::OnChangedPointSize);
    connect(m_view, &Widget3DView::OnChangedVScale, this, &Widget3DPanel::OnChangedVScale);
    connect(
        m_view, &Widget3DView::OnRightMouseButtonUp, this, &Widget3DPanel::OnRightMouseButtonUp);
    connect(m_showRejected, &QAction::triggered, this, &Widget3DPanel::OnUpdateViewProperties);
    connect(m_pointShading, &QAction::triggered, this, &Widget3DPanel::OnUpdateViewProperties);
    // The start state comes from the view and replaces the checked values given to makeAction.
    // These calls do not emit triggered, so the connections above stay quiet.
    const Tvl::VTKWidgets::View3DProperties current = m_view->GetViewProperties();
    m_showRejected->setChecked(current.ShowDisabledPoints);
    m_pointShading->setChecked(current.UsePointShading);
    connect(m_zoomAll, &QAction::triggered, m_view, &Widget3DView::ZoomAll);

    m_colorMode = new QComboBox(this);
    m_colorMode->setToolTip(tr("Point Coloring"));
    // The number is the colour mode and is stored as the item's data; the position in the list is
    // only the display order. "File ID", for example, is at index 1 but has mode 2, so code must
    // go through the data and not the index.
    const std::pair<const char *, int> modes[] = { { "Height", 0 }, { "File ID", 2 },
        { "System ID", 7 }, { "Hor. Distance", 1 }, { "Intensity", 3 }, { "Quality", 4 },
        { "Classification", 6 }, { "Original Color", 5 } };
    for (const auto &[text, value] : modes)
        m_colorMode->addItem(tr(text), value);
    // Set before the connection below, so building the panel does not announce a colour mode.
    m_colorMode->setCurrentIndex(0);
    connect(m_colorMode, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &Widget3DPanel::OnCmbColorModeChanged);

    m_editMode = new Tvl::Widgets::ToggleToolButton(this);
    // The values are the view's own edit modes: 1 rejects, 2 accepts, 3 filters. They must match
    // what GetEditMode returns and SetEditMode takes, as they are passed on unconverted.
    m_editMode->addValueAction(m_accept, 2);
    m_editMode->addValueAction(m_reject, 1);
    m_editMode->addValueAction(m_filter, 3);
    m_editMode->setCurrentValue(m_view->GetEditMode());
    m_selectionMode = new Tvl::Widgets::ToggleToolButton(this);
    m_selectionMode->addValueAction(m_lasso, 1);
    m_selectionMode->addValueAction(m_rectangle, 3);
    // Both start values are set before ActionSelected is connected, so taking over the view's
    // modes does not write them back to it.
    m_selectionMode->setCurrentValue(int(m_view->GetSelectionMode()));
    connect(m_editMode, &Tvl::Widgets::ToggleToolButton::ActionSelected, this,
        &Widget3DPanel::OnChange3DEditMode);
    connect(m_selectionMode, &Tvl::Widgets::ToggleToolButton::ActionSelected, this,
        &Widget3DPanel::OnChange3DSelectionMode);
    m_toolBar->addWidget(m_editMode);
    m_toolBar->addWidget(m_selectionMode);
    m_toolBar->addWidget(m_colorMode);
}

Widget3DPanel::~Widget3DPanel() = default;

// The action is a child of the panel, which deletes it. imageOn is the picture for the checked
// state; without it one picture serves both. An empty tip leaves Qt to derive the tooltip from the
// text, and checked has no effect unless checkable is set.
QAction *Widget3DPanel::makeAction(const char *name, const QString &text, const QString &tip,
    const char *image, bool checkable, bool checked, const char *imageOn)
{
    QIcon icon(QString::fromLatin1(image));
    if (imageOn)
        icon.addFile(QString::fromLatin1(imageOn), QSize(), QIcon::Normal, QIcon::On);
    auto *action = new QAction(icon, text, this);
    action->setObjectName(QString::fromLatin1(name));
    if (!tip.isEmpty())
        action->setToolTip(tip);
    action->setCheckable(checkable);
    if (checkable)
        action->setChecked(checked);
    return action;
}

void Widget3DPanel::SetFootPrints(const Tvl::Util::InspectionArea *pInspectionProperties,
    Tvl::Math::Point3D Origin, Tvl::Data::FootprintPCollection_t FootPrints, bool bPreview)
{
    // Footprints that arrive while the panel is hidden are dropped and not kept for later, so the
    // caller has to send them again once it is shown.
    if (!isVisible())
        return;
    // Without inspection properties the view gets a null area, together with the footprints.
    m_view->SetFootPrints(pInspectionProperties ? &pInspectionProperties->area() : nullptr, Origin,
        FootPrints, bPreview);
}

void Widget3DPanel::SetFootPrintStatus(Tvl::Data::FootprintPCollection_t FootPrints)
{
    if (isVisible())
        m_view->SetFootPrintStatus(FootPrints);
}

void Widget3DPanel::SetProperties(const Tvl::Grid::ViewProperties &vp,
    const Tvl::View::GlobalPointVisibility &vis, const Tvl::VTKWidgets::View3DProperties &props,
    const Tvl::Sweldra::GlobalColorProperties &colors, const Tvl::Colors::ColorTable &table,
    const Tvl::View::ColorMapCollection &colorMaps)
{
    // setChecked does not trigger: the settings are not written back from here.
    m_showRejected->setChecked(props.ShowDisabledPoints);
    m_pointShading->setChecked(props.UsePointShading);
    // A copy of the given settings in which three colours are replaced by the global ones; the
    // rest, such as the colour mode and point shading, goes to the view as given.
    Tvl::VTKWidgets::View3DProperties shown = props;
    shown.BackgroundColor = colors.BackgroundColor;
    shown.RejectionColor = colors.RejectionColor;
    shown.FilterSelectColor = colors.SelectedAreaColor;
    m_view->SetProperties(vp, vis, shown, table, colorMaps);
    // Unlike triggered, currentIndexChanged is also emitted when code changes the index. Without
    // the blocker, applying settings would emit OnChangedColorMode as if the user had chosen a
    // mode.
    const QSignalBlocker blocker(m_colorMode);
    // Looks the mode up by its data: mode 7 gives index 2, "System ID". A mode that is not in the
    // list gives -1, which leaves the box without a selection.
    m_colorMode->setCurrentIndex(m_colorMode->findData(props.ColorMode));
}

Tvl::VTKWidgets::label_vector_t Widget3DPanel::geoLocatorLabels(
    const Tvl::GL::GeoLocCollection &collection)
{
    // Light blue marks the selected locators, white the others; invisible ones get no label at
    // all.
    const QColor selected(178, 218, 255, 255);
    Tvl::VTKWidgets::label_vector_t labels;
    for (const Tvl::GL::GeoLocator &item : collection.items()) {
        if (item.isVisible())
            labels.push_back({ item.description(), item.position(),
                item.isSelected() ? selected : QColor(Qt::white) });
    }
    return labels;
}

void Widget3DPanel::SetGeoLocators(Tvl::GL::GLCollectionWrapper *wrapper)
{
    Tvl::VTKWidgets::label_vector_t labels;
    if (wrapper) {
        // Tracked: a change made by others meanwhile is announced as usual on release.
        labels = geoLocatorLabels(*wrapper->lockCollection(true));
        // Pairs with lockCollection above and has to follow it on this path. The labels are
        // complete by now, so the view is updated after the lock is released. Without a wrapper
        // the list stays empty and the view gets no labels.
        wrapper->unlockAndNotify();
    }
    m_view->SetPointLabels(labels);
}

void Widget3DPanel::HighlightPoint(Tvl::Math::Point3D point, bool bHighLight, bool bBold)
{
    m_view->HighlightPoint(point, bHighLight, bBold);
}

void Widget3DPanel::clear()
{
    m_view->Clear();
}

void Widget3DPanel::FillContextMenu(QMenu *menu)
{
    // These are the same action objects as in the edit mode button, so the menu shows the same
    // checked state. They still belong to the panel, not to the menu.
    menu->addAction(m_accept);
    menu->addAction(m_reject);
    menu->addAction(m_filter);
}

void Widget3DPanel::OnUpdateViewProperties()
{
    // Starts from the view's current settings so that the other fields keep their values, and
    // changes just the two with a button. The view is not updated here; the new settings take
    // effect when they come back through SetProperties.
    Tvl::VTKWidgets::View3DProperties props = m_view->GetViewProperties();
    props.ShowDisabledPoints = m_showRejected->isChecked();
    props.UsePointShading = m_pointShading->isChecked();
    emit viewPropertiesEdited(props);
}

void Widget3DPanel::OnChange3DSelectionMode()
{
    // The cast relies on the values given to the button in the constructor, 1 for the lasso and 3
    // for the rectangle, being those of eMode.
    m_view->SetSelectionMode(Tvl::View::SelectionTool::eMode(m_selectionMode->currentValue()));
}

void Widget3DPanel::OnChange3DEditMode()
{
    // An object that carries a nonzero "EditMode" property can trigger this slot and choose the
    // mode itself; the button is then brought in line first. With no such property, or on a direct
    // call without a sender, the value is 0 and the button's current mode is used.
    const int mode = sender() ? sender()->property("EditMode").toInt() : 0;
    if (mode != 0)
        m_editMode->setCurrentValue(mode);
    m_view->SetEditMode(m_editMode->currentValue());
}

void Widget3DPanel::OnCmbColorModeChanged()
{
    // Sends the mode stored with the entry, not its index. With no entry selected the data is
    // invalid and converts to 0, the value of "Height".
    emit OnChangedColorMode(m_colorMode->currentData().toInt());
}
