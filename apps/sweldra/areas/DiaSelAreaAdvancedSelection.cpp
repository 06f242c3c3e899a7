/*
 * Fills a combo box with the entries of a geometry collection and pairs the chosen one with a
 * minimum overlap percentage. Names and ids are copied into the combo, so the dialog keeps no
 * reference to the collection. The last overlap and the window geometry come from QSettings and
 * are written back in accept, so cancelling leaves the stored values as they were. Results are
 * read straight from the widgets.
 */
#include "areas/DiaSelAreaAdvancedSelection.h"

#include "util/areas/TvlGeometryCollection.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QSettings>
#include <QVBoxLayout>

DiaSelAreaAdvancedSelection::DiaSelAreaAdvancedSelection(
    const Tvl::Util::TvlGeometryCollection &areas, int32_t preferredId, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DiaSelAreaAdvancedSelection"));
    setWindowTitle(tr("Select Advanced"));
    resize(352, 257);
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(tr("Select by Area Overlap %"), this);
    group->setObjectName(QStringLiteral("gbUseArea"));
    auto *form = new QFormLayout(group);
    m_area = new QComboBox(group);
    m_area->setObjectName(QStringLiteral("cmbSelectedArea"));
    for (const Tvl::Util::GeometryEntry &area : areas.entries())
        m_area->addItem(QIcon(area.selected ? QStringLiteral(":/images/StarFilled.png") : QStringLiteral(":/images/StarEmpty.png")),
            area.name, area.id);
    // findData gives -1 for an id that is not listed, and the first entry is taken then. With no
    // entries at all index 0 does not exist either, and the combo stays at -1.
    const int preferred = m_area->findData(preferredId);
    m_area->setCurrentIndex(preferred >= 0 ? preferred : 0);
    form->addRow(m_area);
    m_overlap = new QDoubleSpinBox(group);
    m_overlap->setObjectName(QStringLiteral("spOverlapPerc"));
    m_overlap->setRange(0.0, 100.0);
    m_overlap->setDecimals(1);
    m_overlap->setSingleStep(1.0);
    auto *label = new QLabel(tr("Minimum Overlap %"), group);
    label->setObjectName(QStringLiteral("label"));
    form->addRow(label, m_overlap);
    layout->addWidget(group);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &DiaSelAreaAdvancedSelection::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaSelAreaAdvancedSelection::reject);

    QSettings settings;
    if (settings.contains(QStringLiteral("DiaSelAreaAdvancedSelection/geometry")))
        restoreGeometry(settings.value(QStringLiteral("DiaSelAreaAdvancedSelection/geometry")).toByteArray());
    // Set after setRange, so a stored number outside the limits is clamped: 150 would show as 100.
    m_overlap->setValue(settings.value(QStringLiteral("DiaSelAreaAdvancedSelection/OverlapPerc"), 60.0).toDouble());
}

int32_t DiaSelAreaAdvancedSelection::areaId() const
{
    // The id travels as item data, so the order of the entries has no influence on the result.
    return m_area->currentIndex() >= 0 ? m_area->currentData().toInt() : -1;
}

double DiaSelAreaAdvancedSelection::overlapPercent() const
{
    return m_overlap->value();
}

void DiaSelAreaAdvancedSelection::accept()
{
    QSettings settings;
    settings.setValue(QStringLiteral("DiaSelAreaAdvancedSelection/geometry"), saveGeometry());
    settings.setValue(QStringLiteral("DiaSelAreaAdvancedSelection/OverlapPerc"), m_overlap->value());
    QDialog::accept();
}

void DiaSelAreaAdvancedSelection::reject()
{
    QDialog::reject();
}
