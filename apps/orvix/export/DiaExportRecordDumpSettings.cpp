/*
 * Builds the dialog for the raw record dump, fills it from the AdvancedSettings map and turns the
 * widgets back into such a map. The constructor reads the map once; after that the widgets hold
 * the state and m_settings stays as it was passed in. exportSettings() combines the two on
 * request, so accept() and reject() only save the geometry and close the dialog.
 */
#include "export/DiaExportRecordDumpSettings.h"

#include "export/ExporterBinaryDumpSettings.h"

#include "planning/widgets/DialogGeometry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace GenericExport {

namespace {

// The constructor restores the geometry from the same group and key that accept() and reject()
// save to, so a change here must reach all three.
const QString settingsGroup = QStringLiteral("DiaExportRecordDumpSettings");

} // namespace

DiaExportRecordDumpSettings::DiaExportRecordDumpSettings(
    const ExportSettings &settings, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
{
    setWindowTitle(QStringLiteral("Raw Record Dump Settings"));
    auto *layout = new QVBoxLayout(this);
    m_header = new QGroupBox(QStringLiteral("Add Header before record"), this);
    m_header->setObjectName("gbHeader");
    m_header->setCheckable(true);
    // The form layout has to be on m_header before the first addCheck(), which casts its parent's
    // layout to QFormLayout without a check.
    auto *headerLayout = new QFormLayout(m_header);
    m_date = addCheck(m_header, "cbArrDate", "Arrival Date");
    m_time = addCheck(m_header, "cbArrTime", "Arrival Time (UTC)");
    m_deviceName = addCheck(m_header, "dbDeviceName", "Device Name");
    m_portName = addCheck(m_header, "cbPortName", "Arrival Port Name");
    m_byteCount = addCheck(m_header, "cbByteCount", "Number of Bytes");
    m_separator = new QComboBox(m_header);
    m_separator->setObjectName("cmbSep");
    headerLayout->addRow(QStringLiteral("Separation Character:"), m_separator);
    layout->addWidget(m_header);
    auto *options = new QGroupBox(QStringLiteral("Options"), this);
    options->setObjectName("groupBox");
    auto *optionsLayout = new QVBoxLayout(options);
    m_crlf = new QCheckBox(QStringLiteral("Add CR/LF after record"), options);
    m_crlf->setObjectName("cbAddCRLF");
    optionsLayout->addWidget(m_crlf);
    layout->addWidget(options);
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->setObjectName("buttonBox");
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &DiaExportRecordDumpSettings::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &DiaExportRecordDumpSettings::reject);

    const std::pair<const char *, const char *> separators[] = { { "COMMA", "," },
        { "SPACE", " " }, { "TAB", "\t" }, { "DASH", "-" }, { "COLON", ":" }, { "SEMICOLON", ";" } };
    for (const auto &entry : separators)
        m_separator->addItem(QString::fromLatin1(entry.first), QString::fromLatin1(entry.second));

    ExporterBinaryDumpSettings dump;
    dump.fromMap(m_settings.AdvancedSettings);
    // Unticking the group disables the boxes inside it but leaves their ticks alone, so the chosen
    // fields are kept while the header is off.
    m_header->setChecked(dump.AddHeader);
    m_crlf->setChecked(dump.AddCRLFFooter);
    m_date->setChecked(dump.hasField(ExporterBinaryDumpSettings::FieldDate));
    m_time->setChecked(dump.hasField(ExporterBinaryDumpSettings::FieldTime));
    m_deviceName->setChecked(dump.hasField(ExporterBinaryDumpSettings::FieldDeviceName));
    m_portName->setChecked(dump.hasField(ExporterBinaryDumpSettings::FieldPortName));
    m_byteCount->setChecked(dump.hasField(ExporterBinaryDumpSettings::FieldByteCount));
    // The item data is compared, not the visible text. A stored semicolon gives index 5 and is
    // selected; a stored # gives -1, shows COMMA, and exportSettings() then returns the comma.
    const int index = m_separator->findData(dump.Separator);
    m_separator->setCurrentIndex(index >= 1 ? index : 0);
    Tvl::Planning::restoreDialogGeometry(this, settingsGroup, QStringLiteral("geometry"));
}

DiaExportRecordDumpSettings::~DiaExportRecordDumpSettings() = default;

QCheckBox *DiaExportRecordDumpSettings::addCheck(
    QWidget *parent, const QString &object, const QString &text)
{
    auto *check = new QCheckBox(text, parent);
    check->setObjectName(object);
    static_cast<QFormLayout *>(parent->layout())->addRow(check);
    return check;
}

ExportSettings DiaExportRecordDumpSettings::exportSettings() const
{
    ExporterBinaryDumpSettings dump;
    dump.fromMap(m_settings.AdvancedSettings);
    dump.AddHeader = m_header->isChecked();
    dump.AddCRLFFooter = m_crlf->isChecked();
    // Without this the fields read from m_settings would stay in, and unticking a box could not
    // remove its field.
    dump.clearFields();
    // The order in which the dump writes the fields.
    const std::pair<QCheckBox *, int> fields[] = { { m_date, ExporterBinaryDumpSettings::FieldDate },
        { m_time, ExporterBinaryDumpSettings::FieldTime },
        { m_deviceName, ExporterBinaryDumpSettings::FieldDeviceName },
        { m_byteCount, ExporterBinaryDumpSettings::FieldByteCount },
        { m_portName, ExporterBinaryDumpSettings::FieldPortName } };
    // With date, byte count and port name ticked, the port name is added last, although the form
    // lists it above the byte count.
    for (const auto &field : fields)
        if (field.first->isChecked())
            dump.addField(field.second);
    dump.Separator = m_separator->currentData().toString();
    // Only AdvancedSettings is replaced; the other export settings go back as they came in.
    ExportSettings result = m_settings;
    result.AdvancedSettings = dump.toMap();
    return result;
}

void DiaExportRecordDumpSettings::accept()
{
    Tvl::Planning::saveDialogGeometry(this, settingsGroup, QStringLiteral("geometry"));
    QDialog::accept();
}

void DiaExportRecordDumpSettings::reject()
{
    // Escape and the window's close button also arrive here, so the geometry is kept however the
    // dialog is closed.
    Tvl::Planning::saveDialogGeometry(this, settingsGroup, QStringLiteral("geometry"));
    QDialog::reject();
}

} // namespace GenericExport
