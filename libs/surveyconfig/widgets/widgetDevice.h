#pragma once

#include "acquisition/drivers/DriverDescription.h"
#include "surveyconfig/Device.h"
#include "surveyconfig/SystemCollection.h"
#include "surveyconfig/widgets/widgetBase.h"
#include "widgets/forms/QWidgetDialog.h"

#include <QList>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace Tvl::SurveyConfigWidgets {

class IOPropertiesWidget;
class ITestWidget;

// The page of one device: name, state, driver, port, the slots of the systems it feeds and
// the decoding options; opens the driver's information, set-up and test windows. Works on
// a copy of the device that storeItem hands back.
class widgetDevice : public widgetBase
{
    Q_OBJECT

public:
    widgetDevice(SurveyConfig::SurveyConfiguration *configuration, int pageFlags, QWidget *parent);
    ~widgetDevice() override;

    void setItem(SurveyConfig::ConfigBase *item) override;
    void storeItem(SurveyConfig::ConfigBase *item) override;
    int getItemType() override { return SurveyConfig::ItemTypeDevice; }
    QString pageTitle() override;
    void setIOFactory(IOFactoryBase *factory) override;

    // The open test window, or null.
    Widgets::QWidgetDialog *testDialog() const { return m_testDialog; }

signals:
    void supportedSystemChanged(int nDeviceID, int nSystemID, int nSlotID, QString sName);
    void deviceDriverChanged(int nDeviceID, QString sDriverDllName);
    void deviceChanged(Tvl::SurveyConfig::Devices::Device device,
        Tvl::SurveyConfig::Devices::Device snoopSource,
        Tvl::SurveyConfig::SystemCollection devSystems);
    void deviceActiveStateChanged(int nDeviceID, int nActiveState);

public slots:
    void onTestDialogDestroy();
    void onDriverComboChanged();
    void onActiveStateChanged();
    void onCellChanged(int row, int col);
    void onSlotTextChanged(const QString &text);
    void onWidgetChanged(QWidget *widget) override;

    void showDriverInfo();
    void showDriverSettings();
    void testDriver();

private:
    void buildForm();
    void fillDriverCombo();
    void selectDriverOfDevice();
    void fillSystemsTable();
    QList<QPair<QString, int>> snoopCandidates() const;
    SurveyConfig::Devices::Device snoopSource() const;
    SurveyConfig::SystemCollection deviceSystems() const;
    void storeControls();
    // The slot id a slot text names: an entry's id, or the text as a number (0 if none).
    static int slotOfText(QComboBox *combo, const QString &text);
    void emitDeviceChanged();

    SurveyConfig::Devices::Device m_device;
    IOFactoryBase *m_factory = nullptr;
    QPointer<Widgets::QWidgetDialog> m_testDialog;
    ITestWidget *m_testWidget = nullptr;
    QList<OrvixShared::DriverDescription> m_drivers;
    int m_capabilities = 0;
    // Whether the port editor, the checksum box and the decoding options were offered at
    // the last load; what was not offered is stored back untouched.
    bool m_portOffered = false;
    bool m_checksumOffered = false;
    bool m_optionsOffered = false;

    QLineEdit *m_edtName = nullptr;
    QLabel *m_lbUsed = nullptr;
    QComboBox *m_cmbActive = nullptr;
    QComboBox *m_cmbDriver = nullptr;
    QPushButton *m_btnDriverInfo = nullptr;
    QGroupBox *m_gbIOSettings = nullptr;
    IOPropertiesWidget *m_ioSettings = nullptr;
    QGroupBox *m_gbDriverDecoding = nullptr;
    QTableWidget *m_tableSystems = nullptr;
    QPushButton *m_btnDriverSettings = nullptr;
    QPushButton *m_btnTestDriver = nullptr;
    QGroupBox *m_gbOptions = nullptr;
    QRadioButton *m_rbTimeDecoded = nullptr;
    QRadioButton *m_rbTimeArrival = nullptr;
    QCheckBox *m_cbChecksum = nullptr;
    QCheckBox *m_cbRecordRaw = nullptr;
};

} // namespace Tvl::SurveyConfigWidgets
