#pragma once

#include <QWizardPage>

struct AddFilesWizardData;

namespace Tvl::ProcWidgets {
class MbeProcSettingsWidget;
}

// The processing settings of the raw files.
class PageRawConfig : public QWizardPage
{
    Q_OBJECT

public:
    PageRawConfig(AddFilesWizardData *data, QWidget *parent = nullptr);
    ~PageRawConfig() override;

    void initializePage() override;
    void cleanupPage() override;
    bool validatePage() override;
    bool isComplete() const override;
    int nextId() const override { return 5; }

    Tvl::ProcWidgets::MbeProcSettingsWidget *settingsWidget() const { return m_widget; }

private:
    AddFilesWizardData *m_data;
    Tvl::ProcWidgets::MbeProcSettingsWidget *m_widget = nullptr;
};
