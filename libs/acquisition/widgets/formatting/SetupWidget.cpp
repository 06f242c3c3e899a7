#include "acquisition/widgets/formatting/SetupWidget.h"

#include "acquisition/formatting/Control.h"
#include "util/UnitCodes.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace Tvl::OrvixShared::ItFmt {

namespace {

constexpr int32_t speedUnits[] = { 206, 200, 205, 204, 201, 202 };
constexpr int32_t soundSpeedUnits[] = { 206, 200, 201, 202 };
constexpr int32_t distanceUnits[] = { 50, 100, 101, 102 };

template <size_t N>
QComboBox *unitCombo(const char *name, const int32_t (&codes)[N], QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    for (const int32_t code : codes)
        combo->addItem(Util::distanceUnitName(code), code);
    return combo;
}

QComboBox *fixedCombo(const char *name, const QString &text, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->addItem(text);
    combo->setEnabled(false);
    return combo;
}

QSpinBox *precisionSpin(const char *name, QWidget *parent)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(0, 6);
    return spin;
}

// The entry of that value, the first entry when none has it.
void selectValue(QComboBox *combo, int32_t value)
{
    combo->setCurrentIndex(qMax(combo->findData(value), 0));
}

int32_t currentValue(const QComboBox *combo)
{
    return combo->currentData().toInt();
}

QWidget *tabWithGroup(const QString &title, QFormLayout *&form, QWidget *parent)
{
    auto *page = new QWidget(parent);
    auto *group = new QGroupBox(title, page);
    form = new QFormLayout(group);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addStretch(1);
    return page;
}

} // namespace

SetupWidget::SetupWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ItemFormatterSetupWidget"));
    setWindowTitle(tr("ItemFormatterSetupWidget"));
    auto *tabs = new QTabWidget(this);

    QFormLayout *form = nullptr;
    QWidget *general = tabWithGroup(tr("General Number Formatting"), form, tabs);
    m_spPrecision = precisionSpin("spPrecision", general);
    form->addRow(tr("Precision:"), m_spPrecision);
    form->addRow(tr("Decimal Symbol:"), fixedCombo("cmbDecimalSymbol", tr("<dot>"), general));
    form->addRow(tr("Digit Grouping Symbol:"),
        fixedCombo("cmbDigtiGroupingSymbol", tr("<none>"), general));
    form->addRow(tr("Show Unit Suffix:"), fixedCombo("cmbUnitSuffix", tr("Always"), general));
    tabs->addTab(general, tr("General"));

    QWidget *units = tabWithGroup(tr("Display Units"), form, tabs);
    m_cmbSpeedUnits = unitCombo("cmbSpeedUnits", speedUnits, units);
    m_cmbSpeedOfSoundUnits = unitCombo("cmbSpeedOfSoundUnits", soundSpeedUnits, units);
    m_cmbDistanceUnits = unitCombo("cmbDistanceUnits", distanceUnits, units);
    form->addRow(tr("Speed Units:"), m_cmbSpeedUnits);
    form->addRow(tr("Speed of Sound Units:"), m_cmbSpeedOfSoundUnits);
    form->addRow(tr("Distance Units:"), m_cmbDistanceUnits);
    tabs->addTab(units, tr("Units"));

    QWidget *position = tabWithGroup(tr("Position Formatting"), form, tabs);
    m_cmbGeoPosFormat = new QComboBox(position);
    m_cmbGeoPosFormat->setObjectName(QStringLiteral("cmbGeoPosFormat"));
    m_cmbGeoPosFormat->addItem(tr("Degrees"), 1);
    m_cmbGeoPosFormat->addItem(tr("Degrees/Minutes"), 2);
    m_cmbGeoPosFormat->addItem(tr("Degrees/Minutes/Seconds"), 3);
    m_spProjPos = precisionSpin("spProjPos", position);
    form->addRow(tr("Geographical Format:"), m_cmbGeoPosFormat);
    form->addRow(tr("Projected Precision:"), m_spProjPos);
    tabs->addTab(position, tr("Position"));

    // The unit of the system applied when the widget is made; it is not followed afterwards.
    m_lbCRSUnit = new QLabel(Control::instance().unitText(), this);
    m_lbCRSUnit->setObjectName(QStringLiteral("lbCRSUnit"));
    m_btnDefault = new QPushButton(tr("Default"), this);
    m_btnDefault->setObjectName(QStringLiteral("btnDefault"));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(tr("CRS Unit:"), this));
    bottom->addWidget(m_lbCRSUnit, 1);
    bottom->addWidget(m_btnDefault);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(bottom);
    connect(m_btnDefault, &QPushButton::clicked, this, &SetupWidget::askForDefaults);
}

SetupWidget::~SetupWidget() = default;

void SetupWidget::load(const Setup &setup)
{
    selectValue(m_cmbSpeedUnits, setup.SpeedUnit);
    selectValue(m_cmbSpeedOfSoundUnits, setup.SpeedOfSoundUnit);
    selectValue(m_cmbDistanceUnits, setup.DistanceUnit);
    selectValue(m_cmbGeoPosFormat, setup.FmtGeo);
    m_spProjPos->setValue(setup.FmtProjectedPosPrecision);
    m_spPrecision->setValue(setup.FmtVariousPrecision);
}

Setup SetupWidget::setup() const
{
    Setup setup;
    setup.SpeedUnit = currentValue(m_cmbSpeedUnits);
    setup.SpeedOfSoundUnit = currentValue(m_cmbSpeedOfSoundUnits);
    setup.DistanceUnit = currentValue(m_cmbDistanceUnits);
    setup.FmtGeo = currentValue(m_cmbGeoPosFormat);
    setup.FmtProjectedPosPrecision = m_spProjPos->value();
    setup.FmtVariousPrecision = m_spPrecision->value();
    return setup;
}

void SetupWidget::askForDefaults()
{
    if (QMessageBox::question(this, QString(), tr("Load default display formatting settings?"),
            QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes)
        load(Setup());
}

} // namespace Tvl::OrvixShared::ItFmt
