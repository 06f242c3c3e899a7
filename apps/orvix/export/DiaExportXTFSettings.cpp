/*
 * Lets the user pick the source systems for the record types of an XTF export and switch
 * multibeam, single beam and sub-bottom output on or off. The constructor creates the widgets,
 * fills the lists from the configuration, then calls load() to select the stored ids and
 * updateControls() to set what can be used. That order matters, since load() tests whether lists
 * have entries and updateControls() reads the ticks that load() set. accept() refuses the same
 * system for both multibeam heads; exportSettings() reads the widgets back into the
 * AdvancedSettings map.
 */
#include "export/DiaExportXTFSettings.h"

#include "export/ExportSystemLists.h"
#include "export/ExporterXTFSettings.h"

#include "planning/widgets/DialogGeometry.h"
#include "util/widgets/MessageBoxPrompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace GenericExport {

namespace {

const QString settingsGroup = QStringLiteral("DiaExportXTFSettings");

// Adds a titled box with an empty form layout to the parent. The parent needs a layout of its own
// by then, and addList() relies on the form layout set here.
QGroupBox *group(QWidget *parent, const QString &object, const QString &title)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(object);
    new QFormLayout(box);
    parent->layout()->addWidget(box);
    return box;
}

} // namespace

DiaExportXTFSettings::DiaExportXTFSettings(const ExportSettings &settings,
    const Tvl::SurveyConfig::SurveyConfiguration &configuration, QWidget *parent,
    std::shared_ptr<Tvl::Util::IUserPrompt> prompt)
    : QDialog(parent)
    , m_settings(settings)
    , m_prompt(prompt != nullptr ? std::move(prompt)
                                 : std::make_shared<Tvl::Util::MessageBoxPrompt>(this))
{
    setWindowTitle(QStringLiteral("Export Triton XTF"));
    // The layout installs itself on the dialog; group() and the button box reach it through
    // layout().
    new QVBoxLayout(this);
    m_gbPos = group(this, "gbPos", "Position Records (type 42)");
    m_pos = addList(m_gbPos, "cmbPos", "System:");
    m_gbMbe = group(this, "gbMbe", "Multibeam Records (type 28)");
    m_gbMbe->setCheckable(true);
    m_mbe1 = addList(m_gbMbe, "cmbMbe1", "Head 1 System:");
    m_mbe2 = addList(m_gbMbe, "cmbMbe2", "Head 2 System:");
    m_gbAtt = group(this, "gbAtt", "Attitude Records (type 3)");
    m_heading = addList(m_gbAtt, "cmbHeading", "Heading System:");
    m_mru = addList(m_gbAtt, "cmbMru", "P/R/Hv System:");
    m_gbSbp = group(this, "gbSbp", "Single Beam Echosounder Records");
    m_storeSbe = new QCheckBox(QStringLiteral("Store SBE records (type 26)"), m_gbSbp);
    m_storeSbe->setObjectName("cbStoreSbe");
    static_cast<QFormLayout *>(m_gbSbp->layout())->addRow(m_storeSbe);
    m_sbe1 = addList(m_gbSbp, "cmbSbe1", "E/S System Ch 1:");
    m_sbe2 = addList(m_gbSbp, "cmbSbe2", "E/S System Ch 2:");
    m_sbe3 = addList(m_gbSbp, "cmbSbe3", "E/S System Ch 3:");
    m_storeSbp = new QCheckBox(QStringLiteral("Store Raw Data as Sub-Bottom (type 0)"), m_gbSbp);
    m_storeSbp->setObjectName("cbStoreSbp");
    static_cast<QFormLayout *>(m_gbSbp->layout())->addRow(m_storeSbp);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->setObjectName("buttonBox");
    layout()->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &DiaExportXTFSettings::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &DiaExportXTFSettings::reject);
    // The clicked signal comes from the user only, so the setChecked() calls in load() and
    // updateControls() do not start another update.
    connect(m_storeSbe, &QCheckBox::clicked, this, &DiaExportXTFSettings::updateControls);
    connect(m_storeSbp, &QCheckBox::clicked, this, &DiaExportXTFSettings::updateControls);

    ExportSystemLists::fillPositioning(*m_pos, configuration);
    ExportSystemLists::fillHeading(*m_heading, configuration);
    ExportSystemLists::fillPitchRollHeave(*m_mru, configuration);
    // The return value is kept because it decides whether sub-bottom output is offered. It is
    // taken from the first channel's list only.
    m_anyTrace = ExportSystemLists::fillSingleBeam(*m_sbe1, configuration, false);
    ExportSystemLists::fillSingleBeam(*m_sbe2, configuration, true);
    ExportSystemLists::fillSingleBeam(*m_sbe3, configuration, true);
    // Only the lists of the first channel and the first head, filled with false, are later tested
    // for entries; the ones filled with true are not.
    ExportSystemLists::fillMultibeam(*m_mbe1, configuration, false);
    ExportSystemLists::fillMultibeam(*m_mbe2, configuration, true);
    load();
    updateControls();
    Tvl::Planning::restoreDialogGeometry(this, settingsGroup, QStringLiteral("geometry"));
}

DiaExportXTFSettings::~DiaExportXTFSettings() = default;

QComboBox *DiaExportXTFSettings::addList(QWidget *parent, const QString &object, const QString &label)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(object);
    static_cast<QFormLayout *>(parent->layout())->addRow(label, combo);
    return combo;
}

// Moves the stored settings into the widgets. A stored switch is ticked only if the configuration
// can serve it: ExportMbe true with an empty head 1 list leaves the multibeam group unticked, and
// exportSettings() then returns false for it.
void DiaExportXTFSettings::load()
{
    ExporterXTFSettings xtf;
    xtf.fromMap(m_settings.AdvancedSettings);
    ExportSystemLists::setCurrentId(*m_pos, xtf.PosSysID);
    ExportSystemLists::setCurrentId(*m_heading, xtf.GyroSystemID);
    ExportSystemLists::setCurrentId(*m_mru, xtf.MruSystemID);
    ExportSystemLists::setCurrentId(*m_sbe1, xtf.SbeSystemID1);
    ExportSystemLists::setCurrentId(*m_sbe2, xtf.SbeSystemID2);
    ExportSystemLists::setCurrentId(*m_sbe3, xtf.SbeSystemID3);
    ExportSystemLists::setCurrentId(*m_mbe1, xtf.MbeSystemID1);
    ExportSystemLists::setCurrentId(*m_mbe2, xtf.MbeSystemID2);
    m_storeSbe->setChecked(xtf.ExportSbe && m_sbe1->count() > 0);
    m_storeSbp->setChecked(xtf.ExportSbp && m_anyTrace);
    m_gbMbe->setChecked(xtf.ExportMbe && m_mbe1->count() > 0);
}

// Brings the enabled state in line with the available systems and the ticks. It runs once at the
// end of construction and again at each click on one of the two store boxes.
void DiaExportXTFSettings::updateControls()
{
    const bool anySbe = m_sbe1->count() > 0;
    m_storeSbe->setEnabled(anySbe);
    m_storeSbp->setEnabled(m_anyTrace);
    // This has to come before storing is worked out. Otherwise a sub-bottom tick without trace
    // data would keep the channel lists enabled.
    if (!m_anyTrace)
        m_storeSbp->setChecked(false);
    // Both outputs share the three channel lists, so one tick is enough: sub-bottom alone enables
    // them, and they are disabled only when both boxes are unticked.
    const bool storing = m_storeSbe->isChecked() || m_storeSbp->isChecked();
    for (QComboBox *combo : { m_sbe1, m_sbe2, m_sbe3 })
        combo->setEnabled(storing);
    m_gbMbe->setEnabled(m_mbe1->count() > 0);
    // Disabling the box also disables its children, whatever was set for them above.
    m_gbSbp->setEnabled(anySbe);
}

ExportSettings DiaExportXTFSettings::exportSettings() const
{
    ExporterXTFSettings xtf;
    xtf.fromMap(m_settings.AdvancedSettings);
    // The ids are stored even when their output is switched off, so a selection is not lost by
    // unticking its box.
    xtf.PosSysID = ExportSystemLists::currentId(*m_pos);
    xtf.GyroSystemID = ExportSystemLists::currentId(*m_heading);
    xtf.MruSystemID = ExportSystemLists::currentId(*m_mru);
    xtf.SbeSystemID1 = ExportSystemLists::currentId(*m_sbe1);
    xtf.SbeSystemID2 = ExportSystemLists::currentId(*m_sbe2);
    xtf.SbeSystemID3 = ExportSystemLists::currentId(*m_sbe3);
    xtf.MbeSystemID1 = ExportSystemLists::currentId(*m_mbe1);
    xtf.MbeSystemID2 = ExportSystemLists::currentId(*m_mbe2);
    // A disabled group means no such system: nothing of it is exported.
    xtf.ExportSbe = m_gbSbp->isEnabled() && m_storeSbe->isChecked();
    xtf.ExportSbp = m_gbSbp->isEnabled() && m_storeSbp->isChecked();
    // The tick alone is enough here: load() clears it when head 1 has no entries, and a disabled
    // group cannot be ticked by the user.
    xtf.ExportMbe = m_gbMbe->isChecked();
    ExportSettings result = m_settings;
    result.AdvancedSettings = xtf.toMap();
    return result;
}

void DiaExportXTFSettings::accept()
{
    const int head1 = ExportSystemLists::currentId(*m_mbe1);
    // Id 0 is exempt, so both heads may be left at 0. Heads 7 and 7 are refused, 7 and 3 or 7 and
    // 0 pass.
    if (head1 != 0 && head1 == ExportSystemLists::currentId(*m_mbe2)) {
        m_prompt->inform(QMessageBox::Critical, QStringLiteral("Export XTF"),
            QStringLiteral("The same multibeam system is selected for both heads. This is not allowed."));
        // Returning without QDialog::accept() keeps the dialog open, so the selection can be
        // corrected.
        return;
    }
    Tvl::Planning::saveDialogGeometry(this, settingsGroup, QStringLiteral("geometry"));
    QDialog::accept();
}

void DiaExportXTFSettings::reject()
{
    // Cancelling skips the check of the two heads but still keeps the window geometry.
    Tvl::Planning::saveDialogGeometry(this, settingsGroup, QStringLiteral("geometry"));
    QDialog::reject();
}

} // namespace GenericExport
