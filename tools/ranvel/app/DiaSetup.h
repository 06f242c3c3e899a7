/*
 * Declares a form that is run with exec() and, once accepted, read with settings(), while the
 * dialog object still exists. The class has no Q_OBJECT macro: its handlers are ordinary methods
 * connected by member pointer, and signals of its own would need the macro.
 */
#pragma once

#include "ranvel/app/RanvelSettings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class SourceTableManager;

// Ranvel's set-up: caster, stream from the caster's source table, login, the position sent
// to network streams, reconnection, window and the ports in use.
class DiaSetup : public QDialog
{
public:
    DiaSetup(const RanvelSettings &settings, QWidget *parent = nullptr);
    ~DiaSetup() override;

    // Built from the controls; fields without a control keep their defaults.
    RanvelSettings settings() const;

    void accept() override;
    void reject() override;

private:
    void buildForm();
    void loadSettings(const RanvelSettings &settings);
    void updateEnabledStates();
    void updatePortLabels();
    void onLoadStreamList();
    void onSourceTableReceived();
    QPushButton *portButton(QWidget *parent, const QString &name, int portIndex);
    void onChangePort();

    // Only the two port lists in this copy are edited and read back; the other values are held by
    // the controls.
    RanvelSettings m_working;
    // Null until the end of the constructor; a child of the dialog and deleted with it.
    SourceTableManager *m_sourceTable = nullptr;

    // The controls belong to their Qt parents, so these pointers own nothing.
    QComboBox *m_cmbHost = nullptr;
    QComboBox *m_cmbPortNumber = nullptr;
    QLineEdit *m_edtUserID = nullptr;
    QLineEdit *m_edtPassword = nullptr;
    QComboBox *m_cmbStreamID = nullptr;
    QRadioButton *m_rbStaticPos = nullptr;
    QRadioButton *m_rbDynamicPos = nullptr;
    QDoubleSpinBox *m_spLat = nullptr;
    QDoubleSpinBox *m_spLon = nullptr;
    QLabel *m_lbConnectionRxTimeout = nullptr;
    QSpinBox *m_spConnectionRxTimeout = nullptr;
    QLabel *m_lbTimeBetweenConnections = nullptr;
    QSpinBox *m_spTimeBetweenConnections = nullptr;
    QCheckBox *m_cbConnectOnStartup = nullptr;
    QCheckBox *m_cbAutoReconnect = nullptr;
    QCheckBox *m_cbAlwaysOnTop = nullptr;
    // In the arrays from here on, one index means one port, 0 to 2 for A to C.
    QGroupBox *m_gbPort[3] = {};
    QLabel *m_lbPort[3] = {};
    QCheckBox *m_cbRedirect[3] = {};
    QLabel *m_lbRedirect[3] = {};
    QPushButton *m_btnPort[3] = {};
    QPushButton *m_btnRedirect[3] = {};
};
