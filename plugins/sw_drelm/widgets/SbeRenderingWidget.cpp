#include "SbeFormGrid.h"
#include "SbeRenderingWidget.h"

#include "view/colorwidgets/ColorMapComboBox.h"
#include "widgets/combos/QColorComboBox.h"
#include "widgets/slider/QSpanSlider.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

namespace Tvl::Drelm {

SbeRenderingWidget::SbeRenderingWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SbeRenderingWidget"));
    setWindowTitle(QStringLiteral("widgetSbeRendering"));
    resize(465, 538);
    QGridLayout *grid = sbeFormGrid(this);

    m_trace = new QGroupBox(QStringLiteral("Trace"), this);
    m_trace->setCheckable(true);
    QGridLayout *traceGrid = sbeFormGrid(m_trace);
    m_colorRange = new Widgets::QSpanSlider(Qt::Horizontal, m_trace);
    m_colorRange->setRange(0, 10000);
    m_colorRange->setValue(5000);
    m_gainType = new QLabel(QStringLiteral("Gain Type:"), m_trace);
    m_linear = new QRadioButton(QStringLiteral("Linear"), m_trace);
    m_linear->setChecked(true);
    m_exponential = new QRadioButton(QStringLiteral("Exponential"), m_trace);
    m_colorMap = new View::ColorMapComboBox(m_trace);
    m_transparencyOn = new QCheckBox(QStringLiteral("Transparency:"), m_trace);
    m_transparency = new QSlider(Qt::Horizontal, m_trace);
    m_transparency->setRange(0, 90);
    m_transparency->setValue(45);
    traceGrid->addWidget(new QLabel(QStringLiteral("Color Range:"), m_trace), 0, 0);
    traceGrid->addWidget(m_colorRange, 0, 1, 1, 2);
    traceGrid->addWidget(m_gainType, 1, 0);
    traceGrid->addWidget(m_linear, 1, 1);
    traceGrid->addWidget(m_exponential, 1, 2);
    traceGrid->addWidget(new QLabel(QStringLiteral("Color Map:"), m_trace), 2, 0);
    traceGrid->addWidget(m_colorMap, 2, 1, 1, 2);
    traceGrid->addWidget(m_transparencyOn, 3, 0);
    traceGrid->addWidget(m_transparency, 3, 1, 1, 2);
    // The gain type is carried but not offered.
    m_gainType->hide();
    m_linear->hide();
    m_exponential->hide();

    m_bathymetry = new QGroupBox(QStringLiteral("Bathymetry"), this);
    m_bathymetry->setCheckable(true);
    QGridLayout *bathyGrid = sbeFormGrid(m_bathymetry);
    m_lineColor = new Widgets::QColorComboBox(m_bathymetry);
    m_lineColor->setStandardColors(false);
    m_pointSize = new QSpinBox(m_bathymetry);
    m_pointSize->setMinimum(1);
    m_pointSize->setValue(3);
    bathyGrid->addWidget(new QLabel(QStringLiteral("Line Color:"), m_bathymetry), 0, 0);
    bathyGrid->addWidget(m_lineColor, 0, 1);
    bathyGrid->addWidget(new QLabel(QStringLiteral("Point Size:"), m_bathymetry), 1, 0);
    bathyGrid->addWidget(m_pointSize, 1, 1);

    auto *filtering = new QGroupBox(QStringLiteral("Filtering"), this);
    QGridLayout *filterGrid = sbeFormGrid(filtering);
    m_despikeOn = new QCheckBox(QStringLiteral("Despike - Rejection Gate:"), filtering);
    m_despikeOn->setChecked(true);
    m_despikeGate = new QDoubleSpinBox(filtering);
    m_despikeGate->setRange(0.01, 9999.0);
    m_smoothingOn = new QCheckBox(QStringLiteral("Smoothing Filter Window:"), filtering);
    m_smoothingOn->setChecked(true);
    m_smoothingWindow = new QSpinBox(filtering);
    m_smoothingWindow->setRange(2, 99999);
    m_smoothingWindow->setValue(20);
    m_clipOn = new QCheckBox(QStringLiteral("Clip Heights Larger than:"), filtering);
    m_clipOn->setChecked(true);
    m_clipHeight = new QDoubleSpinBox(filtering);
    m_clipHeight->setRange(-9999.0, 9999.0);
    m_clipHeight->setValue(0.0);
    filterGrid->addWidget(m_despikeOn, 0, 0);
    filterGrid->addWidget(m_despikeGate, 0, 1);
    filterGrid->addWidget(m_smoothingOn, 1, 0);
    filterGrid->addWidget(m_smoothingWindow, 1, 1);
    filterGrid->addWidget(m_clipOn, 2, 0);
    filterGrid->addWidget(m_clipHeight, 2, 1);

    grid->addWidget(m_trace, 0, 0);
    grid->addWidget(m_bathymetry, 1, 0);
    grid->addWidget(filtering, 2, 0);
    grid->setRowStretch(3, 1);

    m_colorMap->fillFromCollection(m_colorMaps);

    for (QAbstractButton *button : { static_cast<QAbstractButton *>(m_transparencyOn),
             static_cast<QAbstractButton *>(m_linear), static_cast<QAbstractButton *>(m_exponential) })
        connect(button, &QAbstractButton::clicked, this, &SbeRenderingWidget::onHandleChanges);
    connect(m_trace, &QGroupBox::clicked, this, &SbeRenderingWidget::onHandleChanges);
    connect(m_bathymetry, &QGroupBox::clicked, this, &SbeRenderingWidget::onHandleChanges);
    connect(m_pointSize, qOverload<int>(&QSpinBox::valueChanged), this, &SbeRenderingWidget::onHandleChanges);
    connect(m_transparency, &QSlider::valueChanged, this, &SbeRenderingWidget::onHandleChanges);
    connect(m_colorRange, &Widgets::QSpanSlider::spanChanged, this, &SbeRenderingWidget::onHandleChanges);
    connect(m_lineColor, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &SbeRenderingWidget::onHandleChanges);
    connect(m_colorMap, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &SbeRenderingWidget::onHandleChanges);
    connect(m_despikeOn, &QCheckBox::clicked, this, &SbeRenderingWidget::enableControls);
    connect(m_smoothingOn, &QCheckBox::clicked, this, &SbeRenderingWidget::enableControls);
    enableControls();
}

void SbeRenderingWidget::setColorMaps(const View::ColorMapCollection &colorMaps)
{
    m_colorMaps = colorMaps;
    const QSignalBlocker blocker(m_colorMap);
    m_colorMap->fillFromCollection(m_colorMaps);
}

void SbeRenderingWidget::setChannelProperties(const Sbe::sChannelVP &channel)
{
    {
        const QSignalBlocker colour(m_lineColor);
        const QSignalBlocker map(m_colorMap);
        const QSignalBlocker span(m_colorRange);
        const QSignalBlocker transparency(m_transparency);
        const QSignalBlocker pointSize(m_pointSize);
        m_bathymetry->setChecked(channel.showBathy);
        m_trace->setChecked(channel.showTrace);
        m_lineColor->setCurrentColor(channel.bathyColor);
        m_pointSize->setValue(channel.penWidth);
        m_colorMap->setCurrentName(channel.mappingGradient.name());
        if (m_colorMap->currentIndex() < 0 && m_colorMap->count() > 0)
            m_colorMap->setCurrentIndex(0);
        const int lower = int(channel.mappingStart * 100.0);
        const int upper = int(channel.mappingEnd * 100.0);
        m_colorRange->setLowerValue(lower);
        m_colorRange->setLowerPosition(lower);
        m_colorRange->setUpperValue(upper);
        m_colorRange->setUpperPosition(upper);
        m_transparencyOn->setChecked(channel.transparency != 0);
        m_transparency->setValue(channel.transparency);
        m_exponential->setChecked(channel.mappingMode == 1);
        m_linear->setChecked(channel.mappingMode == 0);
        m_channel = channel;
    }
    enableControls();
}

Sbe::sChannelVP SbeRenderingWidget::channelProperties() const
{
    Sbe::sChannelVP channel = m_channel;
    channel.showBathy = m_bathymetry->isChecked();
    channel.showTrace = m_trace->isChecked();
    channel.bathyColor = m_lineColor->currentColor();
    channel.penWidth = m_pointSize->value();
    channel.mappingStart = m_colorRange->lowerValue() / 100.0;
    channel.mappingEnd = m_colorRange->upperValue() / 100.0;
    if (const View::ColorMap *map = m_colorMaps.findColorMap(m_colorMap->currentName()))
        channel.mappingGradient = *map;
    channel.transparency = m_transparencyOn->isChecked() ? m_transparency->value() : 0;
    channel.mappingMode = m_exponential->isChecked() ? 1 : 0;
    return channel;
}

void SbeRenderingWidget::setFilterSettings(const SbeChannelFilterSettings &filters)
{
    m_clipOn->setChecked(filters.clipShallow);
    m_clipHeight->setValue(filters.clipShallowMaxHeight);
    m_despikeOn->setChecked(filters.despikingEnabled);
    m_despikeGate->setValue(filters.despikeGate);
    m_smoothingOn->setChecked(filters.smoothingEnabled);
    m_smoothingWindow->setValue(filters.smoothingWindow);
    enableControls();
}

SbeChannelFilterSettings SbeRenderingWidget::filterSettings() const
{
    SbeChannelFilterSettings filters;
    filters.clipShallow = m_clipOn->isChecked();
    filters.despikingEnabled = m_despikeOn->isChecked();
    filters.smoothingEnabled = m_smoothingOn->isChecked();
    filters.despikeGate = m_despikeGate->value();
    filters.smoothingWindow = m_smoothingWindow->value();
    filters.clipShallowMaxHeight = m_clipHeight->value();
    return filters;
}

void SbeRenderingWidget::onHandleChanges()
{
    const Sbe::sChannelVP channel = channelProperties();
    if (channel != m_channel) {
        m_channel = channel;
        emit settingsChanged(channel);
    }
    enableControls();
}

void SbeRenderingWidget::enableControls()
{
    m_transparency->setEnabled(m_transparencyOn->isChecked());
    m_smoothingWindow->setEnabled(m_smoothingOn->isChecked());
    m_despikeGate->setEnabled(m_despikeOn->isChecked());
}

} // namespace Tvl::Drelm
