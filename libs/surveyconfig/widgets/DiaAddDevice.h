#pragma once

#include "acquisition/drivers/DriverDescription.h"
#include "acquisition/drivers/DriverSystemPreview.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSplitter;
class QTextEdit;

namespace Tvl::SurveyConfigWidgets {

// Picks a driver for a new device, its name and which of the driver's default systems to
// create. Creates nothing itself.
class DiaAddDevice : public QDialog
{
    Q_OBJECT

public:
    explicit DiaAddDevice(QWidget *parent = nullptr);
    ~DiaAddDevice() override;

    QString getDriverDll() const;
    QString getDeviceName() const;
    // Empty while "Add Systems:" is unchecked.
    QList<OrvixShared::DriverSystemPreview> getSelectedSystems() const;

    // Kind order, names without regard to case, drivers without a kind last.
    static void sortDrivers(QList<OrvixShared::DriverDescription> &drivers);

public slots:
    void fillDriverComboBox();
    void onDriverChanged();
    void accept() override;
    void reject() override;

private:
    void buildForm();
    void fillSystems(const QString &driverKey);
    void updateEnabling();
    void setAllChecked(bool checked);
    void restoreSettings();
    void storeSettings();

    QList<OrvixShared::DriverDescription> m_drivers;
    bool m_nameEdited = false;
    QLineEdit *m_edtName = nullptr;
    QComboBox *m_cmbDriver = nullptr;
    QSplitter *m_splitter = nullptr;
    QLabel *m_lbDriverInfo = nullptr;
    QTextEdit *m_teInfo = nullptr;
    QCheckBox *m_cbAddSystems = nullptr;
    QListWidget *m_listSystems = nullptr;
    QPushButton *m_btnSelectAll = nullptr;
    QPushButton *m_btnSelectNone = nullptr;
};

} // namespace Tvl::SurveyConfigWidgets
