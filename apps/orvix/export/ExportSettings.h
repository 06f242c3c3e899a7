#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <set>

class QSettings;

namespace GenericExport {

// What one export of recorded raw files is to do; kept in the program settings between uses.
struct ExportSettings
{
    static constexpr int FormatNone = 0;
    static constexpr int FormatS7K = 1;
    static constexpr int FormatBinaryDump = 2;
    static constexpr int FormatGenericASCII = 3;
    static constexpr int FormatOdomDSO = 4;
    static constexpr int FormatXTF = 5;

    QStringList InputFiles;
    bool ExportToSingleFile = false;
    bool ExportConfig = false;
    bool ExportSvp = false;
    bool IncludeRunInOut = false;
    // The output file in single-file mode, the output folder otherwise.
    QString ExportPath;
    int ExportFormatID = FormatNone;
    // Each format reads its own keys from here.
    QVariantMap AdvancedSettings;
    std::set<int> SelectedDevices;

    void reset();
    // Into the group the caller has opened.
    void writeSettings(QSettings &settings) const;
    void readSettings(QSettings &settings);
};

} // namespace GenericExport
