#pragma once

#include "surveyconfig/PortProperties.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QWidget>

#include <set>

class QComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;

namespace Tvl::Widgets {
class QStackedWidgetEx;
}

namespace Tvl::SurveyConfigWidgets {

// Edits one device's port record: the connection type and the fields of that type. The
// record is copied in with setIOProperties and read back with ioProperties; a field whose
// control still shows what was loaded comes back exactly as it was stored.
class IOPropertiesWidget : public QWidget
{
    Q_OBJECT

public:
    // More multi-UDP ports than this are not opened: each one is a socket.
    static constexpr int MaxMultiUdpPorts = 256;

    explicit IOPropertiesWidget(QWidget *parent = nullptr);
    ~IOPropertiesWidget() override;

    // False while the multi-UDP port text holds parts that are left out.
    bool multiUdpPortsValid() const { return m_multiUdpPortsValid; }

    // The ports of a multi-UDP text: 1 to 65535, at most MaxMultiUdpPorts of them (the
    // lowest). valid is cleared when a part does not read, lies outside that span or is cut.
    static std::set<int32_t> multiUdpPortsFromText(const QString &text, bool *valid);

signals:
    void IOTypeChanged();

public slots:
    void setUDPAdaptors(const QList<QPair<QString, QString>> &adaptors);
    void setAvailableSerialPorts(const QList<QPair<QString, int>> &ports);
    void setAvailableDevicesForSnooping(const QList<QPair<QString, int>> &devices);
    void setIOProperties(const Tvl::SurveyConfig::Devices::sPortProperties &props,
        bool bIncludeUdp, bool bIncludeSerial, bool bIncludeTcpClient, bool bIncludeTcpServer,
        bool bIncludeSnooping, bool bIncludePseudoPort);
    Tvl::SurveyConfig::Devices::sPortProperties ioProperties();
    void onConnectionTypeChanged(int nSelIndex);
    void fillIOTypeComboBox();
    void fillTCPIPNumber(const Tvl::SurveyConfig::Devices::sPortProperties &props);

private:
    // What the controls showed after the last fill; a control that still shows it is
    // untouched.
    struct ShownValues
    {
        QString serialPort;
        int baudIndex = -1;
        int dataBitsIndex = -1;
        int parityIndex = -1;
        int stopBitsIndex = -1;
        QString udpAdaptor;
        QString multiUdpAdaptor;
        QString multiUdpPorts;
        int udpPort = 0;
        int tcpPort = 0;
        int tcpAddress[4] = {};
        int snoopIndex = -1;
    };

    void buildForm();
    void fillControls();
    void updateMultiUdpMark();
    QString adaptorAddress(QComboBox *combo, const QString &shown, bool keep) const;

    SurveyConfig::Devices::sPortProperties m_stored;
    bool m_includeUdp = false;
    bool m_includeSerial = true;
    bool m_includeTcpClient = true;
    bool m_includeTcpServer = true;
    bool m_includeSnooping = false;
    bool m_includePseudo = false;
    bool m_multiUdpPortsValid = true;
    ShownValues m_shown;

    QComboBox *m_cmbIOType = nullptr;
    Widgets::QStackedWidgetEx *m_stack = nullptr;
    QComboBox *m_cmbSerialPort = nullptr;
    QComboBox *m_cmbBaudRate = nullptr;
    QComboBox *m_cmbDataBits = nullptr;
    QComboBox *m_cmbParity = nullptr;
    QComboBox *m_cmbStopBits = nullptr;
    QComboBox *m_cmbUdpAdaptor = nullptr;
    QSpinBox *m_spPortUdp = nullptr;
    QLabel *m_lbOutputPortOffset = nullptr;
    QComboBox *m_cmbMultiUdpAdaptor = nullptr;
    QLineEdit *m_edtMultiUdpPorts = nullptr;
    QLabel *m_lbMultiUdpOutputPortOffset = nullptr;
    QLabel *m_lbTcpAddress = nullptr;
    QSpinBox *m_spTcpAddr[4] = {};
    QSpinBox *m_spPortTcp = nullptr;
    QComboBox *m_cmbSnoopDevices = nullptr;
};

} // namespace Tvl::SurveyConfigWidgets
