/*
 * Runs the modeless view properties dialog and carries its values to the views. The dialog starts
 * with what the views show now and is refilled from the shared settings whenever those change.
 * Applying goes the other way: the values are put into the shared settings, then handed to the 3-D
 * panel and the inspection area, and the colours and general settings are saved.
 */
#include "shell/ViewPropertiesCommand.h"

#include "appwidgets/SliceViewPlot.h"
#include "grid/Grid.h"
#include "panel3d/Widget3DPanel.h"
#include "project/ProjectManagement.h"
#include "shell/GlobalSettings.h"
#include "shell/MainWindow.h"
#include "sliceview/SliceControlToolBar.h"
#include "sliceview/WidgetSliceView.h"
#include "view3d/colors/ColorTable.h"
#include "view3d/view/Widget3DView.h"
#include "viewdialog/DiaViewProperties.h"
#include "views/ChartView.h"
#include "viewsettings/GeneralSettings.h"

#include <QSettings>

ViewPropertiesCommand::ViewPropertiesCommand(MainWindow &window)
    : QObject(&window)
    , m_window(window)
{ }

ViewPropertiesCommand::~ViewPropertiesCommand() = default;

ViewPropertiesValues ViewPropertiesCommand::currentValues() const
{
    ViewPropertiesValues v;
    v.view3d = m_window.panel3D()->view()->GetViewProperties();
    v.slice = m_window.sliceView()->plot()->settings();
    v.colors = m_window.chartView()->viewColors();
    v.area = m_window.sliceControl()->area();
    v.visibility = m_window.sliceView()->plot()->visibility();
    v.layers = m_window.chartView()->layerSettings();
    v.grid = m_window.chartView()->gridViewProperties();
    return v;
}

// Reads the shared settings rather than the views. The layers are the exception and come from the
// chart, as in currentValues.
ViewPropertiesValues ViewPropertiesCommand::settingsValues() const
{
    const GlobalSettings &settings = GlobalSettings::instance();
    ViewPropertiesValues v;
    v.view3d = settings.getView3DProperties();
    v.slice = settings.getSliceViewSettings();
    v.colors = settings.getColorProperties();
    v.area = settings.getInspectionArea();
    v.visibility = settings.getPointVisibility();
    v.layers = m_window.chartView()->layerSettings();
    v.grid = settings.getViewProperties();
    return v;
}

void ViewPropertiesCommand::open()
{
    // Built at the first call and then reused, so the connections are made once per dialog. Those
    // with the dialog as context end with it.
    if (!m_dialog) {
        m_dialog = new DiaViewProperties(m_window.chartView(), currentValues(),
            m_window.generalSettings().ViewPropDlgLastPage, &m_window);
        m_dialog->setModal(false);
        m_dialog->setSettingsEvaluator(&m_window);
        connect(
            m_dialog, &DiaViewProperties::settingsApplied, this, &ViewPropertiesCommand::onApplied);
        // Every change, also one made elsewhere, refills the pages.
        connect(&GlobalSettings::instance(), &GlobalSettings::SettingsChanged, m_dialog,
            [this] { m_dialog->setValues(settingsValues()); });
        // A project opened or a grid rebuilt may bring other grid layers.
        connect(&m_window.project(), &ProjectManagement::OnChanged, m_dialog, [this](int changes) {
            // The changes are bit flags and several may arrive together, so either bit is enough,
            // whatever else is set.
            if (changes & (ProjectManagement::ChangeOpened | ProjectManagement::ChangeGridRebuilt))
                m_dialog->updateProjectState(false);
        });
    }
    if (m_dialog->isHidden())
        m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
    // Runs at each call, not just the first, so a reused dialog also gets the project's present
    // coordinate system.
    m_dialog->updateProjectState(false, m_window.project().getIndex().getProjectCrs());
}

void ViewPropertiesCommand::onApplied()
{
    // A copy: the settings' change signal refills the dialog while this runs.
    const ViewPropertiesValues v = m_dialog->appliedValues();
    // The shared settings tell the chart and slice views; an area over the point limit is
    // refused there with its warning while the rest still applies.
    GlobalSettings::instance().applyAll(v.view3d, v.grid, v.slice, v.colors, v.visibility, v.area, false);
    ChartView *chart = m_window.chartView();
    // The panel is handed the values directly, along with the chart's colour maps.
    m_window.panel3D()->SetProperties(
        v.grid, v.visibility, v.view3d, v.colors, Tvl::Colors::ColorTable(), chart->colorMaps());
    // Compared only after applyAll, so an area the slice control already has by now is not
    // submitted a second time.
    if (!(v.area == m_window.sliceControl()->area()))
        m_window.submitInspectionArea(v.area);
    QSettings settings;
    v.colors.save(settings);
    Tvl::Sweldra::GeneralSettings &general = m_window.generalSettings();
    // Read again only when a dialog is constructed; a reused one does not consult it.
    general.ViewPropDlgLastPage = m_dialog->currentPage();
    general.save(settings);
}
