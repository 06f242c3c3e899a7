/*
 * Decides which main menu entries are enabled, checked, visible or renamed. gather reads the
 * project, the chart, the filter setup and the global settings into a MenuConditions record, and
 * apply carries that record over to the form without asking those sources again. Entries are
 * reached by object name, and a name the form does not have is passed over. Inside apply the order
 * counts, because later steps overwrite the state set by earlier ones.
 */
#include "shell/MainMenuState.h"

#include "shell/MainMenuForm.h"

#include "filter/FilterGroup.h"
#include "filterwidgets/setup/WidgetFilterSetup.h"
#include "history/ValidationRectangleContainer.h"
#include "planning/geolocators/GLCollectionWrapper.h"
#include "planning/geolocators/GeoLocCollection.h"
#include "project/ProjectManagement.h"
#include "shell/GlobalSettings.h"
#include "shell/commands/ViewCommands.h"
#include "store/Index.h"
#include "util/areas/TvlGeometryCollection.h"
#include "views/ChartView.h"

#include <QUndoStack>

#include <QAction>
#include <QMenu>

namespace {

void enable(const MainMenuForm &form, const char *name, bool on)
{
    if (QAction *entry = form.action(QString::fromLatin1(name)))
        entry->setEnabled(on);
}

// Submenus need this variant, because the form's action lookup covers only the table's plain
// actions.
void enableMenu(const MainMenuForm &form, const char *name, bool on)
{
    if (QMenu *menu = form.menu(QString::fromLatin1(name)))
        menu->setEnabled(on);
}

// Every entry of a menu but its separators and the ones named.
void enableEntries(QMenu *menu, bool on, const QStringList &except = {})
{
    if (!menu)
        return;
    for (QAction *entry : menu->actions()) {
        // The exceptions are compared with the object names of actions, so naming a submenu's
        // QMenu here would not exempt it.
        if (entry->isSeparator() || except.contains(entry->objectName()))
            continue;
        if (entry->menu())
            entry->menu()->setEnabled(on);
        entry->setEnabled(on);
    }
}

} // namespace

// chart and filterSetup may be null; the conditions that depend on them then show no selected line
// and no preview, or keep their initial values.
MenuConditions MainMenuState::gather(ProjectManagement &project, const ChartView *chart,
    Tvl::Filter::WidgetFilterSetup *filterSetup, const ViewCommands &views,
    bool validationRectanglesShown, bool operationRunning)
{
    const bool open = project.isOpen();
    MenuConditions c;
    // The index is asked only while a project is open.
    c.hasFiles = open && project.getIndex().fileCount() > 0;
    const int32_t areaId = project.currentSelectedAreaId();
    if (open && areaId > 0) {
        // An id that no longer matches a stored area counts as no selection.
        if (const Tvl::Util::GeometryEntry *area = project.selectedAreas().findById(areaId)) {
            c.hasSelectedArea = true;
            c.selectedAreaName = area->name;
        }
    }
    c.selectedLine = chart ? chart->selectedTrackId(true) : -1;
    c.hasReference = views.hasReferenceData();
    c.hasCorrectedConfidence = views.hasCorrectedConfidenceData();
    c.hasIntensity = views.hasIntensityData();
    c.previewOn = filterSetup && filterSetup->isPreviewOn();
    c.inspectionHasPings = !project.inspection().pings().empty();
    c.inspectionLoaded = project.inspectionLoadCount() > 0;
    if (filterSetup)
        if (const Tvl::Filter::FilterGroup *group = filterSetup->currentGroup())
            c.groupAreaOnly = group->anyInspectionAreaOnly();
    const ValidationRectangleContainer &tiles = project.validationRectangles();
    c.noValidationRects = !tiles.hasRectangles();
    // Neighbours are looked up only when files, a loaded inspection area, visible rectangles and a
    // selected rectangle are all present. Otherwise the four directions are false without a call
    // to adjacent.
    const bool stepping = !c.noValidationRects && c.hasFiles && c.inspectionLoaded
        && validationRectanglesShown && tiles.selected();
    for (int direction = 1; direction <= 4; ++direction)
        c.validationNeighbour[direction] = stepping
            && tiles.adjacent(static_cast<ValidationRectangleContainer::eAdjacentDirection>(direction));
    // While an operation runs both are false, whatever the undo stack holds.
    c.canUndo = project.undoStack().canUndo() && !operationRunning;
    c.canRedo = project.undoStack().canRedo() && !operationRunning;
    c.hasInterpolation = open && project.hasInterpolatedPoints();
    if (chart) {
        // The places in this array must keep the order of the layer names in apply: CAD, GeoTIFF,
        // web map, ENC.
        c.backgroundLayers[0] = chart->cadLayerState();
        c.backgroundLayers[1] = chart->geoTiffLayerState();
        c.backgroundLayers[2] = chart->wmsLayerState();
        c.backgroundLayers[3] = chart->encLayerState();
        c.tracksShown = chart->tracksVisible();
    }
    const GlobalSettings &settings = GlobalSettings::instance();
    c.sliceAutoZoom = settings.getSliceViewSettings().AutoZoom;
    c.activeAttribute = settings.getActiveAttribute();
    {
        // The collection is used only between lock and unlock. Both answers are reduced to flags,
        // so nothing points into it afterwards, and a return added in between would leave it
        // locked.
        Tvl::GL::GeoLocCollection *locators = project.geoLocators().lockCollection(false);
        c.geoLocatorSelected = locators->firstSelected(false) != nullptr;
        c.hasGeoLocators = !locators->isEmpty();
        project.geoLocators().unlockQuietly();
    }
    return c;
}

// Rules for single entries come first, then the rules for whole menus, then the attribute entries.
// The closing loop over the bindings must stay last, because it switches unavailable commands off
// again whatever the earlier steps decided.
void MainMenuState::apply(const MainMenuForm &form, const MenuConditions &c)
{
    const bool F = c.hasFiles;
    const bool A = c.hasSelectedArea;
    const bool L = c.selectedLine != -1;
    const bool P = c.previewOn;
    const bool Q = c.inspectionHasPings;
    const bool X = c.groupAreaOnly;

    enable(form, "actionShow_ValidationRectangles", !c.noValidationRects);
    enable(form, "actionClear_ValidationRects", !c.noValidationRects);
    enable(form, "actionSelectNext_Up", c.validationNeighbour[1]);
    enable(form, "actionSelectNext_Down", c.validationNeighbour[2]);
    // The indices are eAdjacentDirection values, where 3 goes with right and 4 with left.
    enable(form, "actionSelectNext_Left", c.validationNeighbour[4]);
    enable(form, "actionSelectNext_Right", c.validationNeighbour[3]);

    // A group with an inspection-area-only filter rules out filtering everything, the selected
    // area or the selected line. Advanced filtering and the inspection area filter do not depend
    // on it.
    enable(form, "actionFilter_All", F && !P && !X);
    enable(form, "actionFilter_Advanced", F && !P);
    enable(form, "actionFilter_Selection", F && !P && !X && A);
    if (QAction *selection = form.action(QStringLiteral("actionFilter_Selection")))
        selection->setToolTip(A ? QObject::tr("Filter Selected Area - ") + c.selectedAreaName
                                : QObject::tr("Filter Selected Area"));
    enable(form, "actionSave_FilterPreview", P && Q);
    enable(form, "actionFilter_InspectionArea", F && !P && Q);
    enable(form, "actionFilter_Selected_Line", F && !P && !X && L);
    // Either condition is enough, so a running preview can still be switched off when the
    // inspection area has no pings.
    enable(form, "actionShow_FilterPreview", P || Q);

    enable(form, "actionZoom_InspectionArea", c.inspectionLoaded);
    enable(form, "actionZoom_Selected_Line", L);

    enable(form, "actionReset_Flags", F && !P);
    enable(form, "actionReject_Points", F && !P);
    enable(form, "actionMouseModeRejectArea", F && !P);
    enable(form, "actionSaveProjectEdits", !P);
    enable(form, "actionRestoreProjectEdits", !P);
    enable(form, "actionShowTracks", F);

    enable(form, "actionLoad_Recent_Area", true);
    enable(form, "actionClear_SelectedArea", A);
    enable(form, "actionRemove_Current_Area", A);
    if (QAction *remove = form.action(QStringLiteral("actionRemove_Current_Area")))
        remove->setText(QObject::tr("Remove Area")
            + (A ? QStringLiteral(" '") + c.selectedAreaName + QStringLiteral("'") : QString()));

    if (QMenu *shiftFile = form.menu(QStringLiteral("actionHeightShift_File"))) {
        shiftFile->setTitle(c.selectedLine > 0 ? QObject::tr("Height Shift File [ID:")
                    + QString::number(c.selectedLine) + QStringLiteral("]")
                                               : QObject::tr("Height Shift File"));
        shiftFile->setEnabled(c.selectedLine > 0);
    }
    enableMenu(form, "actionHeightShift_Entire_Survey", F && !P);
    enable(form, "actionShift_ByGridReference", c.hasReference);

    applyGeoLocators(form, c.geoLocatorSelected, c.hasGeoLocators);

    if (QAction *autoZoom = form.action(QStringLiteral("actionAuto_Zoom_On_Valid_Points")))
        autoZoom->setChecked(c.sliceAutoZoom);

    enable(form, "actionInterpolation", !P);
    enable(form, "actionRemove_Interpolation", c.hasInterpolation && !P);
    enableMenu(form, "menuArea_Selection", !P);
    enableMenu(form, "menuValidation_Rectangles", !P);

    const char *const layers[] = { "actionCad_Layer", "actionGeoTiff_Layer",
        "actionWebMapService_Layer", "actionENC_Layer" };
    for (int i = 0; i < 4; ++i) {
        if (QAction *layer = form.action(QString::fromLatin1(layers[i]))) {
            // A negative state disables the layer's entry, 0 leaves it enabled but unchecked, and
            // 1 also checks it.
            layer->setEnabled(c.backgroundLayers[i] >= 0);
            layer->setChecked(c.backgroundLayers[i] == 1);
        }
    }
    if (QAction *tracks = form.action(QStringLiteral("actionShowTracks")))
        tracks->setChecked(c.tracksShown);

    // During a preview these menus are disabled entry by entry, with Exit left usable. When no
    // preview is on, the same calls enable every entry, so a rule for a single entry of these
    // menus holds only if it is applied afterwards.
    enableEntries(form.menu(QStringLiteral("menuFile")), !P, { QStringLiteral("actionExit") });
    enableEntries(form.menu(QStringLiteral("menuGrid_Reference")), !P);
    enableEntries(form.menu(QStringLiteral("menuQuality")), !P);
    enableEntries(form.menu(QStringLiteral("menuTools")), !P);
    enableEntries(form.menu(QStringLiteral("menuExplore")), !P);

    updateAttributeActions(
        form, c.activeAttribute, c.hasReference, c.hasCorrectedConfidence, c.hasIntensity);

    // Commands the program does not have yet are never offered.
    for (const MainMenuForm::Binding &binding : form.bindings())
        if (binding.action->property(unavailableProperty()).toBool())
            binding.action->setEnabled(false);
}

// Codes 1 to 8 are always available and only their check mark is set here; codes 9 to 14 are also
// enabled or disabled by the data they need.
void MainMenuState::updateAttributeActions(const MainMenuForm &form, int attribute, bool reference,
    bool correctedConfidence, bool intensity)
{
    for (int code = 1; code <= 14; ++code) {
        QAction *entry = form.attributeAction(code);
        if (!entry)
            continue;
        bool available = true;
        if (code == 9 || code == 10 || code == 13 || code == 14)
            available = reference;
        else if (code == 11)
            available = correctedConfidence;
        else if (code == 12)
            available = intensity;
        // An active attribute without its data is not shown as checked: with attribute 11 and no
        // corrected confidence, none of the 14 entries is checked.
        entry->setChecked(available && attribute == code);
        if (code >= 9)
            entry->setEnabled(available);
    }
    if (QAction *remove = form.action(QStringLiteral("actionDelete_Grid_Reference")))
        remove->setVisible(reference);
}

// The first group acts on the selected locator and needs a selection; the second works on the
// collection and needs only that it is not empty.
void MainMenuState::applyGeoLocators(const MainMenuForm &form, bool selected, bool any)
{
    for (const char *name : { "actionGL_Load_Inspection_Area", "actionGL_Remove",
             "actionGL_Zoom_To_Selected", "actionEdit_Geo_Locator" })
        enable(form, name, selected);
    for (const char *name : { "actionGL_Load_Heights_From_Grid_Mean",
             "actionGeoLocExport_All_To_ASCII_File", "actionGeoLocExport_All_to_CAD_File" })
        enable(form, name, any);
}
