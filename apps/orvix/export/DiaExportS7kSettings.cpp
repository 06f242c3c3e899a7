/*
 * Offers three groups, for position, heading and motion, each with a choice between the raw record
 * stream and records created from a selected system. One system id per group carries that choice:
 * 0 stands for the raw stream, another value for the system to use. The constructor builds the
 * groups, fills their lists from the configuration and then shows the stored ids; exportSettings()
 * goes the other way through fieldOf().
 */
#include "export/DiaExportS7kSettings.h"

#include "export/ExportSystemLists.h"
#include "export/ExporterS7KSettings.h"

#include "planning/widgets/DialogGeometry.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace GenericExport {

namespace {

const QString settingsGroup = QStringLiteral("DiaExportS7kSettings");

} // namespace

DiaExportS7kSettings::DiaExportS7kSettings(const ExportSettings &settings,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
{
    setWindowTitle(QStringLiteral("Export Reson 7K"));
    // addGroup() appends to this layout, so it must exist before the first group is added.
    auto *layout = new QVBoxLayout(this);
    m_position = addGroup("groupBox", "Position Records", "Pos", "1003", "cmbPos");
    m_heading = addGroup("groupBox_2", "Heading Records", "Heading", "1013", "cmbHeading");
    m_motion = addGroup("groupBox_3", "Pitch/Roll/Heave Records", "Mru", "1012", "cmbMru");
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->setObjectName("buttonBox");
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &DiaExportS7kSettings::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &DiaExportS7kSettings::reject);

    // The lists are filled before show() runs, because show() selects an entry by its id.
    ExportSystemLists::fillPositioning(*m_position.list, configuration);
    ExportSystemLists::fillHeading(*m_heading.list, configuration);
    ExportSystemLists::fillPitchRollHeave(*m_motion.list, configuration);
    ExporterS7KSettings s7k;
    s7k.fromMap(m_settings.AdvancedSettings);
    show(m_position, s7k.PosSysID);
    show(m_heading, s7k.GyroSystemID);
    show(m_motion, s7k.MruSystemID);
    // setChecked() does not emit clicked, so the lists have to be enabled or disabled by hand once
    // here.
    updateControls();
    Tvl::Planning::restoreDialogGeometry(this, settingsGroup, QStringLiteral("geometry"));
}

DiaExportS7kSettings::~DiaExportS7kSettings() = default;

// Builds one group box and returns plain pointers to its widgets; Qt's parent chain owns them.
// Both radio buttons have the box as parent, which makes them exclusive within their group and
// independent of the other two groups.
DiaExportS7kSettings::Group DiaExportS7kSettings::addGroup(const QString &object,
    const QString &title, const QString &name, const QString &record, const QString &listName)
{
    auto *box = new QGroupBox(title, this);
    box->setObjectName(object);
    auto *form = new QFormLayout(box);
    Group group;
    group.raw = new QRadioButton(QStringLiteral("From the Raw 7K Record stream"), box);
    group.raw->setObjectName("rb" + name + "Raw");
    group.create = new QRadioButton(QStringLiteral("Create Records (%1) from:").arg(record), box);
    group.create->setObjectName("rb" + name);
    group.list = new QComboBox(box);
    group.list->setObjectName(listName);
    form->addRow(group.raw);
    form->addRow(group.create);
    form->addRow(QStringLiteral("System:"), group.list);
    static_cast<QVBoxLayout *>(layout())->addWidget(box);
    for (QRadioButton *button : { group.raw, group.create })
        connect(button, &QRadioButton::clicked, this, &DiaExportS7kSettings::updateControls);
    return group;
}

// Turns an id into widget state: 0 ticks the raw button, while 12, for instance, ticks the create
// button and asks the list for system 12. Inside this class the name hides QWidget::show().
void DiaExportS7kSettings::show(Group &group, int id)
{
    (id != 0 ? group.create : group.raw)->setChecked(true);
    ExportSystemLists::setCurrentId(*group.list, id);
}

// The reverse of show(). The raw button wins over the list, so a system still selected in the
// disabled list is not exported.
int DiaExportS7kSettings::fieldOf(const Group &group)
{
    return group.raw->isChecked() ? 0 : ExportSystemLists::currentId(*group.list);
}

void DiaExportS7kSettings::updateControls()
{
    for (Group *group : { &m_position, &m_heading, &m_motion })
        group->list->setEnabled(group->create->isChecked());
}

ExportSettings DiaExportS7kSettings::exportSettings() const
{
    ExporterS7KSettings s7k;
    s7k.fromMap(m_settings.AdvancedSettings);
    s7k.PosSysID = fieldOf(m_position);
    s7k.GyroSystemID = fieldOf(m_heading);
    s7k.MruSystemID = fieldOf(m_motion);
    // The dialog's ids go into a copy, so m_settings stays unchanged and the method can be called
    // repeatedly.
    ExportSettings result = m_settings;
    result.AdvancedSettings = s7k.toMap();
    return result;
}

void DiaExportS7kSettings::accept()
{
    Tvl::Planning::saveDialogGeometry(this, settingsGroup, QStringLiteral("geometry"));
    QDialog::accept();
}

void DiaExportS7kSettings::reject()
{
    Tvl::Planning::saveDialogGeometry(this, settingsGroup, QStringLiteral("geometry"));
    QDialog::reject();
}

} // namespace GenericExport
