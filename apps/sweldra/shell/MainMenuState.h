#pragma once

#include <QString>

class ChartView;
class MainMenuForm;
class ProjectManagement;
class ViewCommands;

namespace Tvl::Filter {
class WidgetFilterSetup;
}

// What the enabled and checked states of the main menu follow, gathered once per update.
struct MenuConditions
{
    bool hasFiles = false;
    bool hasSelectedArea = false;
    QString selectedAreaName;
    // The chart's selected track line, -1 for none.
    int selectedLine = -1;
    bool hasReference = false;
    bool hasCorrectedConfidence = false;
    bool hasIntensity = false;
    bool previewOn = false;
    bool inspectionHasPings = false;
    bool inspectionLoaded = false;
    // The current filter group works on the inspection area only.
    bool groupAreaOnly = false;
    bool noValidationRects = true;
    // Neighbours of the selected validation rectangle: 1 up, 2 down, 3 right, 4 left.
    bool validationNeighbour[5] = {};
    bool canUndo = false;
    bool canRedo = false;
    bool hasInterpolation = false;
    // Chart background layers CAD, GeoTIFF, map service, ENC: -1 none, 0 hidden, 1 shown.
    int backgroundLayers[4] = { -1, -1, -1, -1 };
    bool tracksShown = false;
    bool sliceAutoZoom = true;
    int activeAttribute = 1;
    bool geoLocatorSelected = false;
    bool hasGeoLocators = false;
};

// The enabling rules of the main menu over the form's actions. Actions whose command the
// program does not have stay disabled whatever the rules say.
class MainMenuState
{
public:
    // The conditions of the project, its chart and its filter setup (both may be absent), the
    // grid layers' data as the view commands find it; the validation rectangles' entry checked
    // and a spatial operation running told by the window.
    static MenuConditions gather(ProjectManagement &project, const ChartView *chart,
        Tvl::Filter::WidgetFilterSetup *filterSetup, const ViewCommands &views,
        bool validationRectanglesShown, bool operationRunning);
    static void apply(const MainMenuForm &form, const MenuConditions &c);
    // The attribute actions' checks and enabled states for the grid's extra layers.
    static void updateAttributeActions(const MainMenuForm &form, int attribute, bool reference,
        bool correctedConfidence, bool intensity);
    static void applyGeoLocators(const MainMenuForm &form, bool selected, bool any);

    // The dynamic property that marks an action without its command.
    static const char *unavailableProperty() { return "tvlUnavailable"; }
};
