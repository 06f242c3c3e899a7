#pragma once

#include "decode/heave/DelayedHeaveCoverage.h"
#include "editing/operations/SopShiftPingHeightByTable.h"
#include "gridtools/widgets/DiaHeightShiftTableBase.h"

#include <memory>

class QRadioButton;

namespace Tvl::Util {
class IProgress;
}

// "Shift Delayed Heave": loads a heave file, shows how it covers the point times and hands the
// table (sign chosen) to the table shift on OK.
class DiaHeightShiftDelayedHeave : public DiaHeightShiftTableBase
{
    Q_OBJECT

public:
    explicit DiaHeightShiftDelayedHeave(ProjectManagement &project, QWidget *parent = nullptr);

    std::shared_ptr<HeaveTable> heaveTable() const { return m_table; }
    int overlapStatus() const;
    static QString longStatusText(int status);
    static QString shortStatusText(int status);
    // The preview's records (at most the first 10000) and title.
    static size_t previewCount(size_t records)
    {
        return std::min(records, Tvl::Decode::DelayedHeave::previewLimit);
    }
    static QString previewTitle(const QString &fileName, size_t records);

    // error: as loadSortedHeaveFile's.
    bool loadHeaveTable(
        const QString &path, Tvl::Util::IProgress *progress, QString *error = nullptr);

public slots:
    void onBrowseFile();
    void enableControls();
    void onAskLoadLastFile();
    void onViewHeave();
    void accept() override;
    void reject() override;

protected:
    void readFile(const QString &path) override;
    void readLastFileOnRequest() override { onAskLoadLastFile(); }

private:
    void saveSettings();

    std::shared_ptr<HeaveTable> m_table;
    Tvl::Decode::DelayedHeave::DelayedHeaveSample m_first;
    Tvl::Decode::DelayedHeave::DelayedHeaveSample m_last;
    QRadioButton *m_add = nullptr;
    QRadioButton *m_subtract = nullptr;
};
