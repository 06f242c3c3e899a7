#pragma once

#include "platform/polaris/PolarisKitTypes.h"

#include <QString>

namespace Tvl::Platform::Polaris {

// What the control kit calls, on a thread of its own, for every response,
// notification and data record of the scanner. The slots are in the kit's
// order; this layer carries those the suite acts on.
class IPlsControlCallback
{
public:
    virtual ~IPlsControlCallback();

    virtual void connectionNotification(qint32 a, qint32 b) = 0;
    virtual void secondConnectionNotification(qint32 a, qint32 b) = 0;
    virtual void softwareVersion(const SoftwareVersionRecord &record) = 0;
    virtual void serialNumber(qint32 value) = 0;
    virtual void setSystemTime(qint32 flag) = 0;
    virtual void diskInfo(float total, float free) = 0;
    virtual void modelNumber(qint32 value) = 0;
    virtual void extCamTrigger(qint32 value) = 0;
    virtual void panPosition(float position) = 0;
    virtual void wirelessRadioMode(qint32 mode) = 0;
    virtual void listSurveys(qint32 count, const SPlsFileName *names) = 0;
    virtual void deleteSurvey(qint32 code) = 0;
    virtual void surveyStart(qint32 code) = 0;
    virtual void surveyStop(qint32 code) = 0;
    virtual void scanIndex(qint32 index) = 0;
    virtual void setProjectContext(qint32 code) = 0;
    virtual void errorMessage(qint32 a, qint32 b, qint32 c) = 0;
    virtual void generalMessage(qint32 code) = 0;
    virtual void surveyProgress(qint32 a, qint32 b, float c, quint64 d) = 0;
    virtual void startScan(qint32 value) = 0;
    virtual void endScan(qint32 value) = 0;
    virtual void scanData(const char *bytes, qint32 length) = 0;
    virtual void scanHeader(const char *bytes, qint32 length) = 0;
    virtual void ppsRecord(const char *bytes, qint32 length) = 0;
    virtual void nmeaRecord(const char *bytes, qint32 length) = 0;
    virtual void alert(const QString &text) = 0;
};

} // namespace Tvl::Platform::Polaris
