#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

// Exports a recording through the export dialog's settings, as an operator would: to 7k with
// the multibeam device selected, which must give the sent records byte for byte, and to XTF
// with the recorded positioning system, whose file a reader of the XTF layout must read with
// the sent positions (latitude, longitude in degrees).
void expectExportsOfRecording(const QString &rawPath, const QString &outFolder, int multibeamDevice,
    const std::vector<QByteArray> &sentRecords,
    const std::vector<std::pair<double, double>> &sentPositions);
