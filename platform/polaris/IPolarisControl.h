#pragma once

#include "platform/polaris/IPlsControlCallback.h"

#include <QString>

namespace Tvl::Platform::Polaris {

// The scanner's control object of the kit. Requests return at once and are
// answered later through the registered callback, on the kit's thread; the
// immediate calls answer at once.
class IPolarisControl
{
public:
    virtual ~IPolarisControl();

    virtual void prepare() = 0;
    // Once this returns, the callback registered before is no longer called.
    virtual void registerCallback(IPlsControlCallback *callback) = 0;
    // The IPv4 address as a 32-bit word in network byte order.
    virtual int startConnect(quint32 address) = 0;
    virtual void disconnect() = 0;
    virtual bool isConnected() const = 0;

    // Requests.
    virtual void getSoftwareVersion() = 0;
    virtual void getSerialNumber() = 0;
    virtual void getDiskInfo() = 0;
    virtual void getModelNumber() = 0;
    virtual void setProjectContext(const SPlsFileName &context) = 0;
    virtual void listSurveys() = 0;
    virtual void getPanPosition() = 0;
    virtual void surveyExternalCamTriggerMode(qint32 mode, qint32 interval) = 0;
    virtual void surveyStart(const SPlsFileName &name, qint32 continuousMode, qint32 surveyType) = 0;
    virtual void surveyStop() = 0;
    virtual void deleteSurvey(const SPlsFileName &name) = 0;

    // Answered at once.
    virtual void setSurveyName(const SPlsFileName &name) = 0;
    virtual int scanRegionCount() const = 0;
    virtual void removeScanRegion(int index) = 0;
    virtual void addScanRegion(const ScanRegion &region) = 0;
    virtual void setSurveyCameraSettings(qint32 a, qint32 b, const SPlsFileName &configFile) = 0;
    // Seconds since the last PPS pulse and the last serial record; all ones when none yet.
    virtual void lastPpsAndSerial(quint64 &pps, quint64 &serial) const = 0;
    // All ones until the scanner has listed its hardware.
    virtual quint32 availableHardware() const = 0;
    // Empty for a code without text.
    virtual QString generalMessageText(qint32 code) const = 0;
};

} // namespace Tvl::Platform::Polaris
