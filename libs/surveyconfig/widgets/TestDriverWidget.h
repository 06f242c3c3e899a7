#pragma once

#include "acquisition/packetizers/DataMessage.h"
#include "data/RawDataRouting.h"
#include "surveyconfig/Device.h"
#include "surveyconfig/DeviceDecodeSetup.h"
#include "surveyconfig/widgets/ITestWidget.h"

#include <QStringList>
#include <QTimer>

#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Tvl::IO {
class IPacketizer;
class PortControl;
class ThreadHandler;
} // namespace Tvl::IO

namespace Tvl::SurveyConfig::Devices {
class IDecoder;
}

namespace Tvl::SurveyConfigWidgetsIO {

// Opens a device's port as configured and prints every packet its driver cuts, with what
// the driver's decoder makes of it. No driver worker runs; the data go only to the screen.
class TestDriverWidget : public SurveyConfigWidgets::ITestWidget
{
    Q_OBJECT

public:
    // Packets shown per display tick at most; older ones of a larger batch are dropped.
    static constexpr int MaxPacketsPerBatch = 250;
    static constexpr int MaxRecordsShown = 7;

    TestDriverWidget();
    ~TestDriverWidget() override;

    bool setupTest(const SurveyConfig::Devices::Device &device,
        const SurveyConfig::Devices::Device &sharedDevice,
        const SurveyConfig::SystemCollection &systems) override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void buildForm();
    bool startTest();
    void takeNewPackets();
    void displayTick();
    void appendDecodingLines(const IO::DataMessage &packet, QStringList &lines);
    void setWindowTitleText(const QString &title);
    void appendLine(const QString &line);

    SurveyConfig::Devices::Device m_device;
    SurveyConfig::Devices::Device m_sharedDevice;
    Data::RawDataRouting m_routing;
    SurveyConfig::DeviceDecodeSetup m_decodeSetup;
    std::shared_ptr<SurveyConfig::Devices::IDecoder> m_decoder;
    std::shared_ptr<IO::IPacketizer> m_packetizer;
    std::shared_ptr<IO::PortControl> m_portControl;
    std::unique_ptr<IO::ThreadHandler> m_handler;
    std::vector<IO::DataMessage_Ptr> m_pending;
    bool m_overflow = false;
    QTimer m_timer;

    QLabel *m_lbDevice = nullptr;
    QLineEdit *m_edtParams = nullptr;
    QPushButton *m_btnPause = nullptr;
    QPlainTextEdit *m_teData = nullptr;
    QCheckBox *m_cbShowDecodingInfo = nullptr;
};

} // namespace Tvl::SurveyConfigWidgetsIO
