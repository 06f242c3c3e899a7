/*
 * Turns the facts gathered for a click into menu entries. The chart, slice and panel methods
 * decide which entries fit and in what order, and addEntry binds each new entry to a command or a
 * slot. Values are set as properties on the returned action afterwards, which is early enough
 * because they are read only when the entry is triggered. The geo-locator entries are shared by
 * the three menus and differ only in the position and height handed in.
 */
#include "shell/ViewContextMenuBuilder.h"

#include "shell/MenuCommandTable.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMetaMethod>

namespace {

QString idText(int id)
{
    return QStringLiteral(" [ID:") + QString::number(id) + QLatin1Char(']');
}

} // namespace

ViewContextMenuBuilder::ViewContextMenuBuilder(
    QMenu *menu, std::vector<QObject *> receivers, const MenuCommandTable *commands)
    : m_menu(menu)
    , m_receivers(std::move(receivers))
    , m_commands(commands)
{ }

// Binds by name in a fixed order: the command table first, then the receivers from first to last.
// The action is returned in any case, so callers can set properties on it without a null check.
QAction *ViewContextMenuBuilder::addEntry(const QString &text, const char *slot)
{
    QAction *action = m_menu->addAction(text);
    // Normalised because indexOfSlot compares the exact text. The table is keyed by the bare name:
    // "OnEnableSelectedLine(bool)" is looked up there as "OnEnableSelectedLine", but on the
    // receivers with its parameter list.
    const QByteArray signature = QMetaObject::normalizedSignature(slot);
    const QByteArray name = signature.left(signature.indexOf('('));
    if (m_commands && m_commands->has(name)) {
        // The lambda captures the table pointer rather than this, since the entry outlives the
        // builder. The table itself must live as long as the entry.
        const MenuCommandTable *commands = m_commands;
        QObject::connect(action, &QAction::triggered, action,
            [commands, name, action] { commands->run(name, action); });
        return action;
    }
    for (QObject *receiver : m_receivers) {
        if (!receiver)
            continue;
        // The whole signature must match, so a receiver whose slot has the same name but other
        // parameters is passed over and the next one is tried.
        const int index = receiver->metaObject()->indexOfSlot(signature.constData());
        if (index < 0)
            continue;
        const QMetaMethod method = receiver->metaObject()->method(index);
        // Through the meta method, so that the slot finds the action as its sender.
        if (method.parameterCount() == 0 || method.parameterType(0) == QMetaType::Bool) {
            QObject::connect(
                action, QMetaMethod::fromSignal(&QAction::triggered), receiver, method);
            return action;
        }
    }
    action->setEnabled(false);
    return action;
}

// An unknown height leaves "positionZ" unset, so reading the property yields an invalid QVariant
// instead of a height of 0.
QAction *ViewContextMenuBuilder::addAddGeoLocator(
    const QPointF &position, const std::optional<double> &height)
{
    QAction *add = addEntry(QStringLiteral("Add Geo Locator..."), "onGLAdd()");
    add->setIcon(QIcon(QStringLiteral(":/images/GeoMarkerNew.png")));
    add->setProperty("positionXY", position);
    if (height)
        add->setProperty("positionZ", *height);
    return add;
}

void ViewContextMenuBuilder::addGeoLocatorEntries(const SelectedGeoLocatorFacts &geoLocator,
    const std::optional<QPointF> &moveTo, double moveHeight)
{
    const QString quoted = QLatin1Char('\'') + geoLocator.name + QLatin1Char('\'');
    addEntry(QStringLiteral("Remove Geo Loc ") + quoted, "onGLRemoveSelected()")
        ->setIcon(QIcon(QStringLiteral(":/images/GeoMarkerRemove.png")));
    addEntry(QStringLiteral("Edit Geo Loc ") + quoted, "onGLEditSelected()")
        ->setIcon(QIcon(QStringLiteral(":/images/GeoLocatorProperties.png")));
    // Without a target position only the remove and edit entries are made, and moveHeight is not
    // used.
    if (!moveTo)
        return;
    QAction *move = addEntry(
        QStringLiteral("Move Geo Loc ") + quoted + QStringLiteral(" here"), "onGLMove()");
    move->setIcon(QIcon(QStringLiteral(":/images/GeoMarkerMove.png")));
    move->setProperty("positionXY", *moveTo);
    move->setProperty("positionZ", moveHeight);
}

void ViewContextMenuBuilder::addChartEntries(const ChartMenuFacts &f, const QPointF &position)
{
    const QVariant pos = position;
    if (f.pointsLoaded && f.insideArea && !f.insideSlice)
        addEntry(QStringLiteral("Place Slice"), "OnMoveInspectionSlice()")->setProperty("pos", pos);
    // One of the two entries is always present. A tile equal to the current area with points
    // loaded has nothing left to select, so the click offers to place the area instead; the same
    // tile without points can still be selected.
    if (f.drawValidationRectangles && f.hasTile && (f.tileDiffersFromArea || !f.pointsLoaded))
        addEntry(QStringLiteral("Select Validation Rectangle ") + f.tileLabel, "OnValRectsSelect()")
            ->setProperty("pos", pos);
    else
        addEntry(QStringLiteral("Place Inspection Area Here"), "OnRecenterInspectionArea()")
            ->setProperty("pos", pos);
    // The two ids tell enabled from disabled lines: 7 and 7 offer "Disable Line [ID:7]", -1 and 7
    // offer "Enable Line [ID:7]", and -1 twice offers neither.
    if (f.selectedLine != -1) {
        addEntry(QStringLiteral("Place Inspection Area Around Selected File")
                + idText(f.selectedLineAny),
            "OnNewInspectionAreaSelectedLine()");
        // Not checkable: triggered carries false.
        addEntry(QStringLiteral("Disable Line") + idText(f.selectedLineAny),
            "OnEnableSelectedLine(bool)");
    } else if (f.selectedLineAny != -1) {
        QAction *enable = addEntry(QStringLiteral("Enable Line") + idText(f.selectedLineAny),
            "OnEnableSelectedLine(bool)");
        // Checkable and unchecked: triggering checks it and carries true.
        enable->setCheckable(true);
    }
    if (f.removeCurrentArea) {
        m_menu->addSeparator();
        // The action is only shown here: addAction with an existing action does not make the menu
        // its owner.
        m_menu->addAction(f.removeCurrentArea);
    }
    if (f.drawValidationRectangles && f.hasTile && !f.tileAccepted && f.manualAccept)
        addEntry(QStringLiteral("Accept Validation Rectangle ") + f.tileLabel, "OnValRectsAccept()")
            ->setProperty("pos", pos);
    // The ping entries work on the inspection area, so they need loaded points and a click inside
    // it as well as an enabled selected line.
    if (f.pointsLoaded && f.insideArea && f.selectedLine != -1) {
        const QString id = QString::number(f.selectedLineAny);
        m_menu->addSeparator();
        addEntry(QStringLiteral("Shift Pings To Neighbors [ID:") + id + QLatin1Char(']'),
            "OnShiftPingHeightInspectionArea()");
        addEntry(QStringLiteral("Manual Height Shift [ID:") + id + QStringLiteral("]..."),
            "OnManualHeightShiftInspectionArea()");
        addEntry(QStringLiteral("Reset Ping Shifts [ID:") + id + QLatin1Char(']'),
            "OnResetPingShiftsInspectionArea()");
        addEntry(QStringLiteral("Reject Pings [ID:") + id + QLatin1Char(']'),
            "OnRejectPingsInspectionArea()");
    }
    if (f.geoLocator)
        m_menu->addSeparator();
    addAddGeoLocator(position, f.cellHeight);
    // Over a cell without data the two entries differ: the add entry has no "positionZ", while the
    // move entry carries 0.0.
    if (f.geoLocator)
        addGeoLocatorEntries(*f.geoLocator, position, f.cellHeight.value_or(0.0));
}

void ViewContextMenuBuilder::addSliceEntries(const SliceMenuFacts &f)
{
    // The track already selected in the chart is not offered again. While tracks are hidden, a
    // disabled entry takes its place and says why.
    if (f.trackId != -1 && f.trackId != f.chartSelectedLine) {
        QAction *select = f.tracksShown
            ? addEntry(QStringLiteral("Select Track") + idText(f.trackId), "OnViewSelectTrack()")
            : addEntry(QStringLiteral("<Tracks are hidden>"), "OnViewSelectTrack()");
        select->setProperty("LineID", f.trackId);
        if (!f.tracksShown)
            select->setEnabled(false);
        m_menu->addSeparator();
    }
    if (f.trackId != -1) {
        // Bit 0x01 of the footprint's flags chooses the verb: flags 0x05 give Accept, flags 0x04
        // give Reject. A track hovered without a footprint also gives Reject. The choice travels
        // in the "Accept" property, so text and action cannot disagree.
        const bool accept = f.footprint && (f.footprint->flags & 0x01) != 0;
        const QString verb = accept ? QStringLiteral("Accept") : QStringLiteral("Reject");
        QAction *all = addEntry(verb + QStringLiteral(" All Points - Track") + idText(f.trackId),
            "SetPointStatusForFile()");
        all->setToolTip(verb + QStringLiteral(" all points inside the slice box for the track"));
        all->setProperty("LineID", f.trackId);
        all->setProperty("SelectedTrackID", f.trackId);
        all->setProperty("Accept", accept);
        if (!f.tracksShown)
            all->setEnabled(false);
        m_menu->addSeparator();
    }
    // Everything below takes its position from the footprint, so without one even a selected
    // geo-locator gets no entries here.
    if (!f.footprint)
        return;
    // The property holds the pointer and not a copy of the beam, so the beam must stay alive until
    // the entry has run.
    const QVariant fp = QVariant::fromValue(f.footprint);
    addEntry(QStringLiteral("Copy Point Info to Clipboard"), "OnCopyPointToClipboard()")
        ->setProperty("fp", fp);
    m_menu->addSeparator();
    const QPointF xy(f.footprint->easting, f.footprint->northing);
    const double z = Tvl::Data::getBeamZ(*f.footprint);
    addAddGeoLocator(xy, z);
    if (f.geoLocator)
        addGeoLocatorEntries(*f.geoLocator, xy, z);
    // This separator ends up last when there is no cell at the footprint; QMenu hides such
    // trailing separators by default.
    m_menu->addSeparator();
    if (f.cellAtFootprint) {
        addEntry(QStringLiteral("Edit Cell Points.."), "OnEditFootPrints()")->setProperty("fp", fp);
        m_menu->addSeparator();
    }
}

void ViewContextMenuBuilder::addPanelEntries(const PanelMenuFacts &f, const QPointF &position)
{
    // Unlike in the slice menu, hidden tracks drop this entry altogether, and so does an active
    // preview.
    if (!f.previewOn && f.tracksShown && f.footprint
        && f.footprint->fileId != f.chartSelectedLine) {
        addEntry(
            QStringLiteral("Select Track") + idText(f.footprint->fileId), "OnViewSelectTrack()")
            ->setProperty("LineID", f.footprint->fileId);
        m_menu->addSeparator();
    }
    if (f.insideArea) {
        addEntry(QStringLiteral("Place Slice"), "OnMoveInspectionSlice()")
            ->setProperty("pos", position);
        m_menu->addSeparator();
    }
    if (f.footprint) {
        addEntry(QStringLiteral("Copy Point Info to Clipboard"), "OnCopyPointToClipboard()")
            ->setProperty("fp", QVariant::fromValue(f.footprint));
        m_menu->addSeparator();
    }
    if (f.pointsLoaded) {
        addEntry(QStringLiteral("Add Geo Locator (Shallowest)..."), "onGLAddShallowest()");
        m_menu->addSeparator();
    }
    // Stays empty without a footprint, which makes addGeoLocatorEntries leave out the move entry.
    // The click position is not used instead, as it comes without a height.
    std::optional<QPointF> xy;
    double z = 0.0;
    if (f.footprint) {
        xy = QPointF(f.footprint->easting, f.footprint->northing);
        z = Tvl::Data::getBeamZ(*f.footprint);
        addAddGeoLocator(*xy, z);
    }
    if (f.geoLocator) {
        addGeoLocatorEntries(*f.geoLocator, xy, z);
        m_menu->addSeparator();
    }
}
