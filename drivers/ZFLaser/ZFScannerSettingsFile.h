#pragma once

#include <QList>
#include <QMap>
#include <QString>

class QSettings;

// The scan presets per scanner model, in "ZFScannerSettings.ini": one group
// per model with "DefaultArguments" and preset keys "label;arguments".
class ZFScannerSettingsFile
{
public:
    struct ZFScanPreset
    {
        QString label;
        QString arguments;
    };

    struct ZFModelPresets
    {
        QString defaultArguments;
        QList<ZFScanPreset> presets;
    };

    using ModelTable = QMap<QString, ZFModelPresets>;

    // The file in the suite's settings folder, under "Orvix".
    static QString defaultPath();

    explicit ZFScannerSettingsFile(QString path = defaultPath());

    // Written with the built-in presets first when the file is missing.
    ModelTable load() const;
    // False with the reason when the file could not be written (the old one then stays).
    bool save(const ModelTable &table, QString *error = nullptr) const;
    static ModelTable builtIn();

    const QString &path() const { return m_path; }

private:
    static void writeTable(const ModelTable &table, QSettings &file);

    QString m_path;
};
