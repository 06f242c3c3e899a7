#pragma once

#include "acquisition/settings/RemotingSettings.h"

#include <QDialog>

#include <array>

class QAbstractButton;
class QComboBox;
class QGroupBox;

// The server side of the remote display link: payload compression and, per data class, the
// highest forwarding rate. Edits a copy; the caller takes it over after OK.
class DiaRemotingSetup : public QDialog
{
    Q_OBJECT

public:
    explicit DiaRemotingSetup(
        const Tvl::OrvixShared::RemotingSettings &settings, QWidget *parent = nullptr);
    ~DiaRemotingSetup() override;

    Tvl::OrvixShared::RemotingSettings settings() const;

    void accept() override;
    void reject() override;

protected:
    // Tests answer in place of the operator.
    virtual bool askRestoreDefaults();

private:
    void showSettings(const Tvl::OrvixShared::RemotingSettings &settings);
    void onButtonClicked(QAbstractButton *button);
    void saveGeometrySetting();
    // The seven rate fields in row order.
    static std::array<qint32 Tvl::OrvixShared::RemotingSettings::*, 7> rateFields();

    Tvl::OrvixShared::RemotingSettings m_settings;
    QComboBox *m_compression = nullptr;
    QGroupBox *m_reduction = nullptr;
    std::array<QComboBox *, 7> m_rates {};
};
