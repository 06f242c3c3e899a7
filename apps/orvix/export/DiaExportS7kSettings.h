/*
 * Declares a dialog with three alike groups of widgets, each of which stands for one system id in
 * the export settings. The result is read with exportSettings(), not delivered by accept().
 */
#pragma once

#include "export/ExportSettings.h"

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QRadioButton;

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
} // namespace Tvl::SurveyConfig

namespace GenericExport {

// Chooses the systems whose data replace the sonar's own position, heading and attitude
// records in a 7k export.
class DiaExportS7kSettings : public QDialog
{
    Q_OBJECT

public:
    // The configuration is used only to fill the lists during construction; no reference to it is
    // kept.
    DiaExportS7kSettings(const ExportSettings &settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration, QWidget *parent = nullptr);
    ~DiaExportS7kSettings() override;

    ExportSettings exportSettings() const;

public slots:
    void accept() override;
    void reject() override;

private:
    // The widgets of one group box. The pointers are null until addGroup() has returned, and the
    // widgets belong to the box, not to this struct.
    struct Group
    {
        QRadioButton *raw = nullptr;
        QRadioButton *create = nullptr;
        QComboBox *list = nullptr;
    };

    Group addGroup(const QString &object, const QString &title, const QString &name,
        const QString &record, const QString &listName);
    void updateControls();
    // fieldOf() and show() must agree that id 0 means the raw record stream.
    static int fieldOf(const Group &group);
    static void show(Group &group, int id);

    ExportSettings m_settings;
    Group m_position;
    Group m_heading;
    Group m_motion;
    QDialogButtonBox *m_buttons = nullptr;
};

} // namespace GenericExport
