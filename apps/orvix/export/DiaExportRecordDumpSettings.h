/*
 * Declares a dialog that works on its own copy of the export settings. Closing it hands nothing
 * out: the edited settings are read with exportSettings(), which computes them from the widgets at
 * each call.
 */
#pragma once

#include "export/ExportSettings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;

namespace GenericExport {

// Edits how the record dump frames each packet: header fields, separator and CR LF.
class DiaExportRecordDumpSettings : public QDialog
{
    Q_OBJECT

public:
    explicit DiaExportRecordDumpSettings(const ExportSettings &settings, QWidget *parent = nullptr);
    ~DiaExportRecordDumpSettings() override;

    ExportSettings exportSettings() const;

public slots:
    void accept() override;
    void reject() override;

private:
    QCheckBox *addCheck(QWidget *parent, const QString &object, const QString &text);

    // The settings as passed in. They are not changed by editing, and exportSettings() uses them
    // as the base for its result.
    ExportSettings m_settings;
    QGroupBox *m_header = nullptr;
    QCheckBox *m_date = nullptr;
    QCheckBox *m_time = nullptr;
    QCheckBox *m_deviceName = nullptr;
    QCheckBox *m_portName = nullptr;
    QCheckBox *m_byteCount = nullptr;
    QComboBox *m_separator = nullptr;
    QCheckBox *m_crlf = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};

} // namespace GenericExport
