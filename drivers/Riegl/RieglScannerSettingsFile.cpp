#include "RieglScannerSettingsFile.h"

#include "RieglLog.h"

#include "util/IniSettings.h"
#include "util/widgets/AppStartup.h"

#include <QFileInfo>
#include <QSettings>

#include <algorithm>

QString RieglScannerSettingsFile::RieglScanMode::toText() const
{
    return name + QStringLiteral(";") + programme + QStringLiteral(";")
        + QString::number(step, 'f', 4);
}

QString RieglScannerSettingsFile::defaultPath()
{
    return Tvl::AppUtil::appSettingsFolder(false) + QStringLiteral("/Orvix/RieglScannerSettings.ini");
}

RieglScannerSettingsFile::RieglScannerSettingsFile(QString path)
    : m_path(std::move(path))
{ }

RieglScannerSettingsFile::ModelTable RieglScannerSettingsFile::builtIn()
{
    using Mode = RieglScanMode;
    const QList<Mode> vz400 = { { "1. HIGH SPEED, 125KHz, 0.1 deg", "1", 0.1 },
        { "2. HIGH SPEED, 125KHz, 0.05 deg", "1", 0.05 },
        { "3. HIGH SPEED, 125KHz, 0.01 deg", "1", 0.01 }, { "4. LONG RANGE, 0.5 deg", "1", 0.05 },
        { "5. REFLECTOR HS, 0.5 deg", "2", 0.05 } };
    const QList<Mode> vz400i = { { "1. 125KHz, 0.1 deg", "1", 0.1 },
        { "2. 125KHz, 0.05 deg", "1", 0.05 }, { "3. 125KHz, 0.018 deg", "1", 0.018 },
        { "4. 250KHz, 0.1 deg", "2", 0.1 }, { "5. 250KHz, 0.05 deg", "2", 0.05 },
        { "6. 250KHz, 0.018 deg", "2", 0.018 }, { "7. 500KHz, 0.1 deg", "3", 0.1 },
        { "8. 500KHz, 0.05 deg", "3", 0.05 }, { "9. 500KHz, 0.018 deg", "3", 0.018 } };
    const QList<Mode> vq250 = { { "1. 50Khz, 0.09 deg, 13 Hz", "0", 0.09 },
        { "2. 100Khz, 0.09 deg, 26 Hz", "1", 0.09 }, { "3. 150Khz, 0.09 deg, 59 Hz", "2", 0.09 },
        { "4. 200Khz, 0.09 deg, 52 Hz", "3", 0.09 }, { "5. 300Khz, 0.09 deg, 79 Hz", "4", 0.09 },
        { "6. 300Khz, 0.07 deg, 63 Hz", "4", 0.072 }, { "7. 300Khz, 0.04 deg, 31 Hz", "4", 0.036 },
        { "8. 300Khz, 0.02 deg, 16 Hz", "4", 0.018 }, { "9. 300Khz, 0.01 deg, 8 Hz", "4", 0.009 } };
    const QList<Mode> vz2000 = { { "1. 50KHz, 0.1 deg", "1", 0.1 },
        { "2. 50KHz, 0.05 deg", "1", 0.05 }, { "3. 50KHz, 0.018 deg", "1", 0.018 },
        { "4. 100KHz, 0.1 deg", "2", 0.1 }, { "5. 100KHz, 0.05 deg", "2", 0.05 },
        { "6. 100KHz, 0.018 deg", "2", 0.018 }, { "7. 300KHz, 0.1 deg", "3", 0.1 },
        { "8. 300KHz, 0.05 deg", "3", 0.05 }, { "9. 300KHz, 0.018 deg", "3", 0.018 },
        { "10. 600KHz, 0.1 deg", "4", 0.018 }, { "11. 600KHz, 0.05 deg", "4", 0.018 },
        { "12. 600KHz, 0.018 deg", "4", 0.018 }, { "13. 1200KHz, 0.1 deg", "5", 0.018 },
        { "14. 1200KHz, 0.05 deg", "5", 0.018 }, { "15. 1200KHz, 0.018 deg", "5", 0.018 } };
    ModelTable table;
    const auto add = [&](const char *name, bool panning, double minimum, double maximum,
                         const QList<Mode> &modes) {
        table.insert(QString::fromLatin1(name),
            { QString::fromLatin1(name), minimum, maximum, panning, QString(), modes });
    };
    add("VZ-400", true, 30, 130, vz400);
    add("VZ-400i", true, 30, 130, vz400i);
    add("VQ-250", false, 0, 360, vq250);
    add("VZ-2000", true, 30, 130, vz2000);
    add("VZ-2000i", true, 30, 130, vz2000);
    return table;
}

RieglScannerSettingsFile::ModelTable RieglScannerSettingsFile::load() const
{
    ModelTable table;
    QSettings file(m_path, Tvl::Util::iniSettingsFormat());
    if (!QFileInfo::exists(m_path)) {
        // Read back from these settings, which hold the built-in table when it could not be
        // written; the online widget shows the log.
        writeTable(builtIn(), file);
        QString error;
        if (!Tvl::Util::syncSettings(file, &error))
            rieglLog().warning(
                QStringLiteral("The scanner models were not saved to '%1': %2").arg(m_path, error));
    }
    for (const QString &group : file.childGroups()) {
        file.beginGroup(group);
        RieglModelSettings model;
        model.name = group;
        model.defaultArguments = file.value(QStringLiteral("DefaultArguments")).toString();
        model.supportPanning = file.value(QStringLiteral("SupportPanning"), false).toBool();
        model.minimumFov = file.value(QStringLiteral("MinimumFOV"), 0.0).toDouble();
        model.maximumFov = file.value(QStringLiteral("MaximumFOV"), 0.0).toDouble();
        for (const QString &key : file.childKeys()) {
            const QStringList parts
                = file.value(key).toString().split(QLatin1Char(';'), Qt::SkipEmptyParts);
            if (parts.size() == 3)
                model.modes.append({ parts[0], parts[1], parts[2].toDouble() });
        }
        file.endGroup();
        std::stable_sort(model.modes.begin(), model.modes.end(),
            [](const RieglScanMode &a, const RieglScanMode &b) { return a.name < b.name; });
        if (!model.modes.isEmpty())
            table.insert(group, model);
    }
    return table;
}

bool RieglScannerSettingsFile::save(const ModelTable &table, QString *error) const
{
    QSettings file(m_path, Tvl::Util::iniSettingsFormat());
    writeTable(table, file);
    return Tvl::Util::syncSettings(file, error);
}

void RieglScannerSettingsFile::writeTable(const ModelTable &table, QSettings &file)
{
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        file.beginGroup(it.key());
        file.setValue(QStringLiteral("DefaultArguments"), it->defaultArguments);
        file.setValue(QStringLiteral("SupportPanning"), it->supportPanning);
        file.setValue(QStringLiteral("MinimumFOV"), it->minimumFov);
        file.setValue(QStringLiteral("MaximumFOV"), it->maximumFov);
        int number = 1;
        for (const RieglScanMode &mode : it->modes)
            file.setValue(QStringLiteral("Command%1").arg(number++), mode.toText());
        file.endGroup();
    }
}
