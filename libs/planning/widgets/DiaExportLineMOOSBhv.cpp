/*
 * Edits the options for exporting a line to a MOOS-IVP behaviour file; it writes no export file
 * itself. Values come in as a map through setSettings(), pass through a MOOSBhvSettings object
 * into the widgets, and go back the same way in specificSettings(). The constructor shows the
 * defaults of MOOSBhvSettings, so the dialog can also be used without setSettings(). OK and Cancel
 * save the window geometry alone, so the caller has to fetch the options after the dialog is
 * accepted.
 */
#include "planning/widgets/DiaExportLineMOOSBhv.h"

#include "planning/TextFields.h"
#include "planning/export/MOOSBhvSettings.h"
#include "planning/widgets/DialogGeometry.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Tvl::Planning {

namespace {

const QString settingsGroup = QStringLiteral("DiaExportLineMOOSBhv");

} // namespace

DiaExportLineMOOSBhv::DiaExportLineMOOSBhv(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DiaExportLineMOOSBhv"));
    setWindowTitle(tr("Export to MOOS-IVP behaviour file"));
    auto *layout = new QVBoxLayout(this);
    auto *note = new QLabel(tr("Export to a MOOS-IVP bhv file."), this);
    note->setWordWrap(true);
    layout->addWidget(note);

    auto *reference = new QGroupBox(tr("Reference Point/Waypoints"), this);
    auto *referenceLayout = new QFormLayout(reference);
    // Radio buttons with the same parent exclude each other. The separate group boxes keep this
    // pair independent of the three mission end buttons; under one parent, choosing an end would
    // clear the reference choice.
    m_refFirst = new QRadioButton(tr("First Waypoint"), reference);
    m_refFirst->setObjectName(QStringLiteral("rbRefFirstWayPoint"));
    m_refUser = new QRadioButton(tr("User Defined"), reference);
    m_refUser->setObjectName(QStringLiteral("rbRefUserDefined"));
    m_lat = new QLineEdit(reference);
    m_lat->setObjectName(QStringLiteral("edtRefLat"));
    m_lon = new QLineEdit(reference);
    m_lon->setObjectName(QStringLiteral("edtRefLon"));
    m_crs = new QComboBox(reference);
    m_crs->setObjectName(QStringLiteral("cmbCRS"));
    // The item data holds the enum value that is stored in the settings, so the order of the
    // entries can change freely.
    m_crs->addItem(tr("Current CRS (No Conversion)"), int(MOOSBhvSettings::NoCoorConv));
    m_crs->addItem(tr("UTM (Auto Zone)"), int(MOOSBhvSettings::AutoUTM));
    m_crs->addItem(tr("Local Grid (True North)"), int(MOOSBhvSettings::LocalTrueGrid));
    referenceLayout->addRow(m_refFirst);
    referenceLayout->addRow(m_refUser);
    referenceLayout->addRow(tr("WGS-84 Latitude:"), m_lat);
    referenceLayout->addRow(tr("WGS-84 Longitude:"), m_lon);
    referenceLayout->addRow(tr("Waypoint CRS:"), m_crs);
    layout->addWidget(reference);

    auto *parameters = new QGroupBox(tr("Parameters"), this);
    auto *grid = new QGridLayout(parameters);
    const auto addRow = [&](const QString &label, QDoubleSpinBox *spin, bool metres) {
        // The row is read once, before anything is added, because the count grows with the first
        // widget. Label, spin box and unit thus share one row.
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(label, parameters), row, 0);
        grid->addWidget(spin, row, 1);
        if (metres)
            grid->addWidget(new QLabel(tr("m"), parameters), row, 2);
    };
    // The spin boxes have to exist before addRow() places them. They start as children of the
    // dialog, and adding them to the grid moves them into the group box.
    m_speed = addSpin(QStringLiteral("spSpeed"), 1000.0);
    m_capture = addSpin(QStringLiteral("spCaptureRadius"), 9999.0);
    m_slip = addSpin(QStringLiteral("spSlipRadius"), 9999.0);
    m_lead = addSpin(QStringLiteral("spLead"), 9999.0);
    m_leadDamper = addSpin(QStringLiteral("spLeadDamper"), 9999.0);
    addRow(tr("Speed:"), m_speed, false);
    addRow(tr("Capture Radius:"), m_capture, true);
    addRow(tr("Slip Radius:"), m_slip, true);
    addRow(tr("Lead:"), m_lead, true);
    addRow(tr("Lead Damper:"), m_leadDamper, true);
    layout->addWidget(parameters);

    auto *end = new QGroupBox(tr("Misson End"), this);
    auto *endLayout = new QVBoxLayout(end);
    m_endFirst = new QRadioButton(tr("Return to first waypoint"), end);
    m_endFirst->setObjectName(QStringLiteral("rbEndToFirst"));
    m_endLast = new QRadioButton(tr("End at last waypoint"), end);
    m_endLast->setObjectName(QStringLiteral("rbEndAtLast"));
    m_endRef = new QRadioButton(tr("Return to reference point"), end);
    m_endRef->setObjectName(QStringLiteral("rbEndToRef"));
    endLayout->addWidget(m_endFirst);
    endLayout->addWidget(m_endLast);
    endLayout->addWidget(m_endRef);
    layout->addWidget(end);
    layout->addStretch();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    // The button keeps its accept role under the new text, so it still leads to accept().
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Export"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &DiaExportLineMOOSBhv::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DiaExportLineMOOSBhv::reject);
    // clicked() reports user clicks but not setChecked(), which is why showSettings() calls
    // updateEnabled() itself.
    connect(m_refFirst, &QRadioButton::clicked, this, &DiaExportLineMOOSBhv::updateEnabled);
    connect(m_refUser, &QRadioButton::clicked, this, &DiaExportLineMOOSBhv::updateEnabled);

    showSettings(MOOSBhvSettings());
    restoreDialogGeometry(this, settingsGroup, QStringLiteral("geometry"));
}

DiaExportLineMOOSBhv::~DiaExportLineMOOSBhv() = default;

// The range must be in place before showSettings() sets a value, since larger values are cut to
// the maximum: a speed of 1500 would show as 1000. Two decimals mean that 1.234 comes back as
// 1.23.
QDoubleSpinBox *DiaExportLineMOOSBhv::addSpin(const QString &name, double maximum)
{
    auto *spin = new QDoubleSpinBox(this);
    spin->setObjectName(name);
    spin->setDecimals(2);
    spin->setRange(0.0, maximum);
    return spin;
}

// Reads the map into a fresh object, not into one built from the widgets, so entries made earlier
// in the dialog do not mix with the new settings.
void DiaExportLineMOOSBhv::setSettings(const PlannedLineExportSettings &settings)
{
    MOOSBhvSettings moos;
    moos.fromMap(settings.specificSettings);
    showSettings(moos);
}

void DiaExportLineMOOSBhv::showSettings(const MOOSBhvSettings &moos)
{
    const int index = m_crs->findData(moos.coordinateCRS);
    // A stored number without an entry gives -1; the first entry, without conversion, is chosen
    // then.
    m_crs->setCurrentIndex(index < 0 ? 0 : index);
    // Both calls are needed. Qt ignores unchecking the checked button of an exclusive group, so a
    // change from first waypoint to user defined takes effect only when the second button is
    // checked.
    m_refFirst->setChecked(moos.RefPointSameAsfirstWayPoint);
    m_refUser->setChecked(!moos.RefPointSameAsfirstWayPoint);
    m_lat->setText(QString::number(moos.RefPosLatitude, 'f', 8));
    m_lon->setText(QString::number(moos.RefPosLongitude, 'f', 8));
    m_speed->setValue(moos.Speed);
    m_capture->setValue(moos.CaptureRadius);
    m_slip->setValue(moos.SlipRadius);
    m_lead->setValue(moos.Lead);
    m_leadDamper->setValue(moos.LeadDamper);
    // An action that matches none of the three leaves the buttons as they are.
    if (moos.missionEndAction == MOOSBhvSettings::ReturnToReference)
        m_endRef->setChecked(true);
    else if (moos.missionEndAction == MOOSBhvSettings::ReturnToFirst)
        m_endFirst->setChecked(true);
    else if (moos.missionEndAction == MOOSBhvSettings::EndAtLast)
        m_endLast->setChecked(true);
    updateEnabled();
}

// The counterpart of showSettings(): a new option has to be added to both, or it would be lost
// between loading and export.
QVariantMap DiaExportLineMOOSBhv::specificSettings() const
{
    MOOSBhvSettings moos;
    moos.coordinateCRS = m_crs->currentData().toInt();
    moos.RefPointSameAsfirstWayPoint = m_refFirst->isChecked();
    // The position is read even while its fields are disabled, so it is kept for a later switch to
    // a user-defined reference.
    moos.RefPosLatitude = numberOrZero(m_lat->text());
    moos.RefPosLongitude = numberOrZero(m_lon->text());
    moos.Speed = m_speed->value();
    moos.CaptureRadius = m_capture->value();
    moos.SlipRadius = m_slip->value();
    moos.Lead = m_lead->value();
    moos.LeadDamper = m_leadDamper->value();
    // With no button checked, missionEndAction keeps the value a new MOOSBhvSettings starts with.
    if (m_endRef->isChecked())
        moos.missionEndAction = MOOSBhvSettings::ReturnToReference;
    else if (m_endFirst->isChecked())
        moos.missionEndAction = MOOSBhvSettings::ReturnToFirst;
    else if (m_endLast->isChecked())
        moos.missionEndAction = MOOSBhvSettings::EndAtLast;
    return moos.toMap();
}

// The position can be typed only for a user-defined reference. Disabling the fields does not clear
// their text.
void DiaExportLineMOOSBhv::updateEnabled()
{
    const bool user = m_refUser->isChecked();
    m_lat->setEnabled(user);
    m_lon->setEnabled(user);
}

void DiaExportLineMOOSBhv::accept()
{
    saveDialogGeometry(this, settingsGroup, QStringLiteral("geometry"));
    QDialog::accept();
}

// Cancelling also keeps the window geometry. The widgets are not reset, so the caller must go by
// the dialog result before using specificSettings().
void DiaExportLineMOOSBhv::reject()
{
    saveDialogGeometry(this, settingsGroup, QStringLiteral("geometry"));
    QDialog::reject();
}

} // namespace Tvl::Planning
