#include "DrelmWidget.h"

#include "DiaSbeSettings.h"
#include "ISbeRawSource.h"
#include "SbeLineLoader.h"
#include "SbePlot.h"
#include "sSbeViewProperties.h"

#include "appwidgets/SliceViewToolBar.h"
#include "appwidgets/ZoomToolBar.h"
#include "data/results/PingResult.h"
#include "plugin/ApplicationInterface.h"
#include "util/widgets/WidgetLayout.h"
#include "view/TvlProfilePlot.h"
#include "view/colormaps/ColorMapCollection.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>
#include <cfloat>

namespace Tvl::Drelm {

namespace {

const QString windowKey = QStringLiteral("Drelm");
const QString baseTitle = QStringLiteral("Single Beam Editor");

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
    m_editsQuestion = [this](const QString &caption) {
        return QMessageBox::question(this, caption,
            tr("There are unsaved edits. Save them now and continue, Discard and continue, or cancel?"),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Cancel);
    };
    m_notice = [this](const QString &text) {
        QMessageBox::information(this, baseTitle, text, QMessageBox::Ok);
    };
    m_settingsDialog = [this] { runSettingsDialog(); };

    buildForm();
    m_editToolBar = new AppWidgets::SliceViewToolBar(QStringLiteral("Sbe"), this);
    m_editToolBar->setWindowTitle(tr("Edit"));
    m_editToolBar->showRejectedAction()->setToolTip(tr("Show/Hide Original Points"));
    addToolBar(Qt::TopToolBarArea, m_editToolBar);
    m_plot->setStore(&m_channels);

    connect(m_plot, &AppWidgets::SliceViewPlot::OnModification, this, &DrelmWidget::updateSaveActions);
    for (QAction *step : { m_first, m_previous, m_next, m_last })
        connect(step, &QAction::triggered, this, &DrelmWidget::stepLine);
    connect(m_settings, &QAction::triggered, this, [this] { m_settingsDialog(); });
    connect(m_save, &QAction::triggered, this, [this] { saveEdits(true); });
    connect(m_editToolBar->zoomAllAction(), &QAction::triggered, m_plot, [this] { m_plot->ZoomAll(); });
    connect(m_editToolBar->undoAction(), &QAction::triggered, this, [this] {
        m_plot->UndoLastEdit();
        updateSaveActions();
    });
    m_editToolBar->clipModeAction()->setVisible(false);

    m_zoomToolBar = new AppWidgets::ZoomToolBar(this);
    addToolBar(Qt::TopToolBarArea, m_zoomToolBar);

    loadSettings();
    updateSaveActions();
}

DrelmWidget::~DrelmWidget() = default;

void DrelmWidget::buildForm()
{
    setObjectName(QStringLiteral("DrelmWidget"));
    resize(1015, 800);
    setWindowTitle(QStringLiteral("Drelm"));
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
    statusBar()->setObjectName(QStringLiteral("statusbar"));

    auto *toolBar = new QToolBar(tr("Main"), this);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    addToolBar(Qt::TopToolBarArea, toolBar);
    auto makeAction = [this, toolBar](const char *name, const QString &text, const QString &tip) {
        auto *action = new QAction(text, this);
        action->setObjectName(QLatin1String(name));
        if (!tip.isEmpty())
            action->setToolTip(tip);
        toolBar->addAction(action);
        return action;
    };
    m_first = makeAction("actionFirstLine", tr("First Line"), tr("Select First Line"));
    m_previous = makeAction("actionPreviousLine", tr("Previous Line"), tr("Select Previous Line"));
    m_next = makeAction("actionNextLine", tr("Next Line"), tr("Select Next Line"));
    m_last = makeAction("actionLastLine", tr("Last Line"), tr("Select Last LIne"));
    toolBar->addSeparator();
    m_settings = makeAction("actionViewProperties", tr("Settings"), tr("Show Settings Dialog"));
    toolBar->addSeparator();
    for (const char *kind : { "", "Trace" }) {
        for (int n = 1; n <= 6; ++n) {
            const QString text = *kind ? tr("Show Channel %1 Trace").arg(n) : tr("Show Channel %1").arg(n);
            QAction *show = makeAction(
                QStringLiteral("actionShowChan%1%2").arg(n).arg(QLatin1String(kind)).toLatin1().constData(),
                text, text);
            show->setCheckable(true);
            show->setChecked(true);
        }
    }
    toolBar->addSeparator();
    m_save = makeAction("actionSaveDrelms", tr("Save Edits"), QString());
    auto *addGeoLocator = new QAction(tr("Add Geo Locator..."), this);
    addGeoLocator->setObjectName(QStringLiteral("actionAddGeoLocator"));
    addGeoLocator->setToolTip(tr("Add Geo Locator"));
}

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

void DrelmWidget::applyViewProperties(const sSbeViewProperties &properties)
{
    if (m_plot->applyViewProperties(properties))
        m_plot->refresh();
}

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
    m_first->setEnabled((navigationFlags & 2) || lineId == -1);
    m_last->setEnabled((navigationFlags & 4) || lineId == -1);
    m_previous->setEnabled(navigationFlags & 8);
    m_next->setEnabled(navigationFlags & 16);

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
    if (m_application != nullptr && m_application->getPingsOfFile(lineId, true, pings)) {
        m_resultFilePath = resultFilePath;
        const QString overridePath
            = m_appSettings.overrideSurveyConfig ? m_appSettings.overrideSurveyConfigFile : QString();
        SbeLineLoader loader(&m_channels, rawFolder, overridePath);
        if (loader.load(resultFilePath, &pings)) {
            m_rawFilePath = loader.rawFilePath();
            m_plot->setFileLine(loader.fileLine());
            std::tie(m_intensityLow, m_intensityHigh) = loader.amplitudeRange();
            for (Sbe::sChannelVP &entry : properties.channels)
                entry.systemId = sSbeViewProperties::noChannel;
            size_t i = 0;
            for (const auto &idAndChannel : m_channels.channels) {
                if (i < properties.channels.size())
                    properties.channels[i++].systemId = idAndChannel.first;
            }
            if (properties.dolMethod == AxisKind::FileLineChainage && loader.fileLine().segments().empty())
                properties.dolMethod = AxisKind::Time;
            m_fixes = loader.fixes();
            m_plot->setTrackLine(loader.trackLine());
        }
        m_gridReferenceLine.clear();
        for (const Data::PingResult &ping : pings) {
            if (ping.beams.empty())
                continue;
            const Data::PingBeam &middle = ping.beams[ping.beams.size() / 2];
            m_gridReferenceLine.addPoint(Math::Point3D { middle.easting, middle.northing, middle.height });
        }
        std::vector<Math::Point3D> points(m_gridReferenceLine.points().begin(), m_gridReferenceLine.points().end());
        const double range = properties.showGridReference ? properties.maxRefSearchRange : 0.0;
        if (m_application->setHeightsFromGrid(points, range)) {
            m_gridReferenceLine.clear();
            for (const Math::Point3D &point : points)
                m_gridReferenceLine.addPoint(point);
        } else {
            m_gridReferenceLine.clear();
        }
        m_plot->setFixes(&m_fixes);
        m_plot->setGridReferenceLine(&m_gridReferenceLine);
        m_plot->setIntensityRange(m_intensityLow, m_intensityHigh);
    }
    if (properties != m_plot->viewProperties())
        applyViewProperties(properties);
    m_plot->rebuild();
    updateSaveActions();

    const bool timeAxis = m_plot->viewProperties().dolMethod == AxisKind::Time;
    if (previousLineId == -1 || timeAxis)
        m_plot->zoomAxes(true, previousLineId == -1, 0.0);
    double low = 0.0;
    double high = 0.0;
    if (const SbeChannel *largest = m_channels.largestChannel(); largest != nullptr && !largest->soundings.empty()) {
        low = DBL_MAX;
        high = -DBL_MAX;
        for (const SbeSounding &sounding : largest->soundings) {
            const double x = sounding.axisValue(m_plot->viewProperties().dolMethod);
            low = std::min(low, x);
            high = std::max(high, x);
        }
    }
    m_zoomToolBar->setTotalRange(low, high);
    if (m_application != nullptr)
        m_application->setBusy(false);
}

bool DrelmWidget::confirmUnsavedEdits(bool fromClose)
{
    if (!m_plot->HasUndoActions())
        return true;
    if (m_appSettings.autoSave) {
        saveEdits(!fromClose);
        return true;
    }
    switch (m_editsQuestion(windowTitle())) {
    case QMessageBox::Save:
        saveEdits(!fromClose);
        return true;
    case QMessageBox::Discard:
        m_plot->ClearUndoActions();
        m_reloadNeeded = true;
        updateSaveActions();
        return true;
    default:
        return false;
    }
}

void DrelmWidget::saveEdits(bool activate)
{
    std::vector<Data::PingResult> pings;
    for (const auto &idAndChannel : m_channels.channels) {
        for (const SbeSounding &sounding : idAndChannel.second.soundings) {
            if (sounding.ping)
                pings.push_back(*sounding.ping);
        }
    }
    if (m_application != nullptr) {
        m_application->setBusy(true);
        m_application->applyPingEdits(QStringLiteral("Single Beam Editor"), pings, 1, 1);
        m_application->setBusy(false);
    }
    m_plot->ClearUndoActions();
    updateSaveActions();
    if (activate) {
        activateWindow();
        raise();
        setFocus(Qt::OtherFocusReason);
    }
}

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
    sSbeViewProperties properties = m_plot->viewProperties();
    properties.save(*settings);
    m_appSettings.save(*settings);
    AppUtil::saveWidgetState(this, *settings, windowKey);
}

void DrelmWidget::runSettingsDialog()
{
    const View::ColorMapCollection maps
        = m_application != nullptr ? m_application->getColorMaps() : View::ColorMapCollection();
    DiaSbeSettings dialog(m_plot->viewProperties(), m_appSettings, maps, m_channels.channelNames(),
        m_plot->fileLine(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const SbeAppSettings previous = m_appSettings;
    m_appSettings = dialog.appSettings();
    applyViewProperties(dialog.viewProperties());
    if (previous.rawFolder != m_appSettings.rawFolder
        || previous.rawUserDefinedFolder != m_appSettings.rawUserDefinedFolder)
        openLine(m_lineId, m_resultFilePath, m_navigationFlags, true);
}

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
