/*
 * Plots the values of incoming messages as curves and keeps the chart, the toolbar and the stored
 * settings in step. The survey configuration gives the items on offer, m_selected holds the chosen
 * ones, and rebuildGraphs makes a curve for each chosen item that is on offer. Messages then pass
 * through onDefaultContent and addDataItem, which feed the chart by typed key. The chart holds the
 * current options; the set-up dialog and the track button work on a copy and apply it back.
 * m_plottedUnits remembers the conversion of each curve so that a change of display unit can
 * rescale it.
 */
#include "displays/graph/GraphWidget.h"

#include "acquisition/settings/GlobalSettings.h"
#include "data/IData.h"
#include "decode/formats/FormattedItemIterator.h"
#include "decode/formats/Formatter.h"
#include "displaybase/ToolBarActions.h"
#include "displays/graph/ChartTableWidget.h"
#include "displays/graph/DiaSetupGraphWidget.h"
#include "displays/numerical/NumericalCells.h"
#include "surveyconfig/ItemCreator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "util/TimeConversion.h"
#include "view/TvlProfilePlot.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QMenu>
#include <QToolBar>

#include <algorithm>

namespace Display {

namespace {

// Messages of other kinds are skipped before their data is unpacked. The range 103 to 109 includes
// both ends; 102 is not accepted.
bool isGraphedKind(qint32 kind)
{
    return kind == 503 || kind == 100 || kind == 101 || (kind >= 103 && kind <= 109) || kind == 506;
}

// Builds the settings key of one field of a selected item, counted from 1: itemKey(1, "type")
// gives "Item1type". Reading and writing share it, so changing the pattern makes stored selections
// unreadable.
QString itemKey(int n, const char *field)
{
    return QStringLiteral("Item%1%2").arg(n).arg(QLatin1String(field));
}

} // namespace

GraphWidget::GraphWidget(QWidget *parent)
    : OrvixWidgetBase(parent)
{
    buildForm();
}

GraphWidget::~GraphWidget() = default;

void GraphWidget::buildForm()
{
    // A name given before construction of the form is kept.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("GraphWidget"));
    resize(915, 659);
    setWindowTitle(tr("Graph"));
    setWindowIcon(QIcon(QStringLiteral(":/Orvix/Resources/DisplayChart.png")));

    QToolBar *toolBar = addDisplayToolBar(this);
    m_actionSetup = addToolAction(toolBar, this, "actionSetup", tr("Setup Display..."),
        tr("Setup display"), ":/Orvix/Resources/view-properties.png", false);
    m_actionZoomAll = addToolAction(toolBar, this, "actionZoomAll", tr("Zoom All"),
        tr("Zoom to extends"), ":/Orvix/Resources/zoom-fit-best-3.png", false);
    m_actionClear = addToolAction(toolBar, this, "actionClear", tr("Clear"), tr("Clear Graphs"),
        ":/Orvix/Resources/dialog-close.png", false);
    m_actionTrack = addToolAction(toolBar, this, "actionTrackData", tr("Track Data"),
        tr("Track the data"), ":/Orvix/Resources/Tracking.png", true);
    m_actionTrack->setChecked(true);

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralwidget"));
    auto *layout = new QGridLayout(central);
    layout->setObjectName(QStringLiteral("gridLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    m_chart = new ChartTableWidget(central);
    m_chart->setObjectName(QStringLiteral("chartTable"));
    layout->addWidget(m_chart, 0, 0);
    setCentralWidget(central);

    connect(m_actionSetup, &QAction::triggered, this, &GraphWidget::onSetup);
    connect(m_actionZoomAll, &QAction::triggered, this, &GraphWidget::onZoomAll);
    connect(m_actionClear, &QAction::triggered, this, &GraphWidget::onClear);
    // The triggered signal is not sent by setChecked, so the code can set the button to match the
    // chart without coming back into onTrackDataChanged.
    connect(m_actionTrack, &QAction::triggered, this, &GraphWidget::onTrackDataChanged);
    connect(m_chart, &ChartTableWidget::OnChartMouseMove, this, &GraphWidget::showCursorPosition);
    connect(m_chart, &ChartTableWidget::OnChartRightMouseButtonUp, this,
        [this](
            QPointF, QPoint position) { showContextMenu(m_chart->plot()->mapToGlobal(position)); });
}

// The item lists have to be filled before the settings are applied, because rebuildGraphs, called
// from setSettings, draws only items found in those lists.
void GraphWidget::initialise(const DisplayInit &init)
{
    updateItemLists(init.configuration);
    setSettings(init.settings);
    // Only a display without stored settings gets a default selection: the first raw item of each
    // of the types 1, 2 and 4, as far as they exist. A stored set-up in which nothing was selected
    // stays empty.
    if (init.settingsEmpty && m_selected.empty()) {
        for (const qint32 type : { 1, 2, 4 }) {
            auto found = std::find_if(m_rawItems.begin(), m_rawItems.end(),
                [type](const Tvl::Data::ItemId &item) { return item.itemType == type; });
            if (found != m_rawItems.end())
                m_selected.push_back(*found);
        }
        if (!m_selected.empty())
            rebuildGraphs();
    }
    m_chart->setBackgroundColor(init.globalSettings.BackgroundColor);
    m_chart->setPrecision(init.globalSettings.ItemFormatting.FmtVariousPrecision);
    // The connection lets curves already drawn follow a change of units; without a formatter there
    // are no units to follow.
    if (formatter())
        connect(formatter().get(), &Tvl::OrvixShared::ItFmt::Formatter::formatChanged, this,
            &GraphWidget::followDisplayUnits);
}

void GraphWidget::setBackgroundColor(const QColor &color)
{
    m_chart->setBackgroundColor(color);
}

void GraphWidget::onSurveyConfiguration(const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    updateItemLists(configuration);
}

void GraphWidget::onGlobalSettings(const Tvl::OrvixShared::GlobalSettings &settings)
{
    m_chart->setPrecision(settings.ItemFormatting.FmtVariousPrecision);
}

// Replaces the lists on offer, which invalidates pointers obtained earlier from offeredItem. The
// curves are rebuilt, and so start empty, only if a selected item is not on offer; otherwise the
// plotted data survives the new configuration.
void GraphWidget::updateItemLists(const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    Tvl::SurveyConfig::ItemCreator creator(configuration);
    m_rawItems = creator.createRawDataItems();
    m_resultItems = creator.createResultItems(true, true, true, true);
    const bool allFound = std::all_of(m_selected.begin(), m_selected.end(),
        [this](const Tvl::Data::ItemId &item) { return offeredItem(item.typedKey()) != nullptr; });
    if (!allFound)
        rebuildGraphs();
}

// Looks in the raw items first, so a raw item wins if both lists hold the key. The result points
// into a member list and is good only until the next updateItemLists; null means not on offer.
const Tvl::Data::ItemId *GraphWidget::offeredItem(const QByteArray &typedKey) const
{
    if (const Tvl::Data::ItemId *raw = NumericalCells::findByTypedKey(m_rawItems, typedKey))
        return raw;
    return NumericalCells::findByTypedKey(m_resultItems, typedKey);
}

// Drops the curves with their values and creates them again from m_selected. An item that is not
// on offer gets no curve but stays selected, so getSettings still stores it.
void GraphWidget::rebuildGraphs()
{
    m_chart->clearGraphs();
    // Goes together with clearing the curves: an old entry would describe a conversion of values
    // that are gone.
    m_plottedUnits.clear();
    int n = 0;
    for (const Tvl::Data::ItemId &item : m_selected) {
        const QByteArray key = item.typedKey();
        const Tvl::Data::ItemId *offered = offeredItem(key);
        if (!offered)
            continue;
        // The name comes from the current configuration rather than the stored selection. The
        // colour number counts curves actually added: if the second of three items is missing, the
        // third gets colour 1.
        m_chart->addGraph(offered->name, QString::fromLatin1(key), graphColor(n));
        ++n;
    }
    m_chart->refresh();
}

// Refreshes once per batch, after all messages are in, and not at all if none of them added a
// value.
void GraphWidget::onDefaultContent(const std::vector<Tvl::OrvixShared::OrvixMessage> &messages)
{
    bool added = false;
    for (const Tvl::OrvixShared::OrvixMessage &message : messages) {
        if (isGraphedKind(message.dataKind()) && addDataItem(message.data().get()))
            added = true;
    }
    if (added)
        m_chart->refresh();
}

// Offers every value of the data item to the chart, which matches them by key. Returns true if at
// least one was plotted; the caller then has to refresh the chart.
bool GraphWidget::addDataItem(const Tvl::Data::IData *item)
{
    if (!item || m_selected.empty())
        return false;
    const double time = item->getTime();
    double latest = 0.0;
    Tvl::OrvixShared::ItFmt::FormattedItemIterator values(item, true, formatter());
    while (const Tvl::Data::ItemValue *value = values.next()) {
        // Text values read as the number they hold, 0 when none.
        const QString key = QString::fromLatin1(value->key);
        const double t = m_chart->addValue(key, time, value->value.toDouble());
        // A returned time of 0 counts as not plotted. For a plotted value, the value and its
        // present factor are kept, so that followDisplayUnits can later work out the new factor
        // for the same type and unit.
        if (t != 0.0 && formatter())
            m_plottedUnits[key]
                = { *value, Tvl::OrvixShared::ItFmt::displayUnitFactor(*value, *formatter()) };
        latest = std::max(latest, t);
    }
    if (latest == 0.0)
        return false;
    m_chart->followLatest(m_actionTrack->isChecked());
    return true;
}

// Rescales the values already plotted when the display units change, so that they match values
// arriving from now on. The formatter can be used without a check, as entries are made only when
// there is one.
void GraphWidget::followDisplayUnits()
{
    bool changed = false;
    for (auto &plotted : m_plottedUnits) {
        PlottedUnit &unit = plotted.second;
        const double factor
            = Tvl::OrvixShared::ItFmt::displayUnitFactor(unit.arrived, *formatter());
        // Nothing to do if the factor is the same; a stored factor of 0 cannot be divided by in
        // the ratio below.
        if (factor == unit.factor || unit.factor == 0.0)
            continue;
        // The plotted values already contain the old factor, so only the ratio is applied: going
        // from factor 2 to 6 multiplies them by 3. The new factor must then be stored, or the next
        // change would start from the wrong one.
        m_chart->scaleValues(plotted.first, factor / unit.factor);
        unit.factor = factor;
        changed = true;
    }
    if (changed)
        m_chart->refresh();
}

void GraphWidget::showCursorPosition(const QPointF &p)
{
    // The horizontal axis is in seconds since the epoch. The cast drops what is below a
    // millisecond: 1.2345 s becomes 1234 ms.
    const qint64 ms = qint64(p.x() * 1000.0);
    const QString time = QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime)
                             .toString(QStringLiteral("hh:mm:ss.zzz"));
    emit cursorMessage(
        QStringLiteral("Time: ") + time + QStringLiteral(" Z: ") + QString::number(p.y(), 'f', 2));
}

QMenu *GraphWidget::buildContextMenu()
{
    QMenu *menu = popupMenu(true);
    // The copy entry is offered only while the statistics are shown, so the menu has to be built
    // anew for each use.
    if (m_chart->settings().showStatistics) {
        QAction *copy = menu->addAction(tr("Copy Statistics to Clipboard"));
        connect(copy, &QAction::triggered, m_chart,
            [this] { m_chart->copyStatisticsToClipboard(QString()); });
        menu->addSeparator();
    }
    menu->addAction(m_actionSetup);
    menu->addAction(m_actionZoomAll);
    menu->addAction(m_actionClear);
    menu->addAction(m_actionTrack);
    return menu;
}

void GraphWidget::showContextMenu(const QPoint &screenPos)
{
    buildContextMenu()->exec(screenPos);
}

void GraphWidget::contextMenuEvent(QContextMenuEvent *event)
{
    showContextMenu(event->globalPos());
}

void GraphWidget::onZoomAll()
{
    m_chart->zoomAll();
}

void GraphWidget::onClear()
{
    rebuildGraphs();
}

// Changes only the tracking option in a copy of the chart's settings, then sets the button from
// what the chart reports back, so the two cannot disagree.
void GraphWidget::onTrackDataChanged()
{
    sGraphSettings s = m_chart->settings();
    s.tracking = m_actionTrack->isChecked();
    m_chart->applySettings(s);
    m_actionTrack->setChecked(m_chart->settings().tracking);
}

// Runs the dialog and waits for it. On Cancel the passed settings are left untouched; on OK they
// are replaced as a whole, item keys included.
bool GraphWidget::editSettings(sGraphSettings &settings)
{
    DiaSetupGraphWidget dialog(m_rawItems, m_resultItems, settings, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    settings = dialog.settings();
    return true;
}

void GraphWidget::onSetup()
{
    sGraphSettings s = m_chart->settings();
    // The selection lives in m_selected, not in the chart's options, so the keys are filled in
    // here for the dialog to preselect.
    s.itemKeys.clear();
    for (const Tvl::Data::ItemId &item : m_selected)
        s.itemKeys.push_back(QString::fromLatin1(item.typedKey()));
    if (editSettings(s))
        applySetup(s);
}

void GraphWidget::applySetup(const sGraphSettings &settings)
{
    // Has to run whatever the options are, because it also stores the new selection. Its result
    // decides whether the curves are rebuilt: changing only options keeps the plotted values, and
    // changing nothing leaves the chart alone.
    const bool selectionChanged = applyItemSelection(settings.itemKeys);
    if (!selectionChanged && settings.sameOptions(m_chart->settings()))
        return;
    m_chart->applySettings(settings);
    m_actionTrack->setChecked(settings.tracking);
    if (selectionChanged)
        rebuildGraphs();
}

// Keys not on offer are dropped, so three keys of which one is unknown give two items. It only
// updates m_selected; the caller has to call rebuildGraphs when this returns true.
bool GraphWidget::applyItemSelection(const QStringList &typedKeys)
{
    Items items;
    for (const QString &key : typedKeys) {
        if (const Tvl::Data::ItemId *offered = offeredItem(key.toLatin1()))
            items.push_back(*offered);
    }
    if (NumericalCells::sameItems(items, m_selected))
        return false;
    m_selected = std::move(items);
    return true;
}

// Stores the chart options, the vertical range and the selection in one flat map. The names
// written here have to match those read in setSettings.
QVariantMap GraphWidget::getSettings() const
{
    QVariantMap map;
    m_chart->settings().toMap(map);
    const auto range = m_chart->yAxisRange();
    map[QStringLiteral("YAxisMin")] = range.first;
    map[QStringLiteral("YAxisMax")] = range.second;
    map[QStringLiteral("SelItemCount")] = int(m_selected.size());
    for (size_t i = 0; i < m_selected.size(); ++i) {
        const int n = int(i) + 1;
        map[itemKey(n, "type")] = m_selected[i].itemType;
        map[itemKey(n, "description")] = m_selected[i].name;
        // The plain key is enough, since the item type has its own field and setSettings puts the
        // two together again.
        map[itemKey(n, "id")] = QString::fromLatin1(m_selected[i].key());
    }
    return map;
}

// Options missing from the map take their defaults, while the vertical range is set only if both
// ends are stored. The selection is replaced without checking it against the items on offer;
// rebuildGraphs does that when it draws.
void GraphWidget::setSettings(const QVariantMap &settings)
{
    sGraphSettings s;
    s.fromMap(settings);
    m_chart->applySettings(s);
    m_actionTrack->setChecked(s.tracking);
    const QString yMin = QStringLiteral("YAxisMin");
    const QString yMax = QStringLiteral("YAxisMax");
    if (settings.contains(yMin) && settings.contains(yMax))
        m_chart->setYAxisRange(settings.value(yMin).toDouble(), settings.value(yMax).toDouble());
    m_selected.clear();
    const int count = settings.value(QStringLiteral("SelItemCount"), 0).toInt();
    // A damaged count never reads more items than the map can hold.
    const int limit = std::min(count, int(settings.size()));
    for (int n = 1; n <= limit; ++n) {
        Tvl::Data::ItemId item;
        item.fromKeyText(settings.value(itemKey(n, "id")).toString());
        item.itemType = settings.value(itemKey(n, "type")).toInt();
        item.name = settings.value(itemKey(n, "description")).toString();
        m_selected.push_back(item);
    }
    if (!m_selected.empty())
        rebuildGraphs();
}

} // namespace Display
