#pragma once

#include <QList>
#include <QMap>
#include <QString>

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
    void save(const ModelTable &table) const;
    static ModelTable builtIn();

private:
    QString m_path;
};
