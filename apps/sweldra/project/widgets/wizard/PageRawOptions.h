#pragma once

#include <QWizardPage>

#include <memory>

struct AddFilesWizardData;
class AreaFilterControls;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// The options of the result files made from raw data and of their import.
class PageRawOptions : public QWizardPage
{
    Q_OBJECT

public:
    PageRawOptions(AddFilesWizardData *data, QWidget *parent = nullptr);
    ~PageRawOptions() override;

    void initializePage() override;
    void cleanupPage() override;
    bool validatePage() override;
    bool isComplete() const override { return true; }
    int nextId() const override { return -1; }

    QCheckBox *prefixCheck() const { return m_usePrefix; }
    QLineEdit *prefixEdit() const { return m_prefix; }
    QCheckBox *classificationCheck() const { return m_setClassification; }
    QComboBox *classificationCombo() const { return m_classification; }
    QGroupBox *variousGroup() const { return m_various; }
    QCheckBox *copyRawCheck() const { return m_copyRaw; }

private:
    void updateEnabled();
    void storeOptions();

    AddFilesWizardData *m_data;
    bool m_hasOwnRaw = false;
    QCheckBox *m_includeRejected = nullptr;
    QCheckBox *m_usePrefix = nullptr;
    QLineEdit *m_prefix = nullptr;
    QCheckBox *m_setClassification = nullptr;
    QComboBox *m_classification = nullptr;
    std::unique_ptr<AreaFilterControls> m_areaFilter;
    QGroupBox *m_various = nullptr;
    QCheckBox *m_copyRaw = nullptr;
    QLabel *m_rawInfo = nullptr;
};
