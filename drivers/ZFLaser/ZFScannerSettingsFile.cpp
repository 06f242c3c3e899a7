/*
 * Keeps the scan presets of the scanner models in an ini file, with a built-in table for the first
 * run. load() writes that table when the file is missing, then parses the settings into a sorted
 * table; save() writes a caller's table to the same path. Both go through writeTable() and
 * syncSettings(). An object holds just the path, so every load() or save() opens its own
 * QSettings.
 */
#include "ZFScannerSettingsFile.h"

#include "ZFLog.h"

#include "util/IniSettings.h"
#include "util/widgets/AppStartup.h"

#include <QFileInfo>
#include <QSettings>

#include <algorithm>

QString ZFScannerSettingsFile::defaultPath()
{
    return Tvl::AppUtil::appSettingsFolder(false) + QStringLiteral("/Orvix/ZFScannerSettings.ini");
}

ZFScannerSettingsFile::ZFScannerSettingsFile(QString path)
    : m_path(std::move(path))
{ }

ZFScannerSettingsFile::ModelTable ZFScannerSettingsFile::builtIn()
{
    // The number in front of a label sets its place in the list, because load() sorts labels as
    // text. The leading zero keeps that order past nine entries: "10." would sort before "2." but
    // sorts after "02.".
    const QList<ZFScanPreset> series5000 = {
        { QStringLiteral("01. 12Hz 32KHz"), QStringLiteral("-resolution l -quality h") },
        { QStringLiteral("02. 12Hz 127KHz"), QStringLiteral("-resolution h -quality h") },
        { QStringLiteral("03. 25Hz 254KHz"), QStringLiteral("-resolution h -quality n") },
        { QStringLiteral("04. 25Hz 1016KHz"), QStringLiteral("-resolution uh -quality l") },
        { QStringLiteral("05. 50Hz 127KHz"), QStringLiteral("-resolution l -quality l") },
        { QStringLiteral("06. 50Hz 508KHz"), QStringLiteral("-resolution h -quality l") },
        { QStringLiteral("07. 50Hz 1016Khz"), QStringLiteral("-resolution sh -quality l") },
    };
    const QList<ZFScanPreset> series9000 = {
        { QStringLiteral("1. 100Hz 1016Khz"), QStringLiteral("-resolution h -quality n") },
        { QStringLiteral("2. 50Hz 508Khz"), QStringLiteral("-resolution h -quality h") },
        { QStringLiteral("3. 50Hz 1016Khz"), QStringLiteral("-resolution sh -quality h") },
        { QStringLiteral("4. 50Hz 254Khz"), QStringLiteral("-resolution l -quality h") },
        { QStringLiteral("5. 100Hz 508Khz"), QStringLiteral("-resolution l -quality n") },
        { QStringLiteral("6. 200Hz 1016Khz"), QStringLiteral("-resolution l -quality l") },
    };
    ModelTable table;
    table.insert(QStringLiteral("5010X"), { QString(), series5000 });
    table.insert(QStringLiteral("5016"), { QString(), series5000 });
    table.insert(QStringLiteral("9012A"), { QString(), series9000 });
    table.insert(QStringLiteral("9012M"), { QString(), series9000 });
    return table;
}

ZFScannerSettingsFile::ModelTable ZFScannerSettingsFile::load() const
{
    ModelTable table;
    QSettings file(m_path, Tvl::Util::iniSettingsFormat());
    if (!QFileInfo::exists(m_path)) {
        // Read back from these settings, which hold the built-in table when it could not be
        // written; the online widget shows the log.
        writeTable(builtIn(), file);
        QString error;
        if (!Tvl::Util::syncSettings(file, &error))
            zfLog().warning(
                QStringLiteral("The scanner models were not saved to '%1': %2").arg(m_path, error));
    }
    for (const QString &model : file.childGroups()) {
        file.beginGroup(model);
        ZFModelPresets group;
        group.defaultArguments = file.value(QStringLiteral("DefaultArguments")).toString();
        // childKeys() returns "DefaultArguments" too, so a default of the form "x;y" also becomes
        // a preset.
        for (const QString &key : file.childKeys()) {
            const QStringList parts
                = file.value(key).toString().split(QLatin1Char(';'), Qt::SkipEmptyParts);
            // Empty parts are gone before the count: "a;;b" gives label "a" with arguments "b",
            // while "a;b;c" and "nothing" are passed over without a log line.
            if (parts.size() == 2)
                group.presets.append({ parts[0], parts[1] });
        }
        file.endGroup();
        // Compares text, not numbers, so "10. quick" comes before "9. slow". Presets with equal
        // labels keep the order of their keys.
        std::stable_sort(group.presets.begin(), group.presets.end(),
            [](const ZFScanPreset &a, const ZFScanPreset &b) { return a.label < b.label; });
        // A group without a usable preset is left out, even if it has default arguments, so
        // callers see that model as unknown.
        if (!group.presets.isEmpty())
            table.insert(model, group);
    }
    return table;
}

bool ZFScannerSettingsFile::save(const ModelTable &table, QString *error) const
{
    QSettings file(m_path, Tvl::Util::iniSettingsFormat());
    writeTable(table, file);
    return Tvl::Util::syncSettings(file, error);
}

void ZFScannerSettingsFile::writeTable(const ModelTable &table, QSettings &file)
{
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        file.beginGroup(it.key());
        file.setValue(QStringLiteral("DefaultArguments"), it->defaultArguments);
        // Keys run Command1, Command2 and so on; load() ignores these names. Neither label nor
        // arguments may contain a semicolon, the separator load() splits at.
        int number = 1;
        for (const ZFScanPreset &preset : it->presets)
            file.setValue(QStringLiteral("Command%1").arg(number++),
                preset.label + QStringLiteral(";") + preset.arguments);
        file.endGroup();
    }
}
