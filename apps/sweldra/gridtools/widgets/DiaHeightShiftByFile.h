#pragma once

#include "editing/operations/SopShiftPingHeightByTable.h"
#include "gridtools/widgets/DiaHeightShiftTableBase.h"

#include <memory>

class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;

namespace Tvl::Util {
class IProgress;
}

// "Shift Entire Survey by Tide File": loads a tide file (".tid", QINSy ".txt", Hypack ".tdx"),
// shows how it covers the point times with a time offset, and on OK hands the table, offset and
// sign applied, to the table shift.
class DiaHeightShiftByFile : public DiaHeightShiftTableBase
{
    Q_OBJECT

public:
    explicit DiaHeightShiftByFile(ProjectManagement &project, QWidget *parent = nullptr);

    std::shared_ptr<TideTable> tideTable() const { return m_table; }
    int overlapStatus() const;
    static QString longStatusText(int status);
    static QString shortStatusText(int status);
    // By the extension in lower case: "txt" 2, "tdx" 3, any other 1.
    static int formatOfFile(const QString &path);

    // (applied, signed hours).
    std::pair<bool, double> timeOffset() const;
    void setTimeOffset(bool applied, double hours);
    // False, with an empty table, when the file gives no record or was not read whole; error
    // then names the file and what was not read where the reader told it (cut while read).
    bool loadTideTable(
        const QString &path, Tvl::Util::IProgress *progress, QString *error = nullptr);

public slots:
    void onBrowseFile();
    void enableControls();
    void onAskLoadLastFile();
    void onViewTide();
    void onGetOffsetToUTC();
    void accept() override;
    void reject() override;

protected:
    void readFile(const QString &path) override;
    void readLastFileOnRequest() override { onAskLoadLastFile(); }

private:
    void saveSettings();

    std::shared_ptr<TideTable> m_table;
    Tvl::Decode::Tide::TideRecord m_first;
    Tvl::Decode::Tide::TideRecord m_last;
    QRadioButton *m_add = nullptr;
    QRadioButton *m_subtract = nullptr;
    QComboBox *m_offsetMode = nullptr;
    QSpinBox *m_hours = nullptr;
    QSpinBox *m_minutes = nullptr;
    QLabel *m_hourLabel = nullptr;
    QLabel *m_minuteLabel = nullptr;
};
