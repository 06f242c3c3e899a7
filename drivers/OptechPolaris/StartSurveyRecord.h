#pragma once

#include "platform/polaris/PolarisKitTypes.h"

#include <QtGlobal>

// The start parameters of a survey, written by the worker and read by the
// control session.
struct StartSurveyRecord
{
    quint8 scannerAddress[4] = { 192, 168, 0, 1 };
    qint32 connectTimeout = 5000;
    char surveyName[1024] = {};
    char contextName[1024] = {};
    Tvl::Platform::Polaris::ScanRegion scanRegion {};
    char16_t rawFileFolder[1024] = {};
    quint8 extCamTrigger = 0;
    qint32 extCamInterval = 0;
    qint32 surveyContinuousMode = 0;
    qint32 rtMode = 0;
    // A fixed region (pan start, stop and speed all 0) is put at the scanner's
    // current pan position only when this asks for it; otherwise "Fixed 0 deg"
    // means 0 degrees.
    bool panFromScanner = false;
};
