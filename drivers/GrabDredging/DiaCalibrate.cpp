#include "DiaCalibrate.h"

#include "drivers/forms/FormParts.h"

#include "util/TimeConversion.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using FormParts::named;

} // namespace

DiaCalibrate::DiaCalibrate(const QString &locationName, double lastRefHeight, double lastClosedTime,
    double lastOpenTime, bool openAvailable, QWidget *parent)
    : QDialog(parent)
    , m_lastClosedTime(lastClosedTime)
    , m_lastOpenTime(lastOpenTime)
{
    setWindowTitle(tr("Calibrate Wire Lengths"));
    resize(528, 430);
    setSizeGripEnabled(true);

    m_closedGroup = named(new QGroupBox(tr("Grab Closed Calibration"), this), "gbCalClosed");
    auto *closedLayout = new QFormLayout(m_closedGroup);
    m_refHeight = named(new QDoubleSpinBox(m_closedGroup), "spRefHeight");
    m_refHeight->setDecimals(3);
    m_refHeight->setRange(-999999.0, 999999.0);
    closedLayout->addRow(tr("Reference Height:"), m_refHeight);
    m_calibrateClosed
        = named(new QPushButton(tr("Calibrate Now"), m_closedGroup), "btnCalibrateClosed");
    closedLayout->addRow(m_calibrateClosed);
    m_remark = named(new QLabel(m_closedGroup), "lbRemark");
    m_remark->setWordWrap(true);
    closedLayout->addRow(m_remark);

    m_openGroup = named(new QGroupBox(tr("Grab Open Calibration"), this), "gbCalOpen");
    auto *openLayout = new QVBoxLayout(m_openGroup);
    auto *openNote = new QLabel(
        tr("Make sure grab hangs on hoist wire, fully opened grab but do not slack the wires."),
        m_openGroup);
    openNote->setWordWrap(true);
    openLayout->addWidget(openNote);
    m_calibrateOpen = named(new QPushButton(tr("Calibrate Now"), m_openGroup), "btnCalibrateOpen");
    openLayout->addWidget(m_calibrateOpen);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_closedGroup);
    layout->addWidget(m_openGroup);
    layout->addStretch();
    layout->addWidget(buttons);

    if (!locationName.isEmpty()) {
        m_remark->setText(tr("From Location:") + locationName);
        m_refHeight->setEnabled(false);
    } else {
        m_remark->setText(tr("Place fully closed grab on a known Reference Surface."));
        m_refHeight->setValue(lastRefHeight);
    }
    m_openGroup->setEnabled(openAvailable);
    m_openGroup->setVisible(openAvailable);

    connect(m_calibrateClosed, &QPushButton::clicked, this,
        [this] { emit requestCalibrationClosed(m_refHeight->value()); });
    connect(m_calibrateOpen, &QPushButton::clicked, this, &DiaCalibrate::calibrateOpen);
}

DiaCalibrate::~DiaCalibrate() = default;

double DiaCalibrate::referenceHeight() const
{
    return m_refHeight->value();
}

void DiaCalibrate::setReferenceHeight(double height)
{
    m_refHeight->setValue(height);
}

void DiaCalibrate::calibrateOpen()
{
    if (m_lastOpenTime != 0.0) {
        const QString last = Tvl::Util::qDateTimeFromSeconds(m_lastOpenTime)
                                 .toLocalTime()
                                 .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        if (!askYesNo(tr("Calibration"),
                tr("Are you sure you want to calibrate grab open?\nLast calibration was ") + last
                    + QLatin1Char('.'))) {
            return;
        }
    }
    m_lastOpenTime = Tvl::Util::currentTimeSeconds();
    emit requestCalibrationOpen();
}

bool DiaCalibrate::askYesNo(const QString &title, const QString &question)
{
    return QMessageBox::question(this, title, question, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}
