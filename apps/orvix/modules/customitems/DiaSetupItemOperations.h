#pragma once

#include "surveyconfig/settings/CustomItemSettingsCollection.h"

#include <QDialog>

class QTabWidget;

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

namespace CustomItems {

class WidgetItemOperations;

// Edits every custom item of a configuration, one tab per type; gives back the new
// collection and never changes the configuration itself.
class DiaSetupItemOperations : public QDialog
{
    Q_OBJECT

public:
    explicit DiaSetupItemOperations(
        const Tvl::SurveyConfig::SurveyConfiguration &configuration, QWidget *parent = nullptr);
    ~DiaSetupItemOperations() override;

    Tvl::SurveyConfig::CustomItemSettingsCollection customItems() const;

    void accept() override;
    void reject() override;

    QTabWidget *tabs() const { return m_tabs; }

protected:
    // Tests read the message in place of the operator.
    virtual void showError(const QString &message);

private:
    void updateTabText(int count);
    void saveSettings();

    const Tvl::SurveyConfig::SurveyConfiguration &m_configuration;
    QTabWidget *m_tabs = nullptr;
    WidgetItemOperations *m_posCompare = nullptr;
    WidgetItemOperations *m_generic = nullptr;
    WidgetItemOperations *m_keyMap = nullptr;
};

} // namespace CustomItems
