/*
 * Declares a dialog that edits a copy of the export settings, with one list per source system and
 * ticks for the optional outputs. The edited settings are obtained from exportSettings().
 */
#pragma once

#include "export/ExportSettings.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGroupBox;
namespace Tvl::Util {
class IUserPrompt;
}

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
} // namespace Tvl::SurveyConfig

namespace GenericExport {

// Chooses which systems of the recorded configuration feed the packets of an XTF export.
class DiaExportXTFSettings : public QDialog
{
    Q_OBJECT

public:
    // The configuration is needed only during construction, to fill the lists. A null prompt
    // selects message boxes.
    DiaExportXTFSettings(const ExportSettings &settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration, QWidget *parent = nullptr,
        std::shared_ptr<Tvl::Util::IUserPrompt> prompt = nullptr);
    ~DiaExportXTFSettings() override;

    ExportSettings exportSettings() const;

public slots:
    void accept() override;
    void reject() override;

private:
    QComboBox *addList(QWidget *parent, const QString &object, const QString &label);
    void load();
    void updateControls();

    ExportSettings m_settings;
    // Not null after construction, so accept() uses it without a check.
    std::shared_ptr<Tvl::Util::IUserPrompt> m_prompt;
    // What fillSingleBeam() returned for the first channel. While false, the sub-bottom box is
    // disabled and kept unticked.
    bool m_anyTrace = false;
    QGroupBox *m_gbPos = nullptr;
    QGroupBox *m_gbMbe = nullptr;
    // This group and m_gbPos have no tick and are not disabled by updateControls(), so their
    // systems can be chosen at any time.
    QGroupBox *m_gbAtt = nullptr;
    QGroupBox *m_gbSbp = nullptr;
    QComboBox *m_pos = nullptr;
    QComboBox *m_mbe1 = nullptr;
    QComboBox *m_mbe2 = nullptr;
    QComboBox *m_heading = nullptr;
    QComboBox *m_mru = nullptr;
    QCheckBox *m_storeSbe = nullptr;
    QComboBox *m_sbe1 = nullptr;
    QComboBox *m_sbe2 = nullptr;
    QComboBox *m_sbe3 = nullptr;
    QCheckBox *m_storeSbp = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};

} // namespace GenericExport
