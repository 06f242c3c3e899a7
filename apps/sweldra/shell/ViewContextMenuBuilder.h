#pragma once

#include "data/results/PingBeam.h"

#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

class MenuCommandTable;
class QAction;
class QMenu;
class QObject;

Q_DECLARE_METATYPE(const Tvl::Data::PingBeam *)

// The selected geo-locator, when there is one.
struct SelectedGeoLocatorFacts
{
    QString name;
};

// What the chart view's menu is built from, read at the click.
struct ChartMenuFacts
{
    bool pointsLoaded = false;
    bool insideArea = false;
    bool insideSlice = false;
    bool drawValidationRectangles = false;
    // The first validation tile holding the click.
    bool hasTile = false;
    QString tileLabel;
    bool tileDiffersFromArea = false;
    bool tileAccepted = false;
    bool manualAccept = false;
    // The selected line without and with disabled files; -1 none.
    int selectedLine = -1;
    int selectedLineAny = -1;
    // The project's current selected area has this remove action; none without an area.
    QAction *removeCurrentArea = nullptr;
    // Mean height of the grid cell at the click, when it holds data.
    std::optional<double> cellHeight;
    std::optional<SelectedGeoLocatorFacts> geoLocator;
};

// What the slice view's menu is built from.
struct SliceMenuFacts
{
    // The footprint under the cursor.
    const Tvl::Data::PingBeam *footprint = nullptr;
    // The track under the cursor, -1 none.
    int trackId = -1;
    bool tracksShown = false;
    int chartSelectedLine = -1;
    bool cellAtFootprint = false;
    std::optional<SelectedGeoLocatorFacts> geoLocator;
};

// What the 3-D panel's menu is built from.
struct PanelMenuFacts
{
    bool previewOn = false;
    bool tracksShown = false;
    // The footprint of a valid index, none otherwise.
    const Tvl::Data::PingBeam *footprint = nullptr;
    int chartSelectedLine = -1;
    bool insideArea = false;
    bool pointsLoaded = false;
    std::optional<SelectedGeoLocatorFacts> geoLocator;
};

// Fills the views' shared context menu with the entries that make sense at a spot. Every entry
// carries its values as action properties ("pos", "LineID", "fp", "positionXY", ...) and runs
// the command of its name in the command table, given the entry, else the slot of that name on
// the first receiver that has it; an entry whose command neither offers is shown disabled.
class ViewContextMenuBuilder
{
public:
    ViewContextMenuBuilder(
        QMenu *menu, std::vector<QObject *> receivers, const MenuCommandTable *commands = nullptr);

    void addChartEntries(const ChartMenuFacts &facts, const QPointF &position);
    void addSliceEntries(const SliceMenuFacts &facts);
    // Before the panel's own entries.
    void addPanelEntries(const PanelMenuFacts &facts, const QPointF &position);

    // The selected geo-locator's remove, edit and (with a position) move entries.
    void addGeoLocatorEntries(const SelectedGeoLocatorFacts &geoLocator,
        const std::optional<QPointF> &moveTo, double moveHeight);

private:
    // slot: the normalised signature, e.g. "OnMoveInspectionSlice()".
    QAction *addEntry(const QString &text, const char *slot);
    QAction *addAddGeoLocator(const QPointF &position, const std::optional<double> &height);

    QMenu *m_menu;
    std::vector<QObject *> m_receivers;
    const MenuCommandTable *m_commands;
};
