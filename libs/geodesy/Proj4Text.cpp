#include "geodesy/Proj4Text.h"

#include "geodesy/GdalData.h"
#include "geodesy/ProjectionCollection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <proj.h>

namespace Tvl {
namespace GDALWrapper {

namespace {

const QString keyGeoidGrids = QStringLiteral("geoidgrids");
const QString keyNadGrids = QStringLiteral("nadgrids");
const QString keyWktExt = QStringLiteral("wktext");
const QString keyVerticalShift = QStringLiteral("tvlvshift");
const QString keyGeoidWgs84 = QStringLiteral("tvlgeoidwgs84");
const QString keyDescription = QStringLiteral("tvldescr");
const QString noGrid = QStringLiteral("@null");

Proj4ParameterMap parsed(const QString &text)
{
    Proj4ParameterMap parameters;
    parseProj4Parameters(text, parameters);
    return parameters;
}

QString suiteGridFolder()
{
    return gdalDataFolder() + QStringLiteral("/grids");
}

// PROJ's folders as it reports them, read once: PROJ_DATA or its user folder and installed data.
const QStringList &projSearchFolders()
{
    static const QStringList folders = [] {
        const PJ_INFO info = proj_info();
        const QString text = QFile::decodeName(info.searchpath != nullptr ? info.searchpath : "");
        return text.split(QDir::listSeparator(), Qt::SkipEmptyParts);
    }();
    return folders;
}

// One entry of a grid list, "@" (an optional grid) kept in front.
QString resolvedGrid(const QString &entry, const QString &gridFolder)
{
    const bool optional = isOptionalGrid(entry);
    const QString name = gridEntryName(entry);
    if (name.isEmpty() || entry == noGrid || QFileInfo(name).isAbsolute()
        || name.contains(gridFolder))
        return entry;
    QString path = locateGridFile(name);
    if (path.isEmpty())
        path = gridFolder + QLatin1Char('/') + name;
    return (optional ? QStringLiteral("@") : QString()) + QDir::toNativeSeparators(path);
}

} // namespace

bool isOptionalGrid(const QString &entry)
{
    return entry.startsWith(QLatin1Char('@'));
}

QString gridEntryName(const QString &entry)
{
    return isOptionalGrid(entry) ? entry.mid(1) : entry;
}

QString locateGridFile(const QString &name)
{
    if (name.isEmpty())
        return QString();
    if (QFileInfo(name).isAbsolute())
        return QFileInfo::exists(name) ? name : QString();
    const QString suite = suiteGridFolder() + QLatin1Char('/') + name;
    if (QFileInfo::exists(suite))
        return suite;
    for (const QString &folder : projSearchFolders()) {
        const QString path = folder + QLatin1Char('/') + name;
        if (QFileInfo::exists(path))
            return path;
    }
    return QString();
}

bool parseProj4Parameters(const QString &text, Proj4ParameterMap &parameters)
{
    parameters.clear();
    const QStringList pieces = text.simplified().split(QLatin1Char('+'), Qt::SkipEmptyParts);
    for (const QString &piece : pieces) {
        const QStringList parts = piece.trimmed().split(QLatin1Char('='), Qt::SkipEmptyParts);
        if (parts.size() == 1)
            parameters.insert(parts.at(0), QString());
        else if (parts.size() == 2)
            parameters.insert(parts.at(0), parts.at(1));
    }
    return !parameters.isEmpty();
}

QString composeProj4Parameters(const Proj4ParameterMap &parameters)
{
    QString text;
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += QLatin1Char('+') + it.key();
        if (!it.value().isEmpty())
            text += QLatin1Char('=') + it.value();
    }
    return text;
}

void mergeProj4Parameters(Proj4ParameterMap &parameters, const QString &text)
{
    const Proj4ParameterMap added = parsed(text);
    for (auto it = added.cbegin(); it != added.cend(); ++it)
        parameters.insert(it.key(), it.value());
}

void resolveGridPaths(QString &text)
{
    if (text.isEmpty())
        return;
    const QString gridFolder = QDir::toNativeSeparators(suiteGridFolder());
    Proj4ParameterMap parameters = parsed(text);
    bool usesGrid = false;
    for (const QString &key : { keyGeoidGrids, keyNadGrids }) {
        auto it = parameters.find(key);
        if (it == parameters.end() || it.value() == noGrid)
            continue;
        usesGrid = true;
        QStringList entries = unquotedGridList(it.value()).split(QLatin1Char(','));
        for (QString &entry : entries)
            entry = resolvedGrid(entry, gridFolder);
        it.value() = gridListValue(entries);
    }
    if (usesGrid && !parameters.contains(keyWktExt))
        parameters.insert(keyWktExt, QString());
    text = composeProj4Parameters(parameters);
}

QString gridListValue(const QStringList &entries)
{
    // PROJ reads a value in double quotes as one, blanks included.
    const QString list = entries.join(QLatin1Char(','));
    return list.contains(QLatin1Char(' ')) ? QLatin1Char('"') + list + QLatin1Char('"') : list;
}

QString unquotedGridList(const QString &value)
{
    const QChar quote = QLatin1Char('"');
    if (value.size() >= 2 && value.startsWith(quote) && value.endsWith(quote))
        return value.mid(1, value.size() - 2);
    return value;
}

QString takeGeoidGrids(QString &text)
{
    Proj4ParameterMap parameters = parsed(text);
    const auto it = parameters.constFind(keyGeoidGrids);
    if (it == parameters.cend())
        return QString();
    const QString geoid = keyGeoidGrids + QLatin1Char('=') + it.value();
    parameters.remove(keyGeoidGrids);
    text = composeProj4Parameters(parameters);
    return geoid;
}

SuiteParameters extractSuiteParameters(const QString &text)
{
    SuiteParameters result;
    Proj4ParameterMap parameters = parsed(text);
    if (parameters.contains(keyVerticalShift))
        result.verticalShift = parameters.take(keyVerticalShift).toDouble();
    if (parameters.contains(keyGeoidWgs84)) {
        parameters.remove(keyGeoidWgs84);
        const auto geoid = parameters.constFind(keyGeoidGrids);
        if (geoid != parameters.cend() && geoid.value() != noGrid) {
            result.geoidRelativeToWgs84 = true;
            result.geoidParameter = QStringLiteral("+geoidgrids=") + geoid.value();
            parameters.remove(keyGeoidGrids);
        }
    }
    result.remainingText = composeProj4Parameters(parameters);
    return result;
}

bool replaceUnknownEllipsoid(QString &text)
{
    Proj4ParameterMap parameters = parsed(text);
    if (parameters.value(QStringLiteral("ellps")) != QLatin1String("clrk80ign"))
        return false;
    parameters.remove(QStringLiteral("ellps"));
    parameters.insert(QStringLiteral("a"), QStringLiteral("6378249.2"));
    parameters.insert(QStringLiteral("b"), QStringLiteral("6356515"));
    text = composeProj4Parameters(parameters);
    return true;
}

bool isGeographicProj4(const QString &text)
{
    return parsed(text).value(QStringLiteral("proj")) == QLatin1String("longlat");
}

QString proj4Description(const QString &text)
{
    return parsed(text).value(keyDescription);
}

void appendDescription(QString &text, const QString &description)
{
    if (!description.isEmpty())
        text += QStringLiteral(" +") + keyDescription + QLatin1Char('=') + description;
}

QString proj4ProjectionName(const QString &text)
{
    const ProjectionCollection projections;
    const sProjectionInfo *info = projections.find(parsed(text).value(QStringLiteral("proj")));
    return info == nullptr ? QStringLiteral("??") : info->name;
}

QString proj4ParameterByText(const QString &key, const QString &text)
{
    const int at = text.indexOf(key);
    if (key.isEmpty() || at < 0)
        return QString();
    const int next = text.indexOf(QLatin1Char('+'), at + key.size());
    const QString piece = text.mid(at, next < 0 ? -1 : next - at);
    const QStringList parts = piece.split(QLatin1Char('='), Qt::SkipEmptyParts);
    return parts.size() < 2 ? QString() : parts.at(1).trimmed();
}

} // namespace GDALWrapper
} // namespace Tvl
