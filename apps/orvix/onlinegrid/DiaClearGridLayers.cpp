#include "onlinegrid/DiaClearGridLayers.h"

#include "lineplanning/GeoLocatorHandling.h"
#include "onlinegrid/GridAreaPicker.h"
#include "onlinegrid/GridHandling.h"
#include "util/TimeConversion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <cfloat>

namespace {

const char *const SettingsGroup = "DiaClearGridLayers";
constexpr int32_t ExtendedCellKind = 4;

void setSpacing(QLayout *layout)
{
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
}

QLabel *boldLabel(const QString &text, const char *name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QDateTimeEdit *dateTimeField(const char *name, QWidget *parent)
{
    auto *edit = new QDateTimeEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setCalendarPopup(true);
    // The wall-clock value shown is read as UTC; the local choice is applied when reading.
    edit->setTimeSpec(Qt::UTC);
    edit->setDisplayFormat(
        QLocale::system().dateFormat(QLocale::ShortFormat) + QStringLiteral(" hh:mm:ss"));
    return edit;
}

QToolButton *revertButton(const char *name, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(QStringLiteral("Revert to current date/time"));
    button->setIcon(QIcon(QStringLiteral(":/Resources/view-refresh-7.png")));
    return button;
}

} // namespace

DiaClearGridLayers::DiaClearGridLayers(
    const QString &chartName, const Tvl::Math::OrientedBox2D &chartArea, QWidget *parent)
    : DiaClearGridLayers(
        GridHandling::instance(), GeoLocatorHandling::instance(), chartName, chartArea, parent)
{ }

DiaClearGridLayers::DiaClearGridLayers(GridHandling &grid, GeoLocatorHandling &geoLocators,
    const QString &chartName, const Tvl::Math::OrientedBox2D &chartArea, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DiaClearGridLayers"));
    setWindowTitle(QStringLiteral("Clear Grid Cells"));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/dialog-close.png")));
    resize(507, 685);
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);
    setSpacing(layout);

    auto *layerGroup = new QGroupBox(QStringLiteral("Layer Selection"), this);
    layerGroup->setObjectName(QStringLiteral("gbLayer"));
    auto *layerRows = new QGridLayout(layerGroup);
    layerRows->setObjectName(QStringLiteral("gridLayoutLayers"));
    setSpacing(layerRows);
    layerRows->addWidget(boldLabel(QStringLiteral("Layer:"), "lbLayer", layerGroup), 0, 0);
    layerRows->addWidget(boldLabel(QStringLiteral("Contents:"), "lbContents", layerGroup), 0, 1);
    layout->addWidget(layerGroup);

    m_areas
        = new GridAreaPicker(QStringLiteral("Entire Survey"), chartName, chartArea, false, this);
    m_areas->wholeButton()->setObjectName(QStringLiteral("rbAll"));
    layout->addWidget(m_areas);

    m_timeGroup = new QGroupBox(QStringLiteral("Time Based Clearing"), this);
    m_timeGroup->setObjectName(QStringLiteral("gbTimePeriod"));
    m_timeGroup->setCheckable(true);
    m_timeGroup->setChecked(true);
    auto *timeRows = new QGridLayout(m_timeGroup);
    setSpacing(timeRows);
    auto *modeLabel = new QLabel(QStringLiteral("Mode:"), m_timeGroup);
    modeLabel->setObjectName(QStringLiteral("lbMode"));
    m_mode = new QComboBox(m_timeGroup);
    m_mode->setObjectName(QStringLiteral("cmbTimeMode"));
    m_mode->setToolTip(QStringLiteral("Select here how time period is entered"));
    m_startLabel = new QLabel(QStringLiteral("Start:"), m_timeGroup);
    m_startLabel->setObjectName(QStringLiteral("lbStart"));
    m_start = dateTimeField("dteStart", m_timeGroup);
    m_revertStart = revertButton("btnRevertStart", m_timeGroup);
    m_endLabel = new QLabel(QStringLiteral("End:"), m_timeGroup);
    m_endLabel->setObjectName(QStringLiteral("lbEnd"));
    m_end = dateTimeField("dteEnd", m_timeGroup);
    m_revertEnd = revertButton("btnRevertEnd", m_timeGroup);
    auto *zone = new QHBoxLayout();
    m_utc = new QRadioButton(QStringLiteral("UTC"), m_timeGroup);
    m_utc->setObjectName(QStringLiteral("rbUTC"));
    m_utc->setToolTip(QStringLiteral("Time is entered in UTC Time (GMT)"));
    m_utc->setChecked(true);
    m_local = new QRadioButton(QStringLiteral("Local"), m_timeGroup);
    m_local->setObjectName(QStringLiteral("rbLocal"));
    m_local->setToolTip(QStringLiteral("Time is entered in local time"));
    zone->addWidget(m_utc);
    zone->addWidget(m_local);
    zone->addStretch();
    auto *note = new QLabel(
        QStringLiteral("Note: Only applicable to layers that contain time."), m_timeGroup);
    note->setObjectName(QStringLiteral("lbNote"));
    note->setWordWrap(true);
    timeRows->addWidget(modeLabel, 0, 0);
    timeRows->addWidget(m_mode, 0, 1, 1, 2);
    timeRows->addWidget(m_startLabel, 1, 0);
    timeRows->addWidget(m_start, 1, 1);
    timeRows->addWidget(m_revertStart, 1, 2);
    timeRows->addWidget(m_endLabel, 3, 0);
    timeRows->addWidget(m_end, 3, 1);
    timeRows->addWidget(m_revertEnd, 3, 2);
    timeRows->addLayout(zone, 4, 0, 1, 3);
    timeRows->addWidget(note, 5, 0, 1, 3);
    layout->addWidget(m_timeGroup);
    layout->addStretch();

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(m_buttons);

    revertStart();
    revertEnd();
    connect(m_buttons, &QDialogButtonBox::accepted, this, &DiaClearGridLayers::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &DiaClearGridLayers::reject);
    connect(m_areas, &GridAreaPicker::choiceChanged, this, &DiaClearGridLayers::updateState);
    connect(m_revertStart, &QToolButton::clicked, this, &DiaClearGridLayers::revertStart);
    connect(m_revertEnd, &QToolButton::clicked, this, &DiaClearGridLayers::revertEnd);

    m_areas->fill(geoLocators);
    {
        const QSignalBlocker blocker(m_mode);
        m_mode->addItem(QStringLiteral("Clear Older Cells"), ModeOlder);
        m_mode->addItem(QStringLiteral("Clear Newer Cells"), ModeNewer);
        m_mode->addItem(QStringLiteral("Clear Inside Period"), ModePeriod);
    }
    connect(m_mode, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &DiaClearGridLayers::updateState);
    buildLayerRows(grid, *layerRows);
    readSettings();
    updateState();
}

DiaClearGridLayers::~DiaClearGridLayers() = default;

QString DiaClearGridLayers::noAreaText()
{
    return QStringLiteral("No valid area selection. Please change selection.");
}

void DiaClearGridLayers::buildLayerRows(GridHandling &grid, QGridLayout &rows)
{
    const Tvl::Grid::GridLayerDefinitionList layers = grid.layerDefinitions().layers;
    bool keepsTime = false;
    for (int i = 0; i < layers.size(); ++i) {
        const Tvl::Grid::GridLayerDefinition &layer = layers.at(i);
        auto *box = new QCheckBox(layer.name, rows.parentWidget());
        box->setProperty("Layer", i + 1);
        const bool hasData = layer.partitionCount > 0;
        box->setChecked(hasData);
        box->setEnabled(hasData);
        auto *label = new QLabel(hasData ? QStringLiteral("%1 partitions").arg(layer.partitionCount)
                                         : QStringLiteral("<Empty>"),
            rows.parentWidget());
        label->setFrameShape(QFrame::StyledPanel);
        label->setProperty("ParCount", layer.partitionCount);
        rows.addWidget(box, i + 1, 0);
        rows.addWidget(label, i + 1, 1);
        connect(box, &QCheckBox::clicked, this, &DiaClearGridLayers::updateState);
        m_layerBoxes.append(box);
        m_layerLabels.append(label);
        keepsTime = keepsTime || layer.cellKind == ExtendedCellKind;
    }
    if (!keepsTime) {
        m_timeGroup->hide();
        m_timeGroup->setEnabled(false);
    }
}

void DiaClearGridLayers::updateState()
{
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(!selectedLayers().isEmpty());
    for (int i = 0; i < m_layerBoxes.size(); ++i) {
        m_layerLabels[i]->setEnabled(m_layerBoxes[i]->isChecked());
    }
    const int mode = m_mode->currentData().toInt();
    const bool startShown = mode != ModeOlder;
    const bool endShown = mode != ModeNewer;
    for (QWidget *widget : { static_cast<QWidget *>(m_startLabel), static_cast<QWidget *>(m_start),
             static_cast<QWidget *>(m_revertStart) }) {
        widget->setVisible(startShown);
    }
    for (QWidget *widget : { static_cast<QWidget *>(m_endLabel), static_cast<QWidget *>(m_end),
             static_cast<QWidget *>(m_revertEnd) }) {
        widget->setVisible(endShown);
    }
    m_startLabel->setText(
        mode == ModeNewer ? QStringLiteral("Equal or newer than:") : QStringLiteral("Start:"));
    m_endLabel->setText(
        mode == ModeOlder ? QStringLiteral("Equal or older than:") : QStringLiteral("End:"));
    m_areas->updateState();
}

QDateTime DiaClearGridLayers::nowForEntry() const
{
    QDateTime now = QDateTime::currentDateTimeUtc();
    if (m_local->isChecked()) {
        now = now.addSecs(-Tvl::Util::utcOffsetSeconds());
    }
    return now;
}

void DiaClearGridLayers::revertStart()
{
    QDateTime now = nowForEntry();
    if (!m_end->isHidden()) {
        now = now.addDays(-1);
    }
    m_start->setDateTime(now);
}

void DiaClearGridLayers::revertEnd()
{
    m_end->setDateTime(nowForEntry());
}

QVector<int32_t> DiaClearGridLayers::selectedLayers() const
{
    QVector<int32_t> layers;
    for (const QCheckBox *box : m_layerBoxes) {
        const int index = box->property("Layer").toInt() - 1;
        if (box->isChecked() && index >= 0) {
            layers.append(index);
        }
    }
    return layers;
}

Tvl::Math::PolyLine3D DiaClearGridLayers::area() const
{
    return m_areas->area();
}

bool DiaClearGridLayers::isTimeBased() const
{
    return m_timeGroup->isChecked();
}

std::pair<double, double> DiaClearGridLayers::timeSpan() const
{
    double start = Tvl::Util::secondsFromQDateTime(m_start->dateTime());
    double end = Tvl::Util::secondsFromQDateTime(m_end->dateTime());
    if (!m_utc->isChecked()) {
        start += Tvl::Util::utcOffsetSeconds();
        end += Tvl::Util::utcOffsetSeconds();
    }
    const int mode = m_mode->currentData().toInt();
    if (mode == ModeOlder) {
        start = -DBL_MAX;
    } else if (mode == ModeNewer) {
        end = DBL_MAX;
    }
    return { std::min(start, end), std::max(start, end) };
}

void DiaClearGridLayers::accept()
{
    if ((m_areas->chartButton()->isChecked() || m_areas->geoLocatorButton()->isChecked())
        && area().isEmpty()) {
        QMessageBox::critical(this, QString(), noAreaText());
        return;
    }
    saveSettings();
    QDialog::accept();
}

void DiaClearGridLayers::reject()
{
    saveSettings();
    QDialog::reject();
}

void DiaClearGridLayers::readSettings()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(SettingsGroup));
    restoreGeometry(settings.value(QStringLiteral("Geometry")).toByteArray());
    if (settings.value(QStringLiteral("AreaEntireSurvey"), true).toBool()) {
        m_areas->wholeButton()->setChecked(true);
    } else if (settings.value(QStringLiteral("AreaFromChartView"), false).toBool()) {
        m_areas->chartButton()->setChecked(true);
    } else {
        m_areas->geoLocatorButton()->setChecked(true);
    }
    GridAreaOutlines::selectByData(*m_areas->geoLocatorBox(),
        settings.value(QStringLiteral("SelectedGeoLocatorID"), 0).toInt());
    if (settings.contains(QStringLiteral("TimeBasedMode"))) {
        GridAreaOutlines::selectByData(
            *m_mode, settings.value(QStringLiteral("TimeBasedMode")).toInt());
        m_timeGroup->setChecked(settings.value(QStringLiteral("TimeBasedEnabled"), false).toBool());
        if (settings.value(QStringLiteral("TimeBasedUTC"), false).toBool()) {
            m_utc->setChecked(true);
        } else {
            m_local->setChecked(true);
        }
        m_start->setDateTime(
            settings.value(QStringLiteral("StartTime"), m_start->dateTime()).toDateTime());
        m_end->setDateTime(
            settings.value(QStringLiteral("EndTime"), m_end->dateTime()).toDateTime());
    }
}

void DiaClearGridLayers::saveSettings()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(SettingsGroup));
    settings.setValue(QStringLiteral("Geometry"), saveGeometry());
    settings.setValue(QStringLiteral("AreaFromChartView"), m_areas->chartButton()->isChecked());
    settings.setValue(QStringLiteral("AreaEntireSurvey"), m_areas->wholeButton()->isChecked());
    settings.setValue(QStringLiteral("TimeBasedMode"), m_mode->currentData().toInt());
    settings.setValue(QStringLiteral("TimeBasedEnabled"), m_timeGroup->isChecked());
    settings.setValue(QStringLiteral("TimeBasedUTC"), m_utc->isChecked());
    settings.setValue(QStringLiteral("StartTime"), m_start->dateTime());
    settings.setValue(QStringLiteral("EndTime"), m_end->dateTime());
    settings.setValue(
        QStringLiteral("SelectedGeoLocatorID"), m_areas->geoLocatorBox()->currentData().toInt());
}

QRadioButton *DiaClearGridLayers::allButton() const
{
    return m_areas->wholeButton();
}

QRadioButton *DiaClearGridLayers::chartButton() const
{
    return m_areas->chartButton();
}

QRadioButton *DiaClearGridLayers::geoLocatorButton() const
{
    return m_areas->geoLocatorButton();
}

QComboBox *DiaClearGridLayers::geoLocatorBox() const
{
    return m_areas->geoLocatorBox();
}
