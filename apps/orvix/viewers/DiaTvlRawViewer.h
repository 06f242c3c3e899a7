#pragma once

#include "viewers/RawRecordList.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Tvl::Util {
class IUserPrompt;
}
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSplitter;

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}
namespace Tvl::Widgets {
class GridCtrl;
}

// Shows a recorded own file record by record: a table filtered by device, and for the
// selected record its general information, its raw text and its decoded items.
class DiaTvlRawViewer : public QDialog
{
    Q_OBJECT

public:
    using FileChooser = std::function<QString(const QString &start)>;

    DiaTvlRawViewer(const QString &defaultPath, QWidget *parent = nullptr,
        std::shared_ptr<Tvl::Util::IUserPrompt> prompt = nullptr, FileChooser chooser = nullptr);
    ~DiaTvlRawViewer() override;

    // Reads the file and shows it, as "Open..." does once a file is chosen.
    void openFile(const QString &path);
    const RawRecordList &records() const { return m_records; }
    const std::vector<int> &rowIndex() const { return m_rowIndex; }
    Tvl::Widgets::GridCtrl *table() const { return m_table; }

    void onOpenFile();
    void onViewSurveyConfig();
    // Saves a copy as XML; tells the operator when the file could not be written.
    bool saveConfigurationAs(
        const Tvl::SurveyConfig::SurveyConfiguration &configuration, const QString &path);
    void fillRecordView(int filterId);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildForm();
    void fillFilter();
    void onRecordSelected();
    void showRecord(const RawRecordEntry &entry);
    void showGeneralInfo(const RawRecordEntry &entry);
    QString deviceText(int deviceId) const;
    void saveSettings() const;

    RawRecordList m_records;
    std::vector<int> m_rowIndex;
    QString m_lastFile;
    std::shared_ptr<Tvl::Util::IUserPrompt> m_prompt;
    FileChooser m_chooser;
    bool m_filterConnected = false;

    QSplitter *m_splitter = nullptr;
    QComboBox *m_filter = nullptr;
    Tvl::Widgets::GridCtrl *m_table = nullptr;
    QLineEdit *m_recordType = nullptr;
    QLineEdit *m_recordSize = nullptr;
    QLineEdit *m_rawRecordType = nullptr;
    QLineEdit *m_device = nullptr;
    QLineEdit *m_recordCount = nullptr;
    QLineEdit *m_decoder = nullptr;
    QLineEdit *m_arrivalTime = nullptr;
    QLineEdit *m_decodedTime = nullptr;
    QLineEdit *m_dataType = nullptr;
    QLineEdit *m_systems = nullptr;
    QPlainTextEdit *m_raw = nullptr;
    QPlainTextEdit *m_parsed = nullptr;
    QPushButton *m_open = nullptr;
    QPushButton *m_viewConfig = nullptr;
};
