#pragma once

#include "decode/heave/IDelayedHeaveReader.h"

#include <QDialog>

#include <memory>
#include <vector>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace Tvl::Traject {
class Trajectory;
}

// Loads a delayed-heave file, shows how it covers the trajectory and, on Apply, hands the
// records (negated when subtracting) to the caller; the trajectory is not changed here.
class DiaDelayedHeave : public QDialog
{
    Q_OBJECT

public:
    using HeaveRecords = std::vector<Tvl::Decode::DelayedHeave::DelayedHeaveSample>;

    DiaDelayedHeave(const Tvl::Traject::Trajectory &trajectory, QWidget *parent = nullptr);
    ~DiaDelayedHeave() override;

    std::shared_ptr<HeaveRecords> heaveData() const { return m_heave; }
    int status() const;
    void loadFile(const QString &path);

public slots:
    void accept() override;
    void reject() override;
    void onBrowseFile();
    void enableControls();
    void onAskLoadLastFile();
    void onExplore();
    void onViewHeave();

protected:
    virtual bool askYesNo(const QString &title, const QString &text);
    virtual void showCritical(const QString &title, const QString &text);
    virtual QString chooseHeaveFile(const QString &start);

private:
    void saveSettings();

    const Tvl::Traject::Trajectory &m_trajectory;
    std::shared_ptr<HeaveRecords> m_heave;
    double m_firstPointTime = 0.0;
    double m_lastPointTime = 0.0;
    int m_pointCount = 0;
    Tvl::Decode::DelayedHeave::DelayedHeaveSample m_first;
    Tvl::Decode::DelayedHeave::DelayedHeaveSample m_last;
    QString m_lastFile;
    QString m_lastFilter;

    QLineEdit *m_edtFile = nullptr;
    QLabel *m_lbFirstRecord = nullptr;
    QLabel *m_lbLastRecord = nullptr;
    QLabel *m_lbRecordCount = nullptr;
    QLabel *m_lbStatus = nullptr;
    QRadioButton *m_rbAdd = nullptr;
    QRadioButton *m_rbSubtract = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};
