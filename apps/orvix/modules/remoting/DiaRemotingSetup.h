#pragma once

#include "acquisition/settings/RemotingSettings.h"

#include <QDialog>

#include <array>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// The advanced side of the remote display link: the link key both ends prove, where the
// server listens, payload compression and, per data class, the highest forwarding rate. The
// server and client role see what concerns them. Edits a copy; the caller takes it over
// after OK.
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
    // Closes with OK only for a key that can hold: none, or one of at least the shortest
    // length; otherwise the dialog says why and stays open.
    // Tests answer in place of the operator.
    virtual bool askRestoreDefaults();

private:
    void showSettings(const Tvl::OrvixShared::RemotingSettings &settings);
    void showLink(const Tvl::OrvixShared::RemotingSettings &settings);
    QGroupBox *createLinkBox();
    void onButtonClicked(QAbstractButton *button);
    void saveGeometrySetting();
    // The seven rate fields in row order.
    static std::array<qint32 Tvl::OrvixShared::RemotingSettings::*, 7> rateFields();

    Tvl::OrvixShared::RemotingSettings m_settings;
    QComboBox *m_compression = nullptr;
    QGroupBox *m_reduction = nullptr;
    std::array<QComboBox *, 7> m_rates {};
    QLineEdit *m_linkKey = nullptr;
    QLabel *m_linkKeyProblem = nullptr;
    QCheckBox *m_linkWithoutKey = nullptr;
    QComboBox *m_listenAddress = nullptr;
};
