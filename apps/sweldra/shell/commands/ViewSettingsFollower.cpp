/*
 * Spreads one change of the global settings over the widgets that show them. It first makes sure
 * that the active attribute can be shown, then serves the 3-D panel, the attribute box with the
 * chart, and the slice view, each only when change bits that concern it are set. The menus are
 * updated on every call. The message comes last, when the views have already taken the change.
 */
#include "shell/commands/ViewSettingsFollower.h"

#include "grid/widgets/CellAttributeComboBoxes.h"
#include "panel3d/Widget3DPanel.h"
#include "project/ProjectManagement.h"
#include "shell/GlobalSettings.h"
#include "shell/commands/ICommandContext.h"
#include "shell/commands/ViewCommands.h"
#include "sliceview/WidgetSliceView.h"
#include "util/InspectionArea.h"
#include "views/ChartView.h"

#include <QAction>
#include <QComboBox>
#include <QSignalBlocker>

ViewSettingsFollower::ViewSettingsFollower(ICommandContext &context, const ViewCommands &views,
    QComboBox &attributeCombo, QAction &validationRectangles, WidgetSliceView *sliceView,
    std::function<void()> menusChanged, Widget3DPanel *panel)
    : m_context(context)
    , m_views(views)
    , m_attributeCombo(attributeCombo)
    , m_validationRectangles(validationRectangles)
    , m_sliceView(sliceView)
    , m_menusChanged(std::move(menusChanged))
    , m_panel(panel)
{ }

void ViewSettingsFollower::settingsChanged(unsigned changes, int errorCode, int errorInfo)
{
    GlobalSettings &settings = GlobalSettings::instance();
    Tvl::Grid::ViewProperties properties = settings.getViewProperties();
    bool attributeChanged = changes & GlobalSettings::ChangedAttribute;
    // Done before any view is served, so that all of them get the corrected copy: attribute 12 in
    // a project without intensity data becomes 1 here. With no project open the data checks all
    // say no, so the attribute is left alone.
    if (m_context.project().isOpen() && !m_views.attributeHasData(properties.activeAttribute)) {
        properties.activeAttribute = 1;
        settings.setViewProperties(properties, false);
        // The change bits were set before the fallback, so this flag is what makes the box and the
        // chart follow it.
        attributeChanged = true;
    }
    if (m_panel
        && (changes
            & (GlobalSettings::Changed3D | GlobalSettings::ChangedGridView
                | GlobalSettings::ChangedColors | GlobalSettings::ChangedVisibility
                | GlobalSettings::ChangedForced)))
        m_panel->SetProperties(properties, settings.getPointVisibility(),
            settings.getView3DProperties(), settings.getColorProperties(),
            settings.getDistinctColors(), settings.getColorMaps());
    if (changes & (GlobalSettings::ChangedGridView | GlobalSettings::ChangedColors
            | GlobalSettings::ChangedAreaReset | GlobalSettings::ChangedForced)
        || attributeChanged) {
        // Refilling the box and selecting an entry change its index; with the signals held back,
        // no listener takes that for a user's choice.
        const QSignalBlocker blocker(m_attributeCombo);
        Tvl::Grid::fillAttributeComboBox(&m_attributeCombo, m_views.hasReferenceData(),
            m_views.hasCorrectedConfidenceData(), true, m_views.hasIntensityData());
        // An attribute the box does not list gives -1, which leaves the box without a selection.
        m_attributeCombo.setCurrentIndex(m_attributeCombo.findData(properties.activeAttribute));
        if (ChartView *chart = m_context.chartView()) {
            chart->applyViewSettings(
                properties, settings.getColorProperties(), settings.getColorMaps());
            chart->refreshAll(false);
        }
        m_validationRectangles.setChecked(properties.drawValidationRectangles);
    }
    if (m_sliceView && (changes & (GlobalSettings::ChangedSliceView | GlobalSettings::ChangedVisibility)))
        m_sliceView->applySettings(settings.getSliceViewSettings(), settings.getPointVisibility());
    // Called without a test, so the constructor must be given a function that is not empty.
    m_menusChanged();
    if (errorCode == 1)
        m_context.inform(QMessageBox::Warning, QStringLiteral("Inspection Area"),
            QStringLiteral("The selected area contains %1 points. This is more than the defined "
                           "maximum (%2).\n[See also View Properties|Inspection Area|Maximum "
                           "Point Count to increase.]")
                .arg(errorInfo)
                .arg(settings.getInspectionArea().maxPointCount()));
}
