#pragma once

#include <QByteArray>
#include <QString>

// The JSF messages Orvix sends Discover on the control connection.
namespace EdgeTechMessages {

constexpr int MaxFileNameLength = 255;

QByteArray message3033Request();
QByteArray message3033WithData();
// Logging under the complete base name of the raw file, cut to 255 characters.
QByteArray startLogging(const QString &rawFilePath);
QByteArray stopLogging();
QByteArray loggingRequest();
QString fileNameOf(const QString &rawFilePath);

} // namespace EdgeTechMessages
