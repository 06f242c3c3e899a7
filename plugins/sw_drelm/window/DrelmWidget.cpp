/*
 * Runs the editor window for one survey line at a time: openLine fills m_channels, and the plot,
 * the cursor trace and the toolbars then work on that shared store. View settings live in the
 * plot; the buttons and the accepted dialog change a copy and pass it through applyViewProperties,
 * which brings plot and buttons into agreement. The plot's undo list is the measure of unsaved
 * edits, so confirmUnsavedEdits comes before a step that replaces the data or closes the window.
 * Saved edits go to the host application, whose pointer may be null.
 */
#include "DrelmWidget.h"

#include "DiaSbeSettings.h"
#include "FilterWrapper.h"
#include "GeoLocManagement.h"
#include "ISbeRawSource.h"
#include "SbeLineLoader.h"
#include "SbePlot.h"
#include "StatusBar.h"
#include "sSbeViewProperties.h"

#include "appwidgets/SliceViewToolBar.h"
#include "appwidgets/ZoomToolBar.h"
#include "data/raw/RawDataSbp.h"
#include "data/results/PingResult.h"
#include "planning/geolocators/GeoLocator.h"
#include "planning/widgets/GeoLocHandling.h"
#include "plugin/ApplicationInterface.h"
#include "util/FilePaths.h"
#include "util/widgets/AboutboxToSystemMenu.h"
#include "util/widgets/WidgetLayout.h"
#include "view/QCPCurveEx.h"
#include "view/TvlProfilePlot.h"
#include "view/colormaps/ColorMapCollection.h"
#include "widgets/buttons/QDropDownToolButton.h"
#include "widgets/colors/ColorHelpers.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QIcon>
#include <QMenu>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>
#include <cmath>

#include <qcustomplot.h>
#include <cfloat>

namespace Tvl::Drelm {

namespace {

// The same key serves loadSettings and saveSettings; if the two differed, a stored window layout
// would not be found again.
const QString windowKey = QStringLiteral("Drelm");

// The editor's pictures; a second for the unchecked state of a checkable action.
QIcon resourceIcon(const QString &name, const QString &offName = QString())
{
    const QString folder = QStringLiteral(":/Resources/");
    QIcon icon;
    icon.addFile(folder + name, QSize(), QIcon::Normal, QIcon::On);
    // Without a second name both states share one picture. With "Number1Trace.png" and
    // "Number1TraceDisabled.png", Qt shows the second by itself once the action is unchecked.
    icon.addFile(folder + (offName.isEmpty() ? name : offName), QSize(), QIcon::Normal, QIcon::Off);
    return icon;
}

// The QLatin1String argument selects the QString overload above; passing the bare pointer on would
// call this function again without end.
QIcon resourceIcon(const char *name)
{
    return resourceIcon(QLatin1String(name));
}
const QString baseTitle = QStringLiteral("Single Beam Editor");

// Takes over content: setParent makes the frame its owner, so a widget created without a parent,
// as both plots are in buildForm, is deleted with the frame.
QFrame *frameWith(QWidget *content, const QString &name, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Raised);
    auto *grid = new QGridLayout(frame);
    grid->setContentsMargins(0, 0, 0, 0);
    content->setParent(frame);
    grid->addWidget(content, 0, 0);
    return frame;
}

} // namespace

DrelmWidget::DrelmWidget(Plugin::ApplicationInterface *application, QWidget *parent)
    : QMainWindow(parent)
    , m_application(application)
{
    // The prompts are kept in callable members, so the logic that asks does not depend on a
    // message box and another callable can take their place. The answer is a message box button,
    // with Cancel as the default, so a bare Enter drops no edits.
    m_editsQuestion = [this](const QString &caption) {
        return QMessageBox::question(this, caption,
            tr("There are unsaved edits. Save them now and continue, Discard and continue, or cancel?"),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Cancel);
    };
    m_notice = [this](const QString &text) {
        QMessageBox::information(this, baseTitle, text, QMessageBox::Ok);
    };
    m_settingsDialog = [this] { showSettingsDialog(); };
    m_zoomWarning = [this](const QString &text) { QMessageBox::critical(this, QString(), text, QMessageBox::Ok); };

    // buildForm comes first, since the connections below use the plot and the actions it creates.
    // The edit toolbar must exist before buildEditButtons adds to it, and loadSettings waits until
    // the end because applyViewProperties reaches into the toolbars and both drop-down buttons.
    buildForm();
    m_editToolBar = new AppWidgets::SliceViewToolBar(QStringLiteral("Sbe"), this);
    m_editToolBar->setWindowTitle(tr("Edit"));
    m_editToolBar->showRejectedAction()->setToolTip(tr("Show/Hide Original Points"));
    addToolBar(Qt::TopToolBarArea, m_editToolBar);
    // The plot gets the address of m_channels, not a copy: openLine refills the same object and
    // then has the plot rebuild.
    m_plot->setStore(&m_channels);

    connect(m_plot, &AppWidgets::SliceViewPlot::OnModification, this, &DrelmWidget::updateSaveActions);
    connect(m_plot, &AppWidgets::SliceViewPlot::OnMouseMoveOverFp, this, &DrelmWidget::onCursorMoved);
    connect(m_plot, &View::TvlProfilePlot::OnRightMouseButtonUp, this, &DrelmWidget::showContextMenu);
    for (QAction *step : { m_first, m_previous, m_next, m_last })
        connect(step, &QAction::triggered, this, &DrelmWidget::stepLine);
    connect(m_settings, &QAction::triggered, this, [this] { m_settingsDialog(); });
    connect(m_save, &QAction::triggered, this, [this] { saveEdits(true); });
    connect(m_editToolBar->zoomAllAction(), &QAction::triggered, this, &DrelmWidget::zoomAll);
    connect(m_editToolBar->undoAction(), &QAction::triggered, this, [this] {
        m_plot->UndoLastEdit();
        updateSaveActions();
    });
    connect(m_editToolBar->showRejectedAction(), &QAction::triggered, this, &DrelmWidget::onChannelActionsToggled);
    connect(m_editToolBar, &AppWidgets::SliceViewToolBar::selectionModeChanged, this, &DrelmWidget::applyEditMode);
    // Connected to triggered, not toggled: applyViewProperties sets the check marks with
    // setChecked, which emits toggled only, so updating the buttons does not lead back into the
    // slot.
    for (int n = 1; n <= 6; ++n) {
        for (const QString &name :
            { QStringLiteral("actionShowChan%1").arg(n), QStringLiteral("actionShowChan%1Trace").arg(n) })
            connect(action(name), &QAction::triggered, this, &DrelmWidget::onChannelActionsToggled);
    }
    m_editToolBar->clipModeAction()->setVisible(false);
    buildEditButtons();

    m_zoomToolBar = new AppWidgets::ZoomToolBar(this);
    addToolBar(Qt::TopToolBarArea, m_zoomToolBar);
    connect(m_zoomToolBar, &AppWidgets::ZoomToolBar::verticalRangeChanged, this, &DrelmWidget::setVerticalRange);
    connect(m_zoomToolBar, &AppWidgets::ZoomToolBar::horizontalRangePan, this,
        [this](AppWidgets::ZoomToolBar::ePanDirection direction, double value) {
            panHorizontally(int(direction), value);
        });
    connect(m_zoomToolBar, &AppWidgets::ZoomToolBar::zoomAllHorizontally, this, &DrelmWidget::zoomAllHorizontally);
    connect(m_zoomToolBar, &AppWidgets::ZoomToolBar::zoomAllVertically, this, &DrelmWidget::zoomAllVertically);
    // Axis and zoom toolbar inform each other: an axis change is reported to the toolbar, and a
    // toolbar change sets the axis. setVerticalRange and panHorizontally return early on an
    // unchanged range, which is where such a round stops.
    connect(m_plot->yAxis, qOverload<const QCPRange &>(&QCPAxis::rangeChanged), m_zoomToolBar,
        [this](const QCPRange &range) { m_zoomToolBar->setVerticalRange({ range.lower, range.upper }); });
    connect(m_plot->xAxis, qOverload<const QCPRange &>(&QCPAxis::rangeChanged), m_zoomToolBar,
        [this](const QCPRange &range) { m_zoomToolBar->setViewRange({ range.lower, range.upper }); });

    loadSettings();
    // Called here as well because loadSettings returns before applying anything when there is no
    // application or no settings store.
    applyEditMode();
    updateSaveActions();
    AppUtil::addAboutToSystemMenu(QStringList(), this);
}

void DrelmWidget::buildEditButtons()
{
    m_modeMenu = new QMenu(this);
    // An entry carries its work as properties, read back by applyEditMode: Mode is the cursor
    // mode, and Channel the position of a channel counted from 1, left unset for entries that
    // concern no single channel.
    auto addMode = [this](const QString &name, const QString &text, int mode, int channel, const QIcon &icon) {
        QAction *entry = m_modeMenu->addAction(icon, text);
        entry->setObjectName(name);
        entry->setProperty("Mode", mode);
        if (channel > 0)
            entry->setProperty("Channel", channel);
        return entry;
    };
    addMode(QStringLiteral("actionReject"), tr("Reject Points"), AppWidgets::SliceViewPlot::CursorReject, 0,
        resourceIcon("dialog-close.png"));
    addMode(QStringLiteral("actionAccept"), tr("Accept Points"), AppWidgets::SliceViewPlot::CursorAccept, 0,
        resourceIcon("dialog-apply.png"));
    QAction *interpolate = addMode(QStringLiteral("actionInterpolate"), tr("Interpolate"),
        AppWidgets::SliceViewPlot::CursorInterpolate, 0, resourceIcon("tools-wizard-2.png"));
    m_modeMenu->addSeparator();
    for (int n = 1; n <= 6; ++n)
        addMode(QStringLiteral("actionDigitizeCh%1").arg(n), tr("Digitize Channel %1").arg(n),
            AppWidgets::SliceViewPlot::CursorDigitize, n, resourceIcon(QStringLiteral("Number%1Edit.png").arg(n)));
    m_modeButton = new Widgets::QDropDownToolButton(m_editToolBar);
    m_modeButton->setDropDownMenu(m_modeMenu);
    m_modeButton->setDefaultAction(interpolate);
    m_editToolBar->addWidget(m_modeButton);
    // After the button's own connections: the entry chosen is the default by then.
    for (QAction *entry : m_modeMenu->actions()) {
        if (!entry->isSeparator())
            connect(entry, &QAction::triggered, this, &DrelmWidget::applyEditMode);
    }

    m_filterMenu = new QMenu(this);
    for (int n = 1; n <= 6; ++n) {
        QAction *entry = m_filterMenu->addAction(
            resourceIcon(QStringLiteral("Filter%1.png").arg(n)), tr("Filter Channel %1").arg(n));
        entry->setObjectName(QStringLiteral("actionFilterChannel%1").arg(n));
        // Here Channel is a bit mask, unlike the position in the mode menu: the entry for channel
        // 3 carries 1 << 2 = 4. filterChannels tests one bit per channel, which lets one entry
        // name several.
        entry->setProperty("Channel", 1 << (n - 1));
        connect(entry, &QAction::triggered, this, &DrelmWidget::filterChannels);
    }
    m_filterMenu->addSeparator();
    QAction *all
        = m_filterMenu->addAction(resourceIcon("FilterAll.png"), tr("Filter All Channels"));
    all->setObjectName(QStringLiteral("actionFilterAllChannels"));
    all->setProperty("Channel", 15); // channels 1 to 4, as the menu has always done
    connect(all, &QAction::triggered, this, &DrelmWidget::filterChannels);
    m_filterButton = new Widgets::QDropDownToolButton(m_editToolBar);
    m_filterButton->setDropDownMenu(m_filterMenu);
    m_filterButton->setDefaultAction(all);
    m_editToolBar->addWidget(m_filterButton);
}

// Derives the plot's state anew from the selection mode and the mode button's current entry, so it
// can be called after a change to either of them or to the channels. Does nothing until the mode
// button exists and has a default entry.
void DrelmWidget::applyEditMode()
{
    if (m_modeButton == nullptr)
        return;
    const int selection = int(m_plot->GetSelectionMode());
    const QAction *entry = m_modeButton->defaultAction();
    if (entry == nullptr)
        return;
    const int mode = entry->property("Mode").toInt();
    const QVariant channelProperty = entry->property("Channel");
    // From position to system id: with channels 3 and 7 loaded, Digitize Channel 2 gives index 1
    // and so id 7. An unset property gives index -1; that, or a position beyond the loaded
    // channels, leaves digitizeChannel at -1.
    const int index = channelProperty.isValid() ? channelProperty.toInt() - 1 : -1;
    int digitizeChannel = -1;
    if (index >= 0 && index < int(m_channels.channels.size()))
        digitizeChannel = std::next(m_channels.channels.begin(), index)->first;
    if (mode == AppWidgets::SliceViewPlot::CursorDigitize)
        m_plot->setInteractionMode(selection == 1 || selection == 3 ? 7 : 6);
    else
        m_plot->setInteractionMode(selection);
    m_plot->SetCursorMode(static_cast<AppWidgets::SliceViewPlot::eCursorMode>(mode));
    m_plot->setDigitizeChannel(digitizeChannel);
}

// Starts from the plot's properties and overwrites just what the buttons show, so colours, axis
// and the rest survive. Slot i belongs to the buttons numbered i + 1; slots past the sixth have no
// button and keep their values.
sSbeViewProperties DrelmWidget::collectViewProperties() const
{
    sSbeViewProperties properties = m_plot->viewProperties();
    properties.showRejectedPoints = m_editToolBar->showRejectedAction()->isChecked();
    for (size_t i = 0; i < properties.channels.size() && i < 6; ++i) {
        properties.channels[i].showBathy = action(QStringLiteral("actionShowChan%1").arg(i + 1))->isChecked();
        properties.channels[i].showTrace = action(QStringLiteral("actionShowChan%1Trace").arg(i + 1))->isChecked();
    }
    return properties;
}

// The buttons are the source here and the plot follows. The refresh at the end is needed because
// applyViewProperties refreshes just when the plot's own method returns true.
void DrelmWidget::onChannelActionsToggled()
{
    applyViewProperties(collectViewProperties());
    updateSaveActions();
    m_plot->refresh();
}

// Live preview while the settings dialog is open. Replaces the entry with the same system id in a
// copy of the properties; a channel the plot has no entry for is ignored. Buttons and trace plot
// are left alone until showSettingsDialog applies the accepted settings or takes the previews
// back.
void DrelmWidget::previewChannelSettings(const Sbe::sChannelVP &channel)
{
    sSbeViewProperties properties = m_plot->viewProperties();
    const auto entry = std::find_if(properties.channels.begin(), properties.channels.end(),
        [&channel](const Sbe::sChannelVP &e) { return e.systemId == channel.systemId; });
    if (entry == properties.channels.end())
        return;
    *entry = channel;
    if (m_plot->applyViewProperties(properties))
        m_plot->refresh();
}

void DrelmWidget::filterChannels()
{
    if (m_channels.channels.empty())
        return;
    // The mask comes from the action that sent the signal; a call without a sending action gives
    // mask 0, which selects no channel.
    const auto *source = qobject_cast<const QAction *>(sender());
    const int mask = source != nullptr ? source->property("Channel").toInt() : 0;
    std::vector<int> ids;
    int i = 0;
    for (const auto &idAndChannel : m_channels.channels) {
        if (i >= 6)
            break;
        // A channel that is not selected still goes into the list, with its id negated and shifted
        // by 1000. Ids 1 and 2 with mask 2 give -1001 and 2. The shift also keeps an unselected id
        // 0 apart from a selected one, as -1000.
        ids.push_back((mask & (1 << i)) ? idAndChannel.first : -idAndChannel.first - 1000);
        ++i;
    }
    FilterWrapper filter(m_appSettings, ids);
    m_plot->applyCurveFilter(filter);
    updateSaveActions();
}

// Asks and reports in one: a false result has already warned the user, so the zoom slots need no
// message of their own. A curve counts only if it is accepted, visible and not empty.
bool DrelmWidget::hasVisibleChannelData() const
{
    const auto &curves = m_plot->curves().accepted();
    const bool visible = std::any_of(curves.begin(), curves.end(),
        [](const AppWidgets::SliceCurve &c) { return c.visible && !c.keys.isEmpty(); });
    if (!visible)
        m_zoomWarning(tr("Zooming not possible, no channel data visible."));
    return visible;
}

void DrelmWidget::zoomAll()
{
    if (hasVisibleChannelData())
        m_plot->zoomAllWithMargin(5.0);
}

void DrelmWidget::zoomAllHorizontally()
{
    if (hasVisibleChannelData())
        m_plot->zoomAxes(true, false, 0.0);
}

void DrelmWidget::zoomAllVertically()
{
    if (hasVisibleChannelData())
        m_plot->zoomAxes(false, true, 0.0);
}

void DrelmWidget::setVerticalRange(double range)
{
    const QCPRange current = m_plot->yAxis->range();
    if (current.size() == range)
        return;
    // The view grows or shrinks around its centre: 0 to 10 with a range of 4 becomes 3 to 7.
    const double centre = current.center();
    m_plot->yAxis->setRange(centre - range / 2.0, centre + range / 2.0);
    // Queued, so several changes within one pass of the event loop end in a single replot.
    m_plot->replot(QCustomPlot::rpQueuedReplot);
}

// The value is one edge of the view and the direction says which: 0 and 1 make it the lower edge,
// 2 and 3 the upper, with the width kept. From 100 to 150, a value of 120 gives 120 to 170 or 70
// to 120. Another direction changes nothing.
void DrelmWidget::panHorizontally(int direction, double value)
{
    const QCPRange current = m_plot->xAxis->range();
    QCPRange moved = current;
    if (direction == 0 || direction == 1)
        moved = QCPRange(value, value + current.size());
    else if (direction == 2 || direction == 3)
        moved = QCPRange(value - current.size(), value);
    if (moved == current)
        return;
    m_plot->xAxis->setRange(moved);
    m_plot->replot(QCustomPlot::rpQueuedReplot);
}

// Built on first use and then kept. It shares its QAction objects with the toolbars and drop-down
// menus, so a changed text or enabled state shows here without a second update.
void DrelmWidget::buildContextMenu()
{
    if (m_contextMenu != nullptr)
        return;
    m_contextMenu = new QMenu(this);
    if (QMenu *standard = createPopupMenu()) {
        // The window flags have to be passed along: setParent without them clears the popup flag,
        // and the menu would become a plain child widget. As a child it is deleted with the
        // context menu.
        standard->setParent(m_contextMenu, standard->windowFlags());
        QMenu *toolBars = m_contextMenu->addMenu(tr("Toolbars"));
        toolBars->addActions(standard->actions());
    }
    m_contextMenu->addSeparator();
    m_contextMenu->addActions({ m_first, m_previous, m_next, m_last });
    m_contextMenu->addSeparator();
    m_contextMenu->addAction(action(QStringLiteral("actionAddGeoLocator")));
    m_contextMenu->addSeparator();
    m_contextMenu->addAction(m_editToolBar->undoAction());
    m_contextMenu->addSeparator();
    m_contextMenu->addActions(m_modeMenu->actions());
    m_contextMenu->addSeparator();
    m_contextMenu->addActions(m_filterMenu->actions());
    m_contextMenu->addSeparator();
    m_contextMenu->addAction(m_settings);
}

void DrelmWidget::showContextMenu(QPointF position, QPoint screenCoordinates)
{
    buildContextMenu();
    // Left on the action for addGeoLocator, which runs only once the entry is chosen and uses this
    // point when the last cursor position came without a footprint.
    action(QStringLiteral("actionAddGeoLocator"))->setProperty("CursorPos", position);
    m_contextMenu->popup(mapToGlobal(screenCoordinates));
}

// On the time axis x is in seconds and shown as local time, so 1.5 becomes 1500 ms. Rounding
// instead of cutting off keeps 0.0029999 s at 3 ms. Other axes show x with two decimals.
QString DrelmWidget::cursorText(double x, double z, int axisKind)
{
    const QString xText = axisKind == AxisKind::Time
        ? QDateTime::fromMSecsSinceEpoch(qint64(std::llround(x * 1000.0))).toLocalTime().toString(QStringLiteral("hh:mm:ss.zzz"))
        : QString::number(x, 'f', 2);
    return QStringLiteral("Cursor X:") + xText + QStringLiteral(", Z:") + QString::number(z, 'f', 2);
}

// Follows the cursor in the main plot: finds the nearest sounding of each channel, redraws the
// traces and writes position and depths to the status bar. With a footprint the lookup goes by its
// ping's time; without one it goes by x on the current axis.
void DrelmWidget::onCursorMoved(const Data::PingBeam *footprint, double x, double z)
{
    if (m_channels.channels.empty())
        return;
    // DBL_MAX in either coordinate stands for no position: the message is cleared and the traces
    // drawn last stay.
    if (x == DBL_MAX || z == DBL_MAX) {
        m_statusBar->clearMessage();
        return;
    }
    const sSbeViewProperties &properties = m_plot->viewProperties();
    const int kind = properties.dolMethod;
    const double footprintTime = footprint != nullptr && footprint->ping != nullptr ? footprint->ping->time : 0.0;
    // Holds pointers into m_channels and into the plot's properties, so neither may be changed
    // before this function ends. A channel without a sounding near enough, or without an entry in
    // the properties, is left out.
    std::vector<std::pair<const SbeSounding *, const Sbe::sChannelVP *>> pairs;
    for (const auto &idAndChannel : m_channels.channels) {
        const SbeSounding *sounding = footprint != nullptr
            ? idAndChannel.second.nearestSounding(footprintTime, AxisKind::Time, 100)
            : idAndChannel.second.nearestSounding(x, kind, 5);
        if (sounding == nullptr)
            continue;
        const auto entry = std::find_if(properties.channels.begin(), properties.channels.end(),
            [&idAndChannel](const Sbe::sChannelVP &e) { return e.systemId == idAndChannel.first; });
        if (entry != properties.channels.end())
            pairs.emplace_back(sounding, &*entry);
    }
    // Remembered before a substitute is filled in: the middle beam of the first channel found
    // serves for display, but addGeoLocator must not take it for the exact place under the cursor.
    const bool givenFootprint = footprint != nullptr;
    if (footprint == nullptr && !pairs.empty())
        footprint = pairs.front().first->middleBeam();

    m_tracePlot->clearPlottables();
    for (const auto &[sounding, entry] : pairs) {
        if (entry->showTrace)
            drawTrace(*sounding, entry->bathyColor);
    }
    QString position;
    if (footprint != nullptr) {
        const double time = footprint->ping != nullptr ? footprint->ping->time : footprint->time;
        position = QDateTime::fromMSecsSinceEpoch(qint64(std::llround(time * 1000.0)))
                       .toLocalTime()
                       .toString(QStringLiteral("dd-MM-yyyy hh:mm:ss.zzz"))
            + QStringLiteral(", E:%1, N:%2").arg(footprint->easting, 0, 'f', 2).arg(footprint->northing, 0, 'f', 2);
        for (const auto &[sounding, entry] : pairs) {
            if (!entry->showBathy)
                continue;
            // The number shown is the channel's place in m_channels counted from 1, which matches
            // the toolbar buttons: of channels 3 and 7, the second reads Z(2).
            const int channelPosition = int(std::distance(m_channels.channels.begin(),
                                            m_channels.channels.find(entry->systemId)))
                + 1;
            const Data::PingBeam *middle = sounding->middleBeam();
            position += QStringLiteral(", Z(%1): %2")
                            .arg(channelPosition)
                            .arg(middle != nullptr ? Data::getBeamZ(*middle) : 0.0, 0, 'f', 2);
        }
    }
    m_statusBar->showMessage(cursorText(x, z, kind) + QLatin1Char(' ') + position, 50000);
    m_statusBar->setPosition(footprint != nullptr ? Data::beamPosition(*footprint) : Math::Point3D { 0.0, 0.0, 0.0 });
    m_tracePlot->xAxis->setRange(m_intensityLow, m_intensityHigh);
    // Copies the vertical range of the main plot, so a depth in the trace can be compared with the
    // same depth there.
    m_tracePlot->yAxis->setRange(m_plot->yAxis->range());
    m_tracePlot->replot(QCustomPlot::rpQueuedReplot);
    if (footprint != nullptr) {
        const Math::Point3D where = Data::beamPosition(*footprint);
        if (m_application != nullptr)
            m_application->highlightFootprint(where);
        // DBL_MAX as z marks that no beam was given; addGeoLocator then falls back on the clicked
        // point.
        m_lastCursorPosition = givenFootprint ? where : Math::Point3D { 0.0, 0.0, DBL_MAX };
    }
}

// Adds one channel's trace to the trace plot, amplitude across and height up, with a mark at the
// middle beam's depth. onCursorMoved clears the plot beforehand and replots afterwards, so traces
// of several channels can lie over one another.
bool DrelmWidget::drawTrace(const SbeSounding &sounding, const QColor &colour)
{
    if (!sounding.trace || !sounding.ping)
        return false;
    const auto channel = m_channels.channels.find(sounding.ping->systemId);
    if (channel == m_channels.channels.end())
        return false;
    const Data::RawDataSbp &trace = *sounding.trace;
    const std::vector<float> &samples = trace.samples();
    const double v = channel->second.soundVelocity;
    const double c = sounding.traceRecord(AxisKind::Time).verticalFactor();
    const double h0 = sounding.ping->tdHeight;
    const double rate = trace.sampleFrequency();
    // Sample number to time, time to distance, and half of that because sound travels down and
    // back. With h0 = 0, c = 1, start sample 0, a rate of 10000 and a velocity of 1500, sample 200
    // lies at 0.02 s, 30 of travel and so a height of -15. A rate of 0 puts every sample at h0
    // instead of dividing by it.
    auto heightOf = [&](size_t i) {
        return rate == 0.0 ? h0 : h0 - c * ((double(i) + trace.startSample()) / rate * v) * 0.5;
    };
    m_tracePlot->setInteraction(QCP::iSelectPlottables, true);
    QVector<double> keys;
    QVector<double> values;
    if (!samples.empty()) {
        const auto [smallest, largest] = trace.sampleRange();
        Q_UNUSED(largest)
        const double edge = smallest < 0.0f ? m_tracePlot->xAxis->range().lower : 0.0;
        // The first and last points lie on the edge, which closes the outline so that the brush
        // fills the area between trace and edge: samples 2, 5, 3 give keys 0, 2, 5, 3, 0. With
        // negative samples the edge is the lower end of the current axis, since a line at 0 would
        // cut through the trace.
        keys << edge;
        values << heightOf(0);
        for (size_t i = 0; i < samples.size(); ++i) {
            keys << samples[i];
            values << heightOf(i);
        }
        keys << edge;
        values << heightOf(samples.size() - 1);
    }
    auto *curve = new QCPCurveEx(m_tracePlot->xAxis, m_tracePlot->yAxis);
    curve->setLineStyle(QCPCurveEx::lsLine);
    curve->setPen(QPen(colour, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    QColor fill = colour;
    // 64 of 255 is about a quarter opaque, so traces lying underneath still show through.
    fill.setAlpha(64);
    curve->setBrush(fill);
    curve->setData(keys, values);
    if (!samples.empty()) {
        const auto [smallest, largest] = trace.sampleRange();
        const Data::PingBeam *middle = sounding.middleBeam();
        const double bottom = middle != nullptr ? Data::getBeamZ(*middle) : h0;
        // A flat dashed line from the smallest to the largest amplitude at the middle beam's
        // height, or at h0 without such a beam. It cannot be selected, so it does not take a click
        // meant for the trace.
        auto *mark = new QCPCurveEx(m_tracePlot->xAxis, m_tracePlot->yAxis);
        mark->setLineStyle(QCPCurveEx::lsLine);
        mark->setSelectable(QCP::stNone);
        mark->setPen(QPen(colour, 6, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
        mark->setData(QVector<double> { smallest, largest }, QVector<double> { bottom, bottom });
    }
    return true;
}

// Gives the zoom toolbar its total range in units of the current axis, taken from a single
// channel. The start values DBL_MAX and -DBL_MAX let the first sounding set both ends; without
// soundings the range is 0 to 0, so these extremes are not passed on.
void DrelmWidget::updateZoomRange()
{
    double lowest = 0.0;
    double highest = 0.0;
    const SbeChannel *largest = m_channels.largestChannel();
    if (largest != nullptr && !largest->soundings.empty()) {
        lowest = DBL_MAX;
        highest = -DBL_MAX;
        for (const SbeSounding &sounding : largest->soundings) {
            const double x = sounding.axisValue(m_plot->viewProperties().dolMethod);
            lowest = std::min(lowest, x);
            highest = std::max(highest, x);
        }
    }
    if (m_zoomToolBar != nullptr)
        m_zoomToolBar->setTotalRange(lowest, highest);
}


DrelmWidget::~DrelmWidget() = default;

// The object names set here are keys: action() finds actions by them, and QMainWindow tells
// toolbars apart by name in a saved state.
void DrelmWidget::buildForm()
{
    setObjectName(QStringLiteral("DrelmWidget"));
    resize(1015, 800);
    setWindowTitle(QStringLiteral("Drelm"));
    setWindowIcon(resourceIcon("DRELM128x128.png"));
    setAccessibleDescription(QStringLiteral("Drelm (Single Beam Add-on)"));

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralwidget"));
    auto *grid = new QGridLayout(central);
    grid->setObjectName(QStringLiteral("gridLayout_2"));
    grid->setContentsMargins(2, 2, 2, 2);
    auto *splitter = new QSplitter(Qt::Horizontal, central);
    splitter->setObjectName(QStringLiteral("splitter"));
    m_plot = new SbePlot();
    m_plot->setObjectName(QStringLiteral("plotSBE"));
    m_tracePlot = new View::TvlProfilePlot();
    m_tracePlot->setObjectName(QStringLiteral("plotTrace"));
    splitter->addWidget(frameWith(m_plot, QStringLiteral("frameSBE"), splitter));
    splitter->addWidget(frameWith(m_tracePlot, QStringLiteral("framePlotTrace"), splitter));
    splitter->setStretchFactor(0, 4);
    splitter->setStretchFactor(1, 1);
    grid->addWidget(splitter, 0, 0);
    setCentralWidget(central);
    m_statusBar = new StatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("statusbar"));
    setStatusBar(m_statusBar);

    auto *toolBar = new QToolBar(tr("Main"), this);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    addToolBar(Qt::TopToolBarArea, toolBar);
    auto makeAction = [this, toolBar](const char *name, const QString &text, const QString &tip,
                          const QIcon &icon) {
        auto *action = new QAction(icon, text, this);
        action->setObjectName(QLatin1String(name));
        if (!tip.isEmpty())
            action->setToolTip(tip);
        toolBar->addAction(action);
        return action;
    };
    m_first = makeAction("actionFirstLine", tr("First Line"), tr("Select First Line"),
        resourceIcon("media-seek-backward-7.png"));
    m_previous = makeAction("actionPreviousLine", tr("Previous Line"), tr("Select Previous Line"),
        resourceIcon("media-playback-start-7REVERSED.png"));
    m_next = makeAction("actionNextLine", tr("Next Line"), tr("Select Next Line"),
        resourceIcon("media-playback-start-7.png"));
    m_last = makeAction("actionLastLine", tr("Last Line"), tr("Select Last LIne"),
        resourceIcon("media-seek-forward-7.png"));
    toolBar->addSeparator();
    m_settings = makeAction("actionViewProperties", tr("Settings"), tr("Show Settings Dialog"),
        resourceIcon("view-properties.png"));
    toolBar->addSeparator();
    // The first pass makes actionShowChan1 to actionShowChan6, the second the same names ending in
    // Trace; the empty string is what *kind tests as false. They exist from the start, and
    // applyViewProperties hides those without a channel.
    for (const char *kind : { "", "Trace" }) {
        for (int n = 1; n <= 6; ++n) {
            const QString text = *kind ? tr("Show Channel %1 Trace").arg(n) : tr("Show Channel %1").arg(n);
            // A trace button shows its channel greyed while the trace is hidden.
            const QIcon icon = *kind ? resourceIcon(QStringLiteral("Number%1Trace.png").arg(n),
                                           QStringLiteral("Number%1TraceDisabled.png").arg(n))
                                     : resourceIcon(QStringLiteral("Number%1.png").arg(n));
            // The temporary byte array lives until makeAction has returned, and the object name is
            // a copy of its own by then.
            QAction *show = makeAction(
                QStringLiteral("actionShowChan%1%2").arg(n).arg(QLatin1String(kind)).toLatin1().constData(),
                text, text, icon);
            show->setCheckable(true);
            show->setChecked(true);
        }
    }
    toolBar->addSeparator();
    m_save = makeAction("actionSaveDrelms", tr("Save Edits"), QString(), resourceIcon("document-save-5.png"));
    // Not on the toolbar; the context menu offers it. Having the window as parent is what lets
    // action() find it.
    auto *addGeoLocator = new QAction(resourceIcon("GeoMarkerNew.png"), tr("Add Geo Locator..."), this);
    addGeoLocator->setObjectName(QStringLiteral("actionAddGeoLocator"));
    addGeoLocator->setToolTip(tr("Add Geo Locator"));
    connect(addGeoLocator, &QAction::triggered, this, &DrelmWidget::addGeoLocator);
}

void DrelmWidget::setGeoLocatorAccess(GL::GLCollectionWrapper *service)
{
    m_plot->setGeoLocatorAccess(service);
}

void DrelmWidget::addGeoLocator()
{
    Math::Point3D position = m_lastCursorPosition;
    if (position.z == DBL_MAX) {
        const QPointF at
            = action(QStringLiteral("actionAddGeoLocator"))->property("CursorPos").toPointF();
        position = m_plot->positionAt(at.x(), at.y());
    }
    // Declared before handling, which is given its address, and therefore destroyed after it.
    // Without a collection the call ends here silently.
    GeoLocManagement management(m_application);
    if (management.collectionWrapper() == nullptr)
        return;
    AppWidgets::GeoLocHandling handling(&management, this);
    handling.addGeoLocator(GL::GeoLocator(QString(), 1, position), false, QString());
}

// Returns null for an unknown name, and the callers use the result without a test, so a renamed
// action has to be renamed in its callers too. The search includes children of children.
QAction *DrelmWidget::action(const QString &objectName) const
{
    return findChild<QAction *>(objectName);
}

QImage DrelmWidget::grabPlotImage()
{
    QImage image;
    m_plot->grabImage(image);
    return image;
}

// Puts a full set of properties into effect: first the plot, then the trace plot's colours, then
// buttons and menus. Slot i of the properties and the channel at position i of m_channels must
// belong together, an order openLine sets up.
void DrelmWidget::applyViewProperties(const sSbeViewProperties &properties)
{
    if (m_plot->applyViewProperties(properties))
        m_plot->refresh();
    m_tracePlot->setBackground(properties.backgroundColor);
    m_tracePlot->setAxisColor(Colors::invertedColor(properties.backgroundColor));
    for (int i = 0; i < 6; ++i) {
        const bool hasChannel = i < int(properties.channels.size()) && i < int(m_channels.channels.size());
        const SbeChannel *channel = hasChannel ? &std::next(m_channels.channels.begin(), i)->second : nullptr;
        // One sounding with a trace is enough to offer the trace button; for a channel with none
        // it is hidden and unchecked.
        const bool hasTrace = channel != nullptr
            && std::any_of(channel->soundings.begin(), channel->soundings.end(),
                [](const SbeSounding &s) { return bool(s.trace); });
        QAction *show = action(QStringLiteral("actionShowChan%1").arg(i + 1));
        QAction *trace = action(QStringLiteral("actionShowChan%1Trace").arg(i + 1));
        show->setVisible(hasChannel);
        trace->setVisible(hasChannel && hasTrace);
        if (m_modeButton != nullptr) {
            // Menu entries are addressed by index, so fixedModeEntries has to agree with what
            // buildEditButtons adds ahead of the first digitize entry.
            m_modeButton->setActionVisible(fixedModeEntries + i, hasChannel);
            m_filterButton->setActionVisible(i, hasChannel);
        }
        if (channel != nullptr) {
            const QString &name = channel->name;
            if (m_modeButton != nullptr) {
                m_modeButton->setActionText(fixedModeEntries + i, tr("Digitize ") + name);
                m_modeButton->setActionToolTip(fixedModeEntries + i, tr("Digitize ") + name);
                m_filterButton->setActionText(i, tr("Filter ") + name);
                m_filterButton->setActionToolTip(i, tr("Filter ") + name);
            }
            show->setToolTip(tr("Show") + QLatin1Char(' ') + name);
            trace->setToolTip(tr("Show Trace of ") + QLatin1Char(' ') + name);
        }
        show->setChecked(hasChannel && properties.channels[size_t(i)].showBathy);
        trace->setChecked(hasChannel && hasTrace && properties.channels[size_t(i)].showTrace);
    }
    m_editToolBar->showRejectedAction()->setChecked(properties.showRejectedPoints);
    // The axis kind may just have changed, and the channels may be others than at the last call;
    // the toolbar's total range and the id to digitize are derived from them.
    updateZoomRange();
    applyEditMode();
}


// Loads another line into the window. The folder check and the question about edits come before
// title, buttons and data are touched, so a cancelled question leaves the window as it was.
void DrelmWidget::openLine(int lineId, const QString &resultFilePath, int navigationFlags, bool force)
{
    const QString rawFolder = m_appSettings.rawUserDefinedFolder
        ? m_appSettings.rawFolder
        : (m_application != nullptr ? m_application->getRawFileFolder() : QString());
    if (rawFolder.isEmpty() || !QDir(rawFolder).exists()) {
        m_notice(tr("The Raw Folder does not exist. Please select a folder with tvlraw files first."));
        m_settingsDialog();
        return;
    }
    if (!confirmUnsavedEdits(false))
        return;

    QString title = baseTitle;
    if (lineId != -1)
        title += QStringLiteral(" - ") + QFileInfo(resultFilePath).completeBaseName()
            + QStringLiteral(" [ID:") + QString::number(lineId) + QStringLiteral("]");
    setWindowTitle(title);
    // The flags are single bits: 18 = 2 + 16 enables First and Next but not Last and Previous. A
    // line id of -1 enables First and Last whatever the flags say.
    m_first->setEnabled((navigationFlags & 2) || lineId == -1);
    m_last->setEnabled((navigationFlags & 4) || lineId == -1);
    m_previous->setEnabled(navigationFlags & 8);
    m_next->setEnabled(navigationFlags & 16);

    // Title and step buttons are already updated at this point, even for a line that is shown
    // already. Discarded edits set m_reloadNeeded, which gets past this exit so that the data are
    // read again.
    if (!force && !m_reloadNeeded && resultFilePath == m_resultFilePath)
        return;
    m_reloadNeeded = false;
    const int previousLineId = m_lineId;
    m_resultFilePath.clear();
    m_rawFilePath.clear();
    m_lineId = lineId;
    m_navigationFlags = navigationFlags;
    m_channels.clear();
    if (m_application != nullptr)
        m_application->setBusy(true);
    sSbeViewProperties properties = m_plot->viewProperties();
    std::vector<Data::PingResult> pings;
    // A raw file left unread for its recording lock, or cut while read: the line shows without
    // (some of) its traces, and says why.
    QString rawFileNote;
    if (m_application != nullptr && m_application->getPingsOfFile(lineId, true, pings)) {
        m_resultFilePath = resultFilePath;
        // Notes the project these pings belong to; editsProjectOpen compares against it before
        // edits are saved.
        m_editsProject = Util::onDiskSpelling(m_application->getProjectFolder());
        m_editsProjectId = m_application->getProjectId();
        const QString overridePath
            = m_appSettings.overrideSurveyConfig ? m_appSettings.overrideSurveyConfigFile : QString();
        SbeLineLoader loader(&m_channels, rawFolder, overridePath);
        loader.setRecordingWatch(&m_recordingWatch);
        if (loader.load(resultFilePath, &pings)) {
            m_rawFilePath = loader.rawFilePath();
            rawFileNote = loader.rawFileNote();
            m_plot->setFileLine(loader.fileLine());
            std::tie(m_intensityLow, m_intensityHigh) = loader.amplitudeRange();
            // The ids of the previous line are wiped first, or a slot that has no channel now
            // could still match one. The slots then take the new ids in the order of m_channels:
            // channels 3 and 7 go to slots 0 and 1, the others keep noChannel.
            for (Sbe::sChannelVP &entry : properties.channels)
                entry.systemId = sSbeViewProperties::noChannel;
            size_t i = 0;
            for (const auto &idAndChannel : m_channels.channels) {
                if (i < properties.channels.size())
                    properties.channels[i++].systemId = idAndChannel.first;
            }
            // Chainage is measured along the file line, so without segments the view changes to
            // the time axis.
            if (properties.dolMethod == AxisKind::FileLineChainage && loader.fileLine().segments().empty())
                properties.dolMethod = AxisKind::Time;
            m_fixes = loader.fixes();
            m_plot->setTrackLine(loader.trackLine());
        }
        m_gridReferenceLine.clear();
        for (const Data::PingResult &ping : pings) {
            if (ping.beams.empty())
                continue;
            // One point per ping, from its middle beam: index 2 of five beams, index 0 of a single
            // one. Pings without beams were skipped above, so the index is valid.
            const Data::PingBeam &middle = ping.beams[ping.beams.size() / 2];
            m_gridReferenceLine.addPoint(Math::Point3D { middle.easting, middle.northing, middle.height });
        }
        std::vector<Math::Point3D> points(m_gridReferenceLine.points().begin(), m_gridReferenceLine.points().end());
        const double range = properties.showGridReference ? properties.maxRefSearchRange : 0.0;
        // On success the points come back with heights from the grid and replace those of the
        // beams. On failure the line is emptied, so beam heights are not shown as a grid
        // reference.
        if (m_application->setHeightsFromGrid(points, range)) {
            m_gridReferenceLine.clear();
            for (const Math::Point3D &point : points)
                m_gridReferenceLine.addPoint(point);
        } else {
            m_gridReferenceLine.clear();
        }
        // The plot gets the addresses of members, which outlast this call; rebuild follows further
        // down, once it has them all.
        m_plot->setFixes(&m_fixes);
        m_plot->setGridReferenceLine(&m_gridReferenceLine);
        m_plot->setIntensityRange(m_intensityLow, m_intensityHigh);
    }
    if (properties != m_plot->viewProperties())
        applyViewProperties(properties);
    m_plot->rebuild();
    updateSaveActions();

    const bool timeAxis = m_plot->viewProperties().dolMethod == AxisKind::Time;
    // The first line is fitted in both directions. Later ones keep the depth range and, unless the
    // axis is time, the horizontal range too; on the time axis another line lies at other times
    // and would be out of view.
    if (previousLineId == -1 || timeAxis)
        m_plot->zoomAxes(true, previousLineId == -1, 0.0);
    updateZoomRange();
    m_statusBar->setLine(m_plot->fileLine());
    if (m_application != nullptr)
        m_application->setBusy(false);
    // Comes after setBusy(false), so the notice does not wait for an answer while the application
    // is marked busy.
    if (!rawFileNote.isEmpty() && m_notice)
        m_notice(rawFileNote);
}

// Both id and folder have to match. The folder goes through onDiskSpelling, as m_editsProject did
// when it was stored, so both sides are compared in the same form. Without an application there is
// no other project, and the answer is true.
bool DrelmWidget::editsProjectOpen() const
{
    return m_application == nullptr
        || (m_application->getProjectId() == m_editsProjectId
            && Util::onDiskSpelling(m_application->getProjectFolder()) == m_editsProject);
}

// Keeps edits tied to their project when its folder gets another name; otherwise editsProjectOpen
// would turn false and saveEdits would refuse them. previousFolder is compared as given, so it
// must be spelt like m_editsProject.
void DrelmWidget::followProjectRename(const QString &previousFolder, const QString &folder)
{
    if (!previousFolder.isEmpty() && previousFolder == m_editsProject)
        m_editsProject = Util::onDiskSpelling(folder);
}

// Empties the undo list but does not turn back the soundings in memory. m_reloadNeeded therefore
// makes the next openLine read the data again, even for the same file.
void DrelmWidget::discardEdits()
{
    m_plot->ClearUndoActions();
    m_reloadNeeded = true;
    updateSaveActions();
}

// True tells the caller to go on, false to stop and leave everything in place. If the user picks
// Save for edits of a project that is no longer open, saveEdits explains why it cannot and returns
// false, so those edits stay until they are discarded or their project is open again.
bool DrelmWidget::confirmUnsavedEdits(bool fromClose)
{
    if (!m_plot->HasUndoActions())
        return true;
    const bool sessionEnding
        = fromClose && m_application != nullptr && m_application->sessionEnding();
    if (!editsProjectOpen()) {
        // Their project is no longer open and the one open now has other points at those file
        // ids and positions; at the session's end there is nowhere to keep them.
        if (sessionEnding) {
            qWarning() << "Single Beam Editor: edits of the project in" << m_editsProject
                       << "dropped at the session's end, that project is no longer open";
            discardEdits();
            return true;
        }
    } else if (m_appSettings.autoSave || sessionEnding) {
        // At the session's end nobody may be there to answer: the edits go into the project.
        return saveEdits(!fromClose);
    }
    switch (m_editsQuestion(windowTitle())) {
    case QMessageBox::Save:
        // The flag is negated because a window about to close should not be raised and given the
        // focus.
        return saveEdits(!fromClose);
    case QMessageBox::Discard:
        discardEdits();
        return true;
    default:
        return false;
    }
}

bool DrelmWidget::saveEdits(bool activate)
{
    if (!editsProjectOpen()) {
        m_notice(tr("The edits were made in the project in '%1', which is no longer open. They "
                    "are not saved into the project open now.")
                     .arg(QDir::toNativeSeparators(m_editsProject)));
        return false;
    }
    // Collects copies of the pings of all loaded channels, edited or not; a sounding without a
    // ping has nothing to hand over.
    std::vector<Data::PingResult> pings;
    for (const auto &idAndChannel : m_channels.channels) {
        for (const SbeSounding &sounding : idAndChannel.second.soundings) {
            if (sounding.ping)
                pings.push_back(*sounding.ping);
        }
    }
    bool taken = true;
    if (m_application != nullptr) {
        m_application->setBusy(true);
        taken = m_application->applyPingEdits(QStringLiteral("Single Beam Editor"), pings, 1, 1);
        m_application->setBusy(false);
    }
    // At the session's end edits the host could not take now (a run of its own going on) stay
    // for its close, which comes once that run has returned.
    if (!taken && m_application != nullptr && m_application->sessionEnding())
        return false;
    m_plot->ClearUndoActions();
    updateSaveActions();
    if (activate) {
        activateWindow();
        raise();
        setFocus(Qt::OtherFocusReason);
    }
    return true;
}

// Edits are settled before the host is asked to step, while m_lineId still names the line they
// belong to. The sending action decides the direction, and a sender other than First, Previous or
// Last counts as Next.
void DrelmWidget::stepLine()
{
    if (!confirmUnsavedEdits(false) || m_application == nullptr)
        return;
    const QObject *source = sender();
    int direction = Plugin::ApplicationInterface::StepNext;
    if (source == m_first)
        direction = Plugin::ApplicationInterface::StepFirst;
    else if (source == m_previous)
        direction = Plugin::ApplicationInterface::StepPrevious;
    else if (source == m_last)
        direction = Plugin::ApplicationInterface::StepLast;
    m_application->stepFile(direction, m_lineId);
}

// Has to be called after whatever may change the undo list. Both actions follow that list alone,
// so undoing the last remaining edit disables Save as well.
void DrelmWidget::updateSaveActions()
{
    const bool edits = m_plot->HasUndoActions();
    m_editToolBar->undoAction()->setEnabled(edits);
    m_save->setEnabled(edits);
}

void DrelmWidget::loadSettings()
{
    if (m_application == nullptr)
        return;
    const std::shared_ptr<QSettings> settings = m_application->createSettings();
    if (!settings)
        return;
    AppUtil::restoreWidgetState(this, *settings, windowKey);
    // The stored view properties need the host's colour maps to load. No line is open yet when the
    // constructor calls this, so applying them hides the channel buttons until openLine brings
    // channels.
    sSbeViewProperties properties;
    properties.load(*settings, m_application->getColorMaps());
    applyViewProperties(properties);
    m_appSettings = SbeAppSettings();
    m_appSettings.load(*settings);
}

void DrelmWidget::saveSettings()
{
    if (m_application == nullptr)
        return;
    const std::shared_ptr<QSettings> settings = m_application->createSettings();
    if (!settings)
        return;
    // Read from the plot, which holds the current state, including what was changed through the
    // buttons.
    sSbeViewProperties properties = m_plot->viewProperties();
    properties.save(*settings);
    m_appSettings.save(*settings);
    AppUtil::saveWidgetState(this, *settings, windowKey);
}

// The copy taken first is both the dialog's starting point and the way back: previews change the
// plot while the dialog is open, and a rejected dialog restores the copy if they changed anything.
void DrelmWidget::showSettingsDialog()
{
    const sSbeViewProperties before = m_plot->viewProperties();
    const View::ColorMapCollection maps
        = m_application != nullptr ? m_application->getColorMaps() : View::ColorMapCollection();
    DiaSbeSettings dialog(before, m_appSettings, maps, m_channels.channelNames(), m_plot->fileLine(), this);
    connect(&dialog, &DiaSbeSettings::channelSettingsChanged, this, &DrelmWidget::previewChannelSettings);
    // m_dialogRunner, when set, takes the place of exec and returns true for acceptance.
    if (m_dialogRunner ? !m_dialogRunner(dialog) : dialog.exec() != QDialog::Accepted) {
        if (m_plot->viewProperties() != before) {
            applyViewProperties(before);
            onChannelActionsToggled();
        }
        return;
    }
    const SbeAppSettings previous = m_appSettings;
    m_appSettings = dialog.appSettings();
    // True when a setting that decides where raw data or the survey configuration come from has
    // changed. The override file counts only while the override is on: another path entered with
    // it off has no effect on loading.
    const bool reload = previous.rawFolder != m_appSettings.rawFolder
        || previous.rawUserDefinedFolder != m_appSettings.rawUserDefinedFolder
        || previous.overrideSurveyConfig != m_appSettings.overrideSurveyConfig
        || (m_appSettings.overrideSurveyConfig
            && previous.overrideSurveyConfigFile != m_appSettings.overrideSurveyConfigFile);
    sSbeViewProperties properties = dialog.viewProperties();
    bool axisChanged = properties.dolMethod != before.dolMethod;
    // A new axis rebuilds the plot, which empties its undo list: unsaved edits are saved or
    // dropped first, and a cancel keeps the axis.
    if (axisChanged && !reload && !confirmUnsavedEdits(false)) {
        properties.dolMethod = before.dolMethod;
        axisChanged = false;
    }
    applyViewProperties(properties);
    if (reload || (axisChanged && m_reloadNeeded))
        openLine(m_lineId, m_resultFilePath, m_navigationFlags, true);
    // On a new axis the old x values mean something else, so the horizontal range is fitted again;
    // depths are unaffected and their range stays.
    if (axisChanged) {
        m_plot->rebuild();
        m_plot->zoomAxes(true, false, 0.0);
    }
    onChannelActionsToggled();
}

// Settings are stored only when the close goes ahead. A cancelled question or a refused save
// ignores the event, which keeps the window open with its edits.
void DrelmWidget::closeEvent(QCloseEvent *event)
{
    if (confirmUnsavedEdits(true)) {
        saveSettings();
        event->accept();
    } else {
        event->ignore();
    }
}

} // namespace Tvl::Drelm
