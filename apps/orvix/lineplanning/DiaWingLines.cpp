/*
 * Asks for an interval and a number of lines per side and turns them into wing lines of the
 * reference line. The constructor builds the fields and then fills them from the settings of the
 * last use. OK computes the lines first and closes afterwards, so lines() is ready once the dialog
 * has been accepted. Both OK and Cancel pass through writeSettings, so the entered numbers come
 * back next time even after a cancel.
 */
#include "lineplanning/DiaWingLines.h"

#include "math/PolyLine3D.h"
#include "planning/lines/WingLines.h"
#include "planning/widgets/DialogGeometry.h"
#include "util/widgets/WidgetUtils.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSettings>
#include <QSpinBox>

namespace {

const QString settingsGroup = QStringLiteral("DiaWingLines");

// The field arrives as a child of the dialog; adding it to the form layout makes the group its
// parent, which then deletes it. The form layout also makes the field the buddy of its label.
QGroupBox *groupWith(const QString &title, const QString &label, QWidget *field, QWidget *parent)
{
    auto *group = new QGroupBox(title, parent);
    auto *layout = new QFormLayout(group);
    layout->addRow(label, field);
    return group;
}

} // namespace

DiaWingLines::DiaWingLines(const Tvl::Planning::PlannedLine &reference, QWidget *parent)
    : QDialog(parent)
    , m_reference(reference)
{
    setObjectName(QStringLiteral("DiaWingLines"));
    setWindowTitle(tr("Create Wing Lines"));
    setAccessibleDescription(tr("Line Planning"));
    resize(462, 403);
    setSizeGripEnabled(true);

    m_interval = new QDoubleSpinBox(this);
    m_interval->setObjectName(QStringLiteral("spInterval"));
    m_interval->setDecimals(2);
    m_interval->setRange(0.1, 100000000.0);
    m_interval->setValue(20.0);
    m_port = new QSpinBox(this);
    m_port->setObjectName(QStringLiteral("spPort"));
    m_port->setRange(0, 999);
    m_port->setValue(1);
    m_starboard = new QSpinBox(this);
    m_starboard->setObjectName(QStringLiteral("spStarboard"));
    m_starboard->setRange(0, 9999);
    m_starboard->setValue(1);

    auto *grid = new QGridLayout(this);
    grid->addWidget(groupWith(tr("Settings"), tr("Interval:"), m_interval, this), 0, 0, 1, 2);
    grid->addWidget(groupWith(tr("Port Side"), tr("Number of Lines:"), m_port, this), 1, 0, 1, 2);
    grid->addWidget(
        groupWith(tr("Starboard Side"), tr("Number of Lines:"), m_starboard, this), 2, 0, 1, 2);
    grid->addWidget(new QLabel(tr("Note: Name Convention is currently Hardcoded."), this), 3, 1);
    grid->setRowStretch(4, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    grid->addWidget(buttons, 5, 0, 1, 2);
    setTabOrder(m_interval, m_port);
    setTabOrder(m_port, m_starboard);
    connect(buttons, &QDialogButtonBox::accepted, this, &DiaWingLines::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaWingLines::reject);

    Tvl::Planning::restoreDialogGeometry(this, settingsGroup, QStringLiteral("Geometry"));
    QSettings settings;
    settings.beginGroup(settingsGroup);
    // Read after the ranges are set, so the spin boxes clamp what is stored: a PortCount of 1500
    // shows as 999 and an Interval of 0 as 0.1. Without a stored value the defaults repeat those
    // set above.
    m_port->setValue(settings.value(QStringLiteral("PortCount"), 1).toInt());
    m_starboard->setValue(settings.value(QStringLiteral("StbdCount"), 1).toInt());
    m_interval->setValue(settings.value(QStringLiteral("Interval"), 20.0).toDouble());
}

DiaWingLines::~DiaWingLines() = default;

// Group and keys must stay the same as in the constructor, or the stored values are no longer
// found.
void DiaWingLines::writeSettings() const
{
    Tvl::Planning::saveDialogGeometry(this, settingsGroup, QStringLiteral("Geometry"));
    QSettings settings;
    settings.beginGroup(settingsGroup);
    settings.setValue(QStringLiteral("PortCount"), m_port->value());
    settings.setValue(QStringLiteral("StbdCount"), m_starboard->value());
    settings.setValue(QStringLiteral("Interval"), m_interval->value());
}

void DiaWingLines::accept()
{
    m_lines.clear();
    {
        // The inner block ends the wait cursor before the settings are written and the dialog
        // closes.
        const Tvl::Util::WaitCursor wait;
        m_lines = Tvl::Planning::createWingLines(
            m_reference, m_port->value(), m_starboard->value(), m_interval->value());
    }
    writeSettings();
    QDialog::accept();
}

void DiaWingLines::reject()
{
    writeSettings();
    QDialog::reject();
}
