#include "appwidgets/DiaImportSelArea.h"

#include "util/areas/TvlGeometryCollection.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSettings>
#include <QSpacerItem>

namespace Tvl::AppWidgets {

namespace {
const char *const settingsGroup = "DiaImportSelArea";
}

DiaImportSelArea::DiaImportSelArea(
    const Tvl::Util::TvlGeometryCollection &areas, int preselectedId, QWidget *parent)
    : QDialog(parent)
{
    buildForm();
    const QIcon icon(QStringLiteral(":/Resources/StarEmpty.png"));
    // An outline of two vertices or fewer has no box to fit.
    for (const Tvl::Util::GeometryEntry &entry : areas.entries())
        if (entry.line.count() > 2)
            m_areas->addItem(icon, entry.name, QVariant::fromValue(uint(entry.id)));
    const int preselected = m_areas->findData(QVariant::fromValue(uint(preselectedId)));
    m_areas->setCurrentIndex(preselected > 0 ? preselected : 0);
    restoreSettings();
}

DiaImportSelArea::~DiaImportSelArea() = default;

void DiaImportSelArea::buildForm()
{
    setWindowTitle(tr("Import Selected Area"));
    resize(421, 324);
    setSizeGripEnabled(true);
    auto *grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);

    auto *intro = new QLabel(tr("Choose a Selected Area to import the boundary from. The boundary "
                                "will be a best-fit rotated box around it."),
        this);
    intro->setWordWrap(true);
    grid->addWidget(intro, 0, 0);

    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(new QLabel(tr("Selected Area:"), this));
    m_areas = new QComboBox(this);
    m_areas->setObjectName(QStringLiteral("comboBoxSelArea"));
    m_areas->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_areas->setMaxVisibleItems(25);
    row->addWidget(m_areas);
    grid->addLayout(row, 1, 0);

    auto *orientation = new QGroupBox(tr("Preferred Orientation"), this);
    auto *choices = new QGridLayout(orientation);
    choices->setSpacing(6);
    choices->setContentsMargins(11, 11, 11, 11);
    m_landscape = new QRadioButton(tr("Landscape"), orientation);
    m_landscape->setChecked(true);
    m_portrait = new QRadioButton(tr("Portrait"), orientation);
    choices->addWidget(m_landscape, 0, 0);
    choices->addWidget(m_portrait, 1, 0);
    grid->addWidget(orientation, 2, 0);

    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &DiaImportSelArea::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &DiaImportSelArea::reject);
    grid->addWidget(m_buttons, 4, 0);

    setTabOrder(m_areas, m_landscape);
    setTabOrder(m_landscape, m_portrait);
}

int DiaImportSelArea::selectedAreaId() const
{
    return int(m_areas->currentData().toUInt());
}

bool DiaImportSelArea::preferLandscape() const
{
    return m_landscape->isChecked();
}

void DiaImportSelArea::accept()
{
    saveSettings();
    QDialog::accept();
}

void DiaImportSelArea::reject()
{
    saveSettings();
    QDialog::reject();
}

void DiaImportSelArea::restoreSettings()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(settingsGroup));
    restoreGeometry(settings.value(QStringLiteral("geometry")).toByteArray());
    const bool landscape = settings.value(QStringLiteral("PreferLandscape"), true).toBool();
    m_landscape->setChecked(landscape);
    m_portrait->setChecked(!landscape);
}

void DiaImportSelArea::saveSettings() const
{
    QSettings settings;
    settings.beginGroup(QLatin1String(settingsGroup));
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    settings.setValue(QStringLiteral("PreferLandscape"), m_landscape->isChecked());
}

} // namespace Tvl::AppWidgets
