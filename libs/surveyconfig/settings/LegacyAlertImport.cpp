/*
 * Fills an alert set-up from a separate XML file and can then rename that file. The outer loop
 * visits start elements at whatever depth they occur and hands each Alert to readLegacyAlert,
 * which consumes its children so that their ID and Name are not met again outside. Alerts are
 * stored as they are read, so a false result can still leave a partly filled set-up.
 */
#include "surveyconfig/settings/LegacyAlertImport.h"

#include "surveyconfig/ConfigXml.h"
#include "surveyconfig/settings/AlertSetup.h"
#include "util/FilePaths.h"

#include <QFile>
#include <QXmlStreamReader>

namespace Tvl::SurveyConfig {

namespace {

AlertDef readLegacyAlert(QXmlStreamReader &reader)
{
    AlertDef definition;
    const QString element = QStringLiteral("Alert");
    if (!Xml::isStartOf(reader, element))
        return definition;
    while (Xml::readNextWithin(reader, element)) {
        if (!reader.isStartElement())
            continue;
        // The name refers to the reader's current token and must not be used once elementText has
        // moved on; the else-if chain ends after one read.
        const auto name = reader.name();
        if (name == QLatin1String("Type")) {
            definition.type = Xml::toInt(Xml::elementText(reader));
        } else if (name == QLatin1String("ID")) {
            definition.id = Xml::toInt(Xml::elementText(reader));
        } else if (name == QLatin1String("Name")) {
            definition.itemText = Xml::elementText(reader);
        } else if (name == QLatin1String("DataID")) {
            definition.dataId = Xml::elementText(reader);
        } else if (name == QLatin1String("LowerLimit")) {
            definition.lowerLimit = Xml::toDouble(Xml::elementText(reader));
            // The mere presence of the element switches the limit on, so a lower limit of 0 is a
            // real limit.
            definition.useLowerLimit = true;
        } else if (name == QLatin1String("UpperLimit")) {
            definition.upperLimit = Xml::toDouble(Xml::elementText(reader));
            definition.useUpperLimit = true;
        }
    }
    return definition;
}

bool hasAlertId(const AlertSetup &setup, int32_t id)
{
    for (const AlertDef &alert : setup.alerts) {
        if (alert.id == id)
            return true;
    }
    return false;
}

} // namespace

bool importLegacyAlertSetup(AlertSetup &setup, const QString &folder, bool rename)
{
    // Done before the file is opened, so a missing file also clears the set-up.
    setup.reset();
    const QString path = Util::joinPath(folder, QStringLiteral("AlertSetup.xml"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;

    QXmlStreamReader reader(&file);
    bool rootSeen = false;
    bool formatMatches = false;
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        const auto name = reader.name();
        if (name == QLatin1String("Tarvelin")) {
            rootSeen = true;
        } else if (name == QLatin1String("Format")) {
            formatMatches = Xml::elementText(reader) == QLatin1String("AlertSetup");
        } else if (name == QLatin1String("EnableAlarmSound")) {
            setup.beepOnAlert = Xml::elementText(reader) == QLatin1String("YES");
        } else if (name == QLatin1String("Alert")) {
            AlertDef definition = readLegacyAlert(reader);
            if (definition.type == 0)
                continue;
            // With two alerts of ID 3 the first keeps 3 and the second is passed on with 0;
            // otherwise it could replace the first.
            if (hasAlertId(setup, definition.id))
                definition.id = 0;
            setup.addOrReplaceAlert(definition);
        }
    }
    const bool readWhole = !reader.hasError();
    // Closed before the rename because some platforms, Windows among them, refuse to rename an
    // open file.
    file.close();
    // QFile::rename does not overwrite: if the ".upgraded" file already exists, the original keeps
    // its name.
    if (rename)
        QFile::rename(path, path + QStringLiteral(".upgraded"));
    return rootSeen && formatMatches && readWhole;
}

} // namespace Tvl::SurveyConfig
