#include "displays/lineindicator/DiaSetupLineIndicatorWidget.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

namespace Display {

DiaSetupLineIndicatorWidget::DiaSetupLineIndicatorWidget(
    double timeRange, double horRange, int precision, int vehicleOpacity, QWidget *parent)
    : QDialog(parent)
    , m_timeRange(timeRange)
    , m_horRange(horRange)
    , m_precision(precision)
    , m_opacity(vehicleOpacity)
{
    buildForm();
    fillTransparencyCombo();
    m_spTimeRange->setValue(timeRange);
    m_spHorRange->setValue(horRange);
    m_spPrecision->setValue(precision);
}

DiaSetupLineIndicatorWidget::~DiaSetupLineIndicatorWidget() = default;

void DiaSetupLineIndicatorWidget::buildForm()
{
    setObjectName(QStringLiteral("DiaSetupLineIndicatorWidget"));
    resize(441, 295);
    setSizeGripEnabled(true);
    setWindowTitle(tr("Setup Line Indicator Display"));
    setWindowIcon(QIcon(QStringLiteral(":/Orvix/Resources/view-properties.png")));
    auto *outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout_2"));
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    auto label = [this, grid](const char *name, const QString &text, int row) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        grid->addWidget(l, row, 0, 1, 2);
    };
    label("lbTimeRange", tr("Time Range [sec]:"), 0);
    m_spTimeRange = new QDoubleSpinBox(this);
    m_spTimeRange->setObjectName(QStringLiteral("spTimeRange"));
    m_spTimeRange->setDecimals(1);
    m_spTimeRange->setRange(5.0, 600.0);
    m_spTimeRange->setValue(45.0);
    grid->addWidget(m_spTimeRange, 0, 2);
    label("lbHorRange", tr("Horizontal Range:"), 1);
    m_spHorRange = new QDoubleSpinBox(this);
    m_spHorRange->setObjectName(QStringLiteral("spHorRange"));
    // The standard maximum of 99.99 reads 100 at one decimal.
    m_spHorRange->setDecimals(1);
    m_spHorRange->setMinimum(1.0);
    m_spHorRange->setValue(10.0);
    grid->addWidget(m_spHorRange, 1, 2);
    label("lbPrecision", tr("Precision:"), 2);
    m_spPrecision = new QSpinBox(this);
    m_spPrecision->setObjectName(QStringLiteral("spPrecision"));
    m_spPrecision->setRange(0, 4);
    m_spPrecision->setToolTip(tr("Specify the number of decimals for the cross track value."));
    grid->addWidget(m_spPrecision, 2, 2);
    label("lbPrecision_2", tr("Vessel Transparency:"), 3);
    m_cmbTransparency = new QComboBox(this);
    m_cmbTransparency->setObjectName(QStringLiteral("cmbTransparency"));
    m_cmbTransparency->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    grid->addWidget(m_cmbTransparency, 3, 2);
    outer->addLayout(grid, 0, 0);
    outer->addItem(new QSpacerItem(20, 97, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    outer->addWidget(buttons, 2, 0);
    buttons->raise();
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setTabOrder(m_spTimeRange, m_spHorRange);
    setTabOrder(m_spHorRange, m_spPrecision);
}

void DiaSetupLineIndicatorWidget::fillTransparencyCombo()
{
    m_cmbTransparency->clear();
    m_cmbTransparency->addItem(tr("Solid Fill"), 255);
    for (int i = 1; i <= 9; ++i)
        m_cmbTransparency->addItem(QStringLiteral("%1%").arg(i * 10), 250 - 25 * i);
    m_cmbTransparency->addItem(tr("No Fill"), 0);
    const int index = m_cmbTransparency->findData(m_opacity);
    m_cmbTransparency->setCurrentIndex(index < 0 ? 0 : index);
}

void DiaSetupLineIndicatorWidget::storeValues()
{
    m_timeRange = m_spTimeRange->value();
    m_horRange = m_spHorRange->value();
    m_precision = m_spPrecision->value();
    m_opacity = m_cmbTransparency->currentData().toInt();
}

void DiaSetupLineIndicatorWidget::accept()
{
    storeValues();
    QDialog::accept();
}

} // namespace Display
