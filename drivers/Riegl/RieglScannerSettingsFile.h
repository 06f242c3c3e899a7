#pragma once

#include <QList>
#include <QMap>
#include <QString>

class QSettings;

// The measurement modes per scanner model, in "RieglScannerSettings.ini".
class RieglScannerSettingsFile
{
public:
    struct RieglScanMode
    {
        QString name;
        QString programme;
        double step = 0;
        // Name, programme and the step with four decimals, joined by ";".
        QString toText() const;
    };

    struct RieglModelSettings
    {
        QString name;
        double minimumFov = 0;
        double maximumFov = 360;
        bool supportPanning = true;
        QString defaultArguments;
        QList<RieglScanMode> modes;
    };

    using ModelTable = QMap<QString, RieglModelSettings>;

    static QString defaultPath();
    explicit RieglScannerSettingsFile(QString path = defaultPath());

    // Written with the built-in models first when the file is missing.
    ModelTable load() const;
    // False with the reason when the file could not be written (the old one then stays).
    bool save(const ModelTable &table, QString *error = nullptr) const;
    static ModelTable builtIn();

private:
    static void writeTable(const ModelTable &table, QSettings &file);

    QString m_path;
};
