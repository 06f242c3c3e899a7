#pragma once

#include <QWizardPage>

class QListWidget;
class QPushButton;
struct sCreateFromRawData;

// The raw files a trajectory is made from: added one by one, by folder or from group files.
class PageAddFiles : public QWizardPage
{
    Q_OBJECT

public:
    explicit PageAddFiles(sCreateFromRawData *data, QWidget *parent = nullptr);
    ~PageAddFiles() override;

    void initializePage() override;
    bool validatePage() override;
    bool isComplete() const override;
    int nextId() const override { return 2; }

    // Appends the paths not listed yet, in native separators.
    void addFilesToList(const QStringList &paths);
    QStringList listedFiles() const;

    // The files named by a PDS sub file or a HYPACK catalog that exist, and for the others
    // "<group file> - <path>".
    static void readGroupFile(const QString &groupFile, QStringList &found, QStringList &missing);

public slots:
    void OnAddFolder();
    void OnAddGroupFile();
    void OnAddFiles();
    void OnRemoveFiles();
    void OnRemoveAll();
    void OnSelectionChanged();

protected:
    virtual QStringList chooseFiles(const QStringList &filters, QString &selectedFilter);
    virtual QString chooseFolder();
    virtual QStringList chooseGroupFiles();
    virtual bool askYesNo(const QString &text);
    virtual void showCritical(const QString &text);

private:
    sCreateFromRawData *m_data;
    QListWidget *m_list = nullptr;
    QPushButton *m_btnRemove = nullptr;
    QPushButton *m_btnRemoveAll = nullptr;
};
