/*
 * Builds a steering panel and keeps its controls in step with one settings record. takeValues()
 * copies the boxes into m_settings, showValues() writes the record back to the controls, and
 * sendValues() emits the whole record as a message. The step and zero buttons change the record
 * first and show it afterwards. Reports from the worker go straight to the heading label and, with
 * the autopilot on, to the turn-rate controls, without passing through the record.
 */
#include "drivers/Simulation/SimulationOnlineWidget.h"

#include "math/ScalarMath.h"
#include "surveyconfig/DeviceDriverSettings.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace {

QPushButton *bigButton(const QString &text, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    QFont font = button->font();
    font.setPointSize(20);
    button->setFont(font);
    return button;
}

// The range is symmetric about zero. The tick interval is more than decoration: stepTurnRate() and
// stepSpeed() read it back as the size of one button press.
QSlider *slider(int range, int step, QWidget *parent)
{
    auto *s = new QSlider(Qt::Horizontal, parent);
    s->setRange(-range, range);
    s->setSingleStep(step);
    s->setPageStep(step);
    s->setTickPosition(QSlider::TicksBothSides);
    s->setTickInterval(step);
    return s;
}

} // namespace

SimulationOnlineWidget::SimulationOnlineWidget(QWidget *parent)
    : OnlineWidget(parent)
    , m_autoPilot(new QCheckBox(tr("Activate Auto Pilot"), this))
    , m_heading(new QLabel(QStringLiteral("----"), this))
    , m_turnRateGroup(new QGroupBox(this))
    , m_turnRateSlider(slider(35, 5, m_turnRateGroup))
    , m_turnRate(new QDoubleSpinBox(m_turnRateGroup))
    , m_speedSlider(nullptr)
    , m_speed(nullptr)
{
    setWindowTitle(tr("Steering Simulation"));
    resize(492, 377);
    m_autoPilot->setObjectName(QStringLiteral("cbAutoPilot"));
    m_heading->setObjectName(QStringLiteral("lbHeading"));
    m_turnRateGroup->setObjectName(QStringLiteral("gbTurnRate"));
    m_turnRateSlider->setObjectName(QStringLiteral("slTurnRate"));
    m_turnRate->setObjectName(QStringLiteral("spTurnRate"));
    // Far wider than the slider's 35 either way: a typed rate of 50 is kept and sent, while the
    // slider rests at its end.
    m_turnRate->setRange(-360.0, 360.0);
    // The box holds whole degrees, so a rate of 12.4 from the configuration shows as 12, and the
    // next takeValues() puts 12 into the record.
    m_turnRate->setDecimals(0);
    m_turnRate->setSingleStep(5.0);

    auto *turnLayout = new QGridLayout(m_turnRateGroup);
    auto *turnDown = bigButton(QStringLiteral("<"), "btnTurnRateDec", m_turnRateGroup);
    auto *turnUp = bigButton(QStringLiteral(">"), "btnTurnRateInc", m_turnRateGroup);
    auto *zero = new QPushButton(tr("Zero"), m_turnRateGroup);
    zero->setObjectName(QStringLiteral("btnZeroTurnRate"));
    zero->setToolTip(tr("Reset to Zero"));
    turnLayout->addWidget(turnDown, 0, 0, 2, 1);
    turnLayout->addWidget(m_turnRateSlider, 0, 1, 1, 2);
    turnLayout->addWidget(zero, 1, 1);
    turnLayout->addWidget(m_turnRate, 1, 2);
    turnLayout->addWidget(turnUp, 0, 3, 2, 1);
    turnLayout->addWidget(new QLabel(tr("Turn Rate (deg/s)"), m_turnRateGroup), 2, 1, 1, 2);

    auto *speedGroup = new QGroupBox(this);
    speedGroup->setObjectName(QStringLiteral("gbSpeed"));
    m_speedSlider = slider(30, 2, speedGroup);
    m_speedSlider->setObjectName(QStringLiteral("slSpeed"));
    m_speed = new QDoubleSpinBox(speedGroup);
    m_speed->setObjectName(QStringLiteral("spSpeed"));
    m_speed->setRange(-1000.0, 1000.0);
    m_speed->setDecimals(1);
    auto *speedLayout = new QGridLayout(speedGroup);
    auto *speedDown = bigButton(QStringLiteral("-"), "btnSpeedDec", speedGroup);
    auto *speedUp = bigButton(QStringLiteral("+"), "btnSpeedInc", speedGroup);
    speedLayout->addWidget(speedDown, 0, 0, 2, 1);
    speedLayout->addWidget(m_speedSlider, 0, 1);
    speedLayout->addWidget(m_speed, 1, 1);
    speedLayout->addWidget(speedUp, 0, 2, 2, 1);
    speedLayout->addWidget(new QLabel(tr("Speed (m/s)"), speedGroup), 2, 1);

    auto *headingRow = new QHBoxLayout;
    headingRow->addWidget(m_autoPilot);
    headingRow->addStretch();
    headingRow->addWidget(new QLabel(tr("Actual Heading:"), this));
    headingRow->addWidget(m_heading);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(headingRow);
    layout->addWidget(m_turnRateGroup);
    layout->addWidget(speedGroup);
    layout->addStretch();

    // sliderMoved comes from dragging, not from setValue(), so showValues() cannot set this off.
    // The box is blocked because its own valueChanged handler would send the same change a second
    // time.
    connect(m_turnRateSlider, &QSlider::sliderMoved, this, [this](int value) {
        const QSignalBlocker blocker(m_turnRate);
        m_turnRate->setValue(value);
        takeValues();
        sendValues();
    });
    connect(m_speedSlider, &QSlider::sliderMoved, this, [this](int value) {
        const QSignalBlocker blocker(m_speed);
        m_speed->setValue(value);
        takeValues();
        sendValues();
    });
    // Here showValues() is needed to bring the slider along with the edited box.
    for (QDoubleSpinBox *box : { m_turnRate, m_speed })
        connect(box, qOverload<double>(&QDoubleSpinBox::valueChanged), this, [this] {
            takeValues();
            showValues();
            sendValues();
        });
    connect(turnUp, &QPushButton::clicked, this, [this] { stepTurnRate(1); });
    connect(turnDown, &QPushButton::clicked, this, [this] { stepTurnRate(-1); });
    connect(speedUp, &QPushButton::clicked, this, [this] { stepSpeed(1); });
    connect(speedDown, &QPushButton::clicked, this, [this] { stepSpeed(-1); });
    connect(zero, &QPushButton::clicked, this, [this] {
        m_settings.turnRate = 0.0;
        showValues();
        sendValues();
    });
    // clicked is not emitted by setChecked(), so loading a configuration sends nothing. The
    // message carries the turn rate of the record, which can differ from a reported one shown in
    // the box.
    connect(m_autoPilot, &QCheckBox::clicked, this, [this](bool checked) {
        m_settings.useAutoSteering = checked;
        m_turnRateGroup->setDisabled(checked);
        sendValues();
    });
}

SimulationOnlineWidget::~SimulationOnlineWidget() = default;

// Searches nested children too, so buttons inside the group boxes are found; an unknown name gives
// null.
QPushButton *SimulationOnlineWidget::button(const QString &objectName) const
{
    return findChild<QPushButton *>(objectName);
}

void SimulationOnlineWidget::applyConfiguration(int deviceId,
    const Tvl::SurveyConfig::Devices::sDriverSettings &settings, const QVariantMap &,
    const Tvl::SurveyConfig::SurveyConfiguration &)
{
    m_deviceId = deviceId;
    m_settings.fromMap(settings.detailedSettings);
    // Shown and sent in m/s.
    m_settings.sog *= SimulationSettings::metresPerSecondPerKnot;
    showValues();
}

void SimulationOnlineWidget::receiveWorkerMessage(const Tvl::OrvixShared::DriverMessage &message)
{
    SimulationSettings reported;
    // The payload needs the key "X"; without it fromMap() gives the defaults and the label would
    // read 45.0.
    reported.fromMap(message.payload());
    m_heading->setText(QString::number(reported.hdg, 'f', 1) + QChar(0x00B0));
    // With the autopilot off, the turn rate belongs to the user and reports must not overwrite it.
    if (!m_autoPilot->isChecked())
        return;
    // Unblocked, the box would take the reported rate as an edit and send it back to the worker.
    const QSignalBlocker sliderBlocker(m_turnRateSlider);
    const QSignalBlocker boxBlocker(m_turnRate);
    m_turnRateSlider->setValue(int(reported.turnRate));
    m_turnRate->setValue(reported.turnRate);
}

void SimulationOnlineWidget::showValues()
{
    {
        // Without the blockers the first setValue() would run takeValues() while the other box
        // still shows its old value, and so overwrite the record being shown.
        const QSignalBlocker b1(m_turnRate);
        const QSignalBlocker b2(m_speed);
        const QSignalBlocker b3(m_turnRateSlider);
        const QSignalBlocker b4(m_speedSlider);
        const QSignalBlocker b5(m_autoPilot);
        m_turnRate->setValue(m_settings.turnRate);
        // A slider held by the mouse is left where it is. Otherwise it gets the value cut to a
        // whole number: 7.8 puts it at 7.
        if (!m_turnRateSlider->isSliderDown())
            m_turnRateSlider->setValue(int(m_settings.turnRate));
        m_speed->setValue(m_settings.sog);
        if (!m_speedSlider->isSliderDown())
            m_speedSlider->setValue(int(m_settings.sog));
        m_autoPilot->setChecked(m_settings.useAutoSteering);
    }
    m_turnRateGroup->setDisabled(m_autoPilot->isChecked());
}

void SimulationOnlineWidget::takeValues()
{
    m_settings.turnRate = m_turnRate->value();
    m_settings.sog = m_speed->value();
    m_settings.useAutoSteering = m_autoPilot->isChecked();
}

void SimulationOnlineWidget::sendValues()
{
    Tvl::OrvixShared::DriverMessage message(m_deviceId);
    message.payload() = m_settings.toMap();
    emit sendWorkerMessage(message);
}

// One press is one slider tick, 5 deg/s, so 10 becomes 15. The slider's range does not limit it:
// from 35 the record goes on to 40 and the slider stays at its end.
void SimulationOnlineWidget::stepTurnRate(int direction)
{
    const double tick = m_turnRateSlider->tickInterval();
    m_settings.turnRate = Tvl::Math::roundScaled(m_settings.turnRate + direction * tick, tick);
    showValues();
    sendValues();
}

// Works as stepTurnRate() does, with a tick of 2 m/s: 4 becomes 6 or 2.
void SimulationOnlineWidget::stepSpeed(int direction)
{
    const double tick = m_speedSlider->tickInterval();
    m_settings.sog = Tvl::Math::roundScaled(m_settings.sog + direction * tick, tick);
    showValues();
    sendValues();
}
