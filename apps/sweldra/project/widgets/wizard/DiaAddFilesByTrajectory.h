#pragma once

#include <QDialog>
#include <QString>

#include <vector>

class QLabel;
class QLineEdit;
class QRadioButton;

// Picks raw files by way of a trajectory: the files it was made from, all of them or those
// with fixed anomalies, found in a raw-file folder.
class DiaAddFilesByTrajectory : public QDialog
{
    Q_OBJECT

public:
    struct Row
    {
        QString rawFile;
        QString foundPath;
        int editCount = 0;
    };

    DiaAddFilesByTrajectory(const QString &rawFolder, QWidget *parent = nullptr);
    ~DiaAddFilesByTrajectory() override;

    QStringList selectedFiles() const;
    int countFiles(bool allFiles, bool foundOnly) const;
    // Reads the trajectory's raw-file table and edit marks; false when it cannot be read.
    bool readTrajectory(const QString &path);
    void setRawFolder(const QString &folder);
    const std::vector<Row> &rows() const { return m_rows; }
    QLabel *statusLabel() const { return m_status; }
    QRadioButton *allFilesButton() const { return m_allFiles; }
    QRadioButton *editedFilesButton() const { return m_editedFiles; }

public slots:
    void accept() override;
    void reject() override;

private:
    void offerLastTrajectory();
    void selectTrajectory();
    void selectRawFolder();
    void resolvePaths();
    void updateStatus();
    void storeSettings();

    std::vector<Row> m_rows;
    // Of the last read that failed, when the reader told why (a file cut while read).
    QString m_readError;
    QString m_editedBase;
    QString m_allBase;
    QLineEdit *m_trajectory = nullptr;
    QLineEdit *m_rawFolder = nullptr;
    QRadioButton *m_editedFiles = nullptr;
    QRadioButton *m_allFiles = nullptr;
    QLabel *m_status = nullptr;
};
