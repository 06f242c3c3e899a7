#pragma once

#include "surveyconfig/ImportItems.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QDialog>
#include <QList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace Tvl::SurveyConfigWidgets {

// Picks items of another survey configuration (a file) to import, or of the edited one to
// copy. Changes no configuration itself: the editor merges what it hands back.
class DiaImportItems : public QDialog
{
    Q_OBJECT

public:
    using ItemRef = SurveyConfig::ImportItemEntry;

    // With a configuration: copy mode, its vehicles and devices only.
    explicit DiaImportItems(
        const SurveyConfig::SurveyConfiguration *copySource = nullptr, QWidget *parent = nullptr);
    ~DiaImportItems() override;

    QList<ItemRef> getSelectedItems() const;
    SurveyConfig::SurveyConfiguration getSourceConfiguration() const { return m_source; }
    // False (table as it was) for a file that holds no configuration.
    bool loadFile(const QString &path);

public slots:
    void accept() override;
    void reject() override;

private:
    void buildForm();
    void fillTable();
    void updateCount();
    void setAllChecked(bool checked);
    void browse();
    void askForLastFile();
    void storeSettings();
    bool readSource(const QString &path, SurveyConfig::SurveyConfiguration &source) const;

    SurveyConfig::SurveyConfiguration m_source;
    bool m_copyMode;
    QString m_sourcePath;
    QGroupBox *m_gbSelectItems = nullptr;
    QLineEdit *m_edtFile = nullptr;
    QTableWidget *m_table = nullptr;
    QLabel *m_lbSelected = nullptr;
};

} // namespace Tvl::SurveyConfigWidgets
