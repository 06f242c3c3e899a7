#pragma once

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Tvl::Util {
class IUserPrompt;
}

// "Split ASCII File": picks a text file and a number of parts and cuts it into them beside it.
class DiaSplitFile : public QDialog
{
    Q_OBJECT

public:
    // No prompt: message boxes over the dialog.
    DiaSplitFile(QWidget *parent, const QString &startFolder,
        std::shared_ptr<Tvl::Util::IUserPrompt> prompt = nullptr);

    // Takes a chosen file; an empty name (a cancelled file dialog) keeps the previous choice.
    void chooseFile(const QString &path);
    const QString &fileName() const { return m_fileName; }
    // The splitter's status of the last split, -1 before any.
    int lastStatus() const { return m_lastStatus; }

public slots:
    void onSplit();
    void onSelectFile();
    void onClose();
    void onSplitPartsChanged();
    void reject() override;

private:
    void updateDisplay();
    int partCount() const;

    QString m_fileName;
    QString m_startFolder;
    int m_lastStatus = -1;
    std::shared_ptr<Tvl::Util::IUserPrompt> m_prompt;
    QLineEdit *m_edtFileName = nullptr;
    QComboBox *m_cbSplitParts = nullptr;
    QLabel *m_lblFileSizeInfo = nullptr;
    QPushButton *m_btnSplit = nullptr;
};
