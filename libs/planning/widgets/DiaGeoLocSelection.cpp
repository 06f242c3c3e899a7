#include "planning/widgets/DiaGeoLocSelection.h"

#include "planning/widgets/DialogGeometry.h"
#include "util/areas/TvlGeometryCollection.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>

namespace Tvl::AppWidgets {

namespace {

const QString settingsGroup = QStringLiteral("DiaGeoLocSelection");

QDoubleSpinBox *limitSpin(QWidget *parent, const char *name)
{
    auto *spin = new QDoubleSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setDecimals(3);
    spin->setRange(-10000000.0, 10000000.0);
    spin->setSingleStep(0.1);
    spin->setValue(0.0);
    return spin;
}

} // namespace

DiaGeoLocSelection::DiaGeoLocSelection(
    const Util::TvlGeometryCollection &areas, int32_t areaId, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(settingsGroup);
    setWindowTitle(tr("Select Advanced"));
    resize(301, 267);
    setSizeGripEnabled(true);

    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto *useArea = new QGroupBox(tr("Select by Area"), this);
    useArea->setObjectName(QStringLiteral("gbUseArea"));
    auto *verticalLayout2 = new QVBoxLayout(useArea);
    verticalLayout2->setObjectName(QStringLiteral("verticalLayout_2"));
    m_area = new QComboBox(useArea);
    m_area->setObjectName(QStringLiteral("cmbSelectedArea"));
    verticalLayout2->addWidget(m_area);
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_inside = new QRadioButton(tr("Inside"), useArea);
    m_inside->setObjectName(QStringLiteral("rbInside"));
    m_outside = new QRadioButton(tr("Outside"), useArea);
    m_outside->setObjectName(QStringLiteral("rbOutside"));
    auto *sides = new QButtonGroup(this);
    sides->addButton(m_inside);
    sides->addButton(m_outside);
    horizontalLayout->addWidget(m_inside);
    horizontalLayout->addWidget(m_outside);
    verticalLayout2->addLayout(horizontalLayout);
    verticalLayout->addWidget(useArea);

    auto *depth = new QGroupBox(tr("Select by Height"), this);
    depth->setObjectName(QStringLiteral("gbDepth"));
    auto *gridLayout = new QGridLayout(depth);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_upperChecked = new QCheckBox(tr("Upper Limit:"), depth);
    m_upperChecked->setObjectName(QStringLiteral("cbUpperLimit"));
    m_upper = limitSpin(depth, "spUpperLimit");
    m_lowerChecked = new QCheckBox(tr("Lower Limit:"), depth);
    m_lowerChecked->setObjectName(QStringLiteral("cbLowerLimit"));
    m_lower = limitSpin(depth, "spLowerLimit");
    gridLayout->addWidget(m_upperChecked, 0, 0);
    gridLayout->addWidget(m_upper, 0, 1);
    gridLayout->addWidget(m_lowerChecked, 1, 0);
    gridLayout->addWidget(m_lower, 1, 1);
    verticalLayout->addWidget(depth);
    verticalLayout->addStretch();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    verticalLayout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &DiaGeoLocSelection::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaGeoLocSelection::reject);
    connect(m_upperChecked, &QCheckBox::clicked, this, &DiaGeoLocSelection::enableControls);
    connect(m_lowerChecked, &QCheckBox::clicked, this, &DiaGeoLocSelection::enableControls);
    connect(m_area, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &DiaGeoLocSelection::onChangeArea);

    restoreSettings();
    fillAreas(areas, areaId);
    enableControls();
}

DiaGeoLocSelection::~DiaGeoLocSelection() = default;

void DiaGeoLocSelection::restoreSettings()
{
    Planning::restoreDialogGeometry(this, settingsGroup, QStringLiteral("geometry"));
    QSettings settings;
    settings.beginGroup(settingsGroup);
    m_inside->setChecked(settings.value(QStringLiteral("InsideChecked"), true).toBool());
    m_outside->setChecked(settings.value(QStringLiteral("OutsideChecked"), false).toBool());
    m_upperChecked->setChecked(settings.value(QStringLiteral("UpperLimitChecked"), true).toBool());
    m_lowerChecked->setChecked(settings.value(QStringLiteral("LowerLimitChecked"), true).toBool());
    m_upper->setValue(settings.value(QStringLiteral("UpperLimitValue"), 0.0).toDouble());
    m_lower->setValue(settings.value(QStringLiteral("LowerLimitValue"), 0.0).toDouble());
}

void DiaGeoLocSelection::fillAreas(const Util::TvlGeometryCollection &areas, int32_t areaId)
{
    m_area->addItem(tr("Not Used (Entire Survey)"), 0);
    const QIcon favourite(QStringLiteral(":/images/StarFilled.png"));
    const QIcon other(QStringLiteral(":/images/StarEmpty.png"));
    for (const Util::GeometryEntry &entry : areas.entries())
        m_area->addItem(entry.selected ? favourite : other, entry.name, entry.id);
    const int index = m_area->findData(areaId);
    if (index > 0)
        m_area->setCurrentIndex(index);
    m_areaId = m_area->currentData().toInt();
}

bool DiaGeoLocSelection::inside() const
{
    return m_inside->isChecked();
}

bool DiaGeoLocSelection::upperLimitChecked() const
{
    return m_upperChecked->isChecked();
}

bool DiaGeoLocSelection::lowerLimitChecked() const
{
    return m_lowerChecked->isChecked();
}

double DiaGeoLocSelection::upperLimit() const
{
    return m_upper->value();
}

double DiaGeoLocSelection::lowerLimit() const
{
    return m_lower->value();
}

void DiaGeoLocSelection::onChangeArea()
{
    m_areaId = m_area->currentData().toInt();
    enableControls();
}

void DiaGeoLocSelection::enableControls()
{
    m_inside->setEnabled(m_areaId != 0);
    m_outside->setEnabled(m_areaId != 0);
    m_upper->setEnabled(m_upperChecked->isChecked());
    m_lower->setEnabled(m_lowerChecked->isChecked());
}

void DiaGeoLocSelection::accept()
{
    Planning::saveDialogGeometry(this, settingsGroup, QStringLiteral("geometry"));
    QSettings settings;
    settings.beginGroup(settingsGroup);
    settings.setValue(QStringLiteral("InsideChecked"), m_inside->isChecked());
    settings.setValue(QStringLiteral("OutsideChecked"), m_outside->isChecked());
    settings.setValue(QStringLiteral("UpperLimitChecked"), m_upperChecked->isChecked());
    settings.setValue(QStringLiteral("LowerLimitChecked"), m_lowerChecked->isChecked());
    settings.setValue(QStringLiteral("UpperLimitValue"), m_upper->value());
    settings.setValue(QStringLiteral("LowerLimitValue"), m_lower->value());
    QDialog::accept();
}

} // namespace Tvl::AppWidgets
