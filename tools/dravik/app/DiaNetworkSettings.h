/*
 * Declares a dialog that keeps its values in members apart from the widgets, so the getters still
 * answer after the dialog has closed.
 */
#pragma once

#include <QDialog>

class QLineEdit;
class QSpinBox;

// The IP address and port number of one endpoint.
class DiaNetworkSettings : public QDialog
{
    Q_OBJECT

public:
    explicit DiaNetworkSettings(QWidget *parent = nullptr);
    ~DiaNetworkSettings() override;

    void setValues(
        const QString &name, qint32 connectionType, qint32 portNumber, const QString &ip);
    QString ipText() const { return m_ip; }
    qint32 portNumber() const { return m_portNumber; }
    qint32 connectionType() const { return m_connectionType; }

public slots:
    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_name;
    // Carried for the caller only; no widget shows or changes it.
    qint32 m_connectionType = 0;
    qint32 m_portNumber = 2000;
    QString m_ip;

    // The dialog is the Qt parent of these widgets and deletes them.
    QLineEdit *m_edtSocketName = nullptr;
    QLineEdit *m_edtIPAddress = nullptr;
    QSpinBox *m_sbPortNumber = nullptr;
};
