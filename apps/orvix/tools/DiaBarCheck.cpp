/*
 * Plots the bar height an echosounder measures against the expected height, which is waterline
 * height minus bar depth. In receiveMessage, a configuration re-checks the chosen system and
 * source, a source item updates the waterline height, and a ping of the chosen system adds a point
 * to each of three graphs. m_settings is the shared state that the widgets show and write back to.
 * refreshLabels and rebuildChart can call each other, which ends because the depth is corrected
 * before the second round.
 */
#include "tools/DiaBarCheck.h"

#include "acquisition/items/Message_SurveyConfig.h"
#include "data/ItemValueIterator.h"
#include "data/results/PingResult.h"
#include "displays/graph/ChartTableWidget.h"
#include "displays/numerical/NumericalCells.h"
#include "shared/SurveyConfigFromMessage.h"
#include "surveyconfig/ItemCreator.h"
#include "tools/DiaBarCheckSetup.h"

#include <QCloseEvent>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>

namespace Tools {

namespace {

const QString settingsGroup = QStringLiteral("DiaBarCheck");
// Graph keys share one set of names with system ids written as text: system 5 plots under "5". The
// minus signs keep the two derived graphs apart from ids of zero and up.
const QString barHeightKey = QStringLiteral("-1");
const QString errorKey = QStringLiteral("-2");

bool producesSoundings(const Tvl::SurveyConfig::SurveyConfiguration &configuration, int id)
{
    for (const Tvl::SurveyConfig::Vehicle &vehicle : configuration.vehicles) {
        for (const auto &system : vehicle.getSystems()) {
            if (system->getId() == id)
                return system->producesSoundings();
        }
    }
    // An id missing from the configuration counts as having no soundings, which makes
    // applyConfiguration look for another system.
    return false;
}

// The pointer is borrowed from the configuration, so it must not be kept once that is replaced.
const Tvl::SurveyConfig::SystemBase *findSystem(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration, int id)
{
    for (const Tvl::SurveyConfig::Vehicle &vehicle : configuration.vehicles) {
        for (const auto &system : vehicle.getSystems()) {
            if (system->getId() == id)
                return system.get();
        }
    }
    return nullptr;
}

} // namespace

DiaBarCheck::DiaBarCheck(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration, QWidget *parent)
    : QDialog(parent)
{
    // The order counts: the widgets must exist first, the saved settings must be loaded before
    // applyConfiguration checks them against the configuration, and rebuildChart needs the outcome
    // of both.
    buildForm();
    QFont font = m_lbBarDepthInfo->font();
    font.setPointSize(int(font.pointSize() * 1.5));
    // The casts give the braced list a single element type, as the members point to two different
    // widget classes.
    for (QWidget *w :
        { static_cast<QWidget *>(m_spBarDepth), static_cast<QWidget *>(m_lbBarDepthInfo),
            static_cast<QWidget *>(m_lbWLHeight), static_cast<QWidget *>(m_lbWLHeightInfo) })
        w->setFont(font);
    messagePipe().attachModule(this, { 100, 503, 101 });
    QSettings settings;
    settings.beginGroup(settingsGroup);
    settings.beginGroup(QStringLiteral("BarCheckSetup"));
    m_settings.load(settings);
    settings.endGroup();
    const QByteArray geometry = settings.value(QStringLiteral("geometry")).toByteArray();
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    applyConfiguration(configuration);
    rebuildChart();
}

DiaBarCheck::~DiaBarCheck() = default;

void DiaBarCheck::buildForm()
{
    setObjectName(QStringLiteral("DiaBarCheck"));
    setWindowTitle(tr("Echosounder Bar Check"));
    resize(775, 450);
    setSizeGripEnabled(true);
    auto *outer = new QGridLayout(this);
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    auto *row = new QGridLayout(frame);
    row->setSpacing(6);
    row->setContentsMargins(11, 11, 11, 11);
    m_lbBarDepthInfo = new QLabel(tr("Bar Depth:"), frame);
    m_lbBarDepthInfo->setObjectName(QStringLiteral("lbBarDepthInfo"));
    row->addWidget(m_lbBarDepthInfo, 0, 0);
    m_spBarDepth = new QDoubleSpinBox(frame);
    m_spBarDepth->setObjectName(QStringLiteral("spBarDepth"));
    m_spBarDepth->setDecimals(2);
    m_spBarDepth->setRange(0.0, 999.0);
    m_spBarDepth->setValue(1.0);
    row->addWidget(m_spBarDepth, 0, 1);
    row->addItem(new QSpacerItem(299, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    m_lbWLHeightInfo = new QLabel(tr("Waterline Height:"), frame);
    m_lbWLHeightInfo->setObjectName(QStringLiteral("lbWLHeightInfo"));
    row->addWidget(m_lbWLHeightInfo, 0, 3);
    m_lbWLHeight = new QLabel(QStringLiteral("0.00"), frame);
    m_lbWLHeight->setObjectName(QStringLiteral("lbWLHeight"));
    m_lbWLHeight->setFrameShape(QFrame::Panel);
    m_lbWLHeight->setFrameShadow(QFrame::Sunken);
    row->addWidget(m_lbWLHeight, 0, 4);
    outer->addWidget(frame, 0, 0);

    m_chart = new Display::ChartTableWidget(this);
    m_chart->setObjectName(QStringLiteral("chartTable"));
    m_chart->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    outer->addWidget(m_chart, 1, 0);

    auto *buttons = new QHBoxLayout;
    auto button = [this, buttons](const char *name, const QString &text, const QString &tip) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tip);
        // Push buttons in a QDialog are auto-default, so without this Enter in the depth field
        // could press one of them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    QPushButton *setup = button("btnSetup", tr("Setup..."), tr("Press to show setup dialog."));
    QPushButton *clear = button("btnClear", tr("Clear Data"), tr("Clear Graph and statistics"));
    QPushButton *zoom = button("btnZoomAll", tr("Zoom All"), tr("Zoom the graph to extends"));
    m_btnTrack = button("btnTrack", tr("Track Data"), QString());
    m_btnTrack->setCheckable(true);
    m_btnTrack->setChecked(true);
    QPushButton *copy = button("btnCopyToClipboard", tr("Copy Data"), QString());
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    outer->addLayout(buttons, 2, 0);

    // Connected after the initial setValue(1.0), so that value does not reach m_settings. The
    // handler stores the depth even during refreshLabels; m_refreshing holds back only the
    // rebuild.
    connect(
        m_spBarDepth, qOverload<double>(&QDoubleSpinBox::valueChanged), this, [this](double value) {
            m_settings.BarDepth = value;
            if (!m_refreshing)
                rebuildChart();
        });
    connect(setup, &QPushButton::clicked, this, [this] {
        // Editing a copy leaves m_settings untouched on Cancel.
        sBarCheckSettings s = m_settings;
        if (editSettings(s))
            applySetup(s);
    });
    connect(clear, &QPushButton::clicked, this, &DiaBarCheck::rebuildChart);
    connect(zoom, &QPushButton::clicked, m_chart, &Display::ChartTableWidget::zoomAll);
    // Uses clicked, which setChecked in rebuildChart does not emit. The new state reaches the
    // chart with the next ping or rebuild.
    connect(m_btnTrack, &QPushButton::clicked, this,
        [this](bool checked) { m_settings.TrackData = checked; });
    connect(copy, &QPushButton::clicked, this, &DiaBarCheck::copyData);
}

void DiaBarCheck::refreshLabels()
{
    // A copy is needed because setValue can emit valueChanged, whose handler overwrites
    // m_settings.BarDepth with the value the field accepted.
    const double wanted = m_settings.BarDepth;
    m_refreshing = true;
    m_spBarDepth->setValue(wanted);
    m_refreshing = false;
    m_lbWLHeight->setText(QString::number(m_settings.TideValue, 'f', 2));
    // A depth the field cannot hold comes back clamped or rounded.
    if (m_spBarDepth->value() != wanted) {
        m_settings.BarDepth = m_spBarDepth->value();
        rebuildChart();
    }
}

void DiaBarCheck::applyConfiguration(const Tvl::SurveyConfig::SurveyConfiguration &configuration)
{
    m_configuration = configuration;
    if (!producesSoundings(m_configuration, m_settings.ESSystemID)) {
        // Kind 4 is preferred to kind 5 wherever they stand in the configuration. 0 means neither
        // was found, and the old id then stays.
        int chosen = 0;
        for (const int kind : { 4, 5 }) {
            const auto systems = m_configuration.getSystems(kind);
            if (!systems.isEmpty()) {
                chosen = systems.first()->getId();
                break;
            }
        }
        if (chosen != 0)
            m_settings.ESSystemID = chosen;
    }
    if (m_settings.RefSource == sBarCheckSettings::Manual)
        return;
    Tvl::SurveyConfig::ItemCreator creator(m_configuration);
    const bool tide = m_settings.RefSource == sBarCheckSettings::Tide;
    const std::vector<Tvl::Data::ItemId> items
        = tide ? creator.createRawDataItems() : creator.createResultItems(true, true, true, true);
    if (!m_settings.RefSourceID.empty()
        && Display::NumericalCells::findByTypedKey(
            items, QByteArray::fromStdString(m_settings.RefSourceID)))
        return;
    const qint32 type = tide ? 7 : 702;
    const auto first = std::find_if(items.begin(), items.end(),
        [type](const Tvl::Data::ItemId &item) { return item.itemType == type; });
    // Reached only when the saved source is no longer on offer. Without a tide item the source
    // becomes Manual, and TideValue keeps its last number.
    if (first != items.end())
        m_settings.RefSourceID = first->typedKey().toStdString();
    else if (tide)
        m_settings.RefSource = sBarCheckSettings::Manual;
}

void DiaBarCheck::receiveMessage(const Tvl::OrvixShared::OrvixMessage &message)
{
    switch (message.dataKind()) {
    case 200:
        if (const auto *item = message.asSurveyConfig()) {
            if (const auto configuration = surveyConfigFromMessage(*item))
                applyConfiguration(*configuration);
        }
        break;
    case 100:
        if (const Tvl::Data::PingResult *ping = message.asPingResult())
            addPing(*ping);
        break;
    case 503:
    case 101:
        // With a manual source, incoming items must not overwrite the height the user typed.
        if (m_settings.RefSource != sBarCheckSettings::Manual && message.data())
            takeSourceValue(*message.data());
        break;
    default:
        break;
    }
}

void DiaBarCheck::takeSourceValue(const Tvl::Data::IData &item)
{
    const QByteArray key = QByteArray::fromStdString(m_settings.RefSourceID);
    const QByteArray key2 = QByteArray::fromStdString(m_settings.RefSourceID2);
    bool found = false;
    double value = 0.0;
    double second = 0.0;
    Tvl::Data::ItemValueIterator values(&item);
    // Runs to the end because the second key may come before or after the first; among duplicates
    // the last value wins. A value of 3.20 with a second of 1.10 gives 2.10, and without a second
    // it stays 3.20.
    while (const Tvl::Data::ItemValue *v = values.next()) {
        if (v->key == key) {
            value = v->value.toDouble();
            found = true;
        }
        if (!key2.isEmpty() && v->key == key2)
            second = v->value.toDouble();
    }
    // Items that lack the source key leave the waterline height as it was.
    if (!found)
        return;
    m_settings.TideValue = value - second;
    refreshLabels();
}

void DiaBarCheck::addPing(const Tvl::Data::PingResult &ping)
{
    if (ping.systemId != m_settings.ESSystemID)
        return;
    const double measured = ping.meanBeamHeight();
    // With the waterline at 2.50 and a depth of 5.00 the bar is expected at -2.50. A measured
    // -2.45 then gives an error of -0.05. All three points use the ping's time, so they line up.
    const double expected = m_settings.TideValue - m_settings.BarDepth;
    const double t = ping.time;
    m_chart->addValue(QString::number(ping.systemId), t, measured);
    m_chart->addValue(barHeightKey, t, expected);
    m_chart->addValue(errorKey, t, expected - measured);
    m_chart->followLatest(m_settings.TrackData);
    m_chart->refresh();
    refreshLabels();
}

void DiaBarCheck::rebuildChart()
{
    // Comes first because it may correct BarDepth and run a complete nested rebuild, whose graphs
    // the next line clears again.
    refreshLabels();
    m_chart->clearGraphs();
    Display::sGraphSettings s;
    s.timeSpan = m_settings.TimeSpan;
    s.showLegend = m_settings.ShowLegend;
    s.showStatistics = true;
    s.invertVerticalAxis = false;
    s.horRotatedTopLabels = false;
    s.tracking = m_settings.TrackData;
    s.statisticsColumns = Display::sGraphSettings::defaultColumns;
    m_chart->applySettings(s);
    m_btnTrack->setChecked(m_settings.TrackData);
    const Tvl::SurveyConfig::SystemBase *system
        = findSystem(m_configuration, m_settings.ESSystemID);
    // With no matching system the chart stays without graphs, but its settings are already
    // applied.
    if (!system)
        return;
    // These keys must equal the ones addPing uses, or points and graphs would not meet.
    m_chart->addGraph(
        system->getName(), QString::number(m_settings.ESSystemID), Display::graphColor(0));
    m_chart->addGraph(tr("Bar Height"), barHeightKey, Display::graphColor(1));
    m_chart->addGraph(tr("Height Error"), errorKey, Display::graphColor(2));
    m_chart->refresh();
}

QString DiaBarCheck::copyCaption() const
{
    // The tabs split the caption into four spreadsheet cells, such as Bar Depth:, 5.00, Waterline
    // Height: and 2.50.
    return tr("Bar Depth:\t") + QString::number(m_settings.BarDepth, 'f', 2) + QLatin1Char('\t')
        + tr("Waterline Height:\t") + QString::number(m_settings.TideValue, 'f', 2);
}

void DiaBarCheck::copyData()
{
    m_chart->copyStatisticsToClipboard(copyCaption());
}

void DiaBarCheck::applySetup(const sBarCheckSettings &settings)
{
    // This replaces TideValue as well; with a live source the next matching item overwrites it.
    m_settings = settings;
    rebuildChart();
}

bool DiaBarCheck::editSettings(sBarCheckSettings &settings)
{
    DiaBarCheckSetup dialog(settings, m_configuration, this);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    settings = dialog.settings();
    return true;
}

void DiaBarCheck::saveSettings()
{
    QSettings settings;
    settings.beginGroup(settingsGroup);
    settings.beginGroup(QStringLiteral("BarCheckSetup"));
    m_settings.save(settings);
    // The inner group is closed first, so the geometry lands in the outer one, where the
    // constructor reads it.
    settings.endGroup();
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
}

void DiaBarCheck::closeEvent(QCloseEvent *event)
{
    // Saved before the base class handles the event, which can hide the window.
    saveSettings();
    QDialog::closeEvent(event);
}

} // namespace Tools
