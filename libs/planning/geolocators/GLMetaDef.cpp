/*
 * Reads a comma-separated definition into a map of types by key, plus labels and value lists for
 * the meta fields, and answers look-ups from them. parse() clears everything, checks the first
 * line, hands the non-empty lines to parseLine() and only then loads the icons, since these are
 * looked up for the types already stored. An unknown key or index gives a fallback or an empty
 * result instead of an error.
 */
#include "planning/geolocators/GLMetaDef.h"

#include "planning/geolocators/GLItems.h"

#include "util/FilePaths.h"
#include "util/TextFiles.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace Tvl::GL {

namespace {

const QString header = QStringLiteral("#Tarvelin GL MetaDef");
const QString labelsTag = QStringLiteral("#MetaFieldLabels");
const QString valuesTag = QStringLiteral("#MetaFieldValues");
constexpr int minimumLines = 4;
constexpr int typeFields = 13;
// Counted from 0, the presets are fields 8 to 12, so a row of 13 fields just holds them all.
constexpr int firstPresetField = 8;
constexpr int presetCount = 5;

} // namespace

bool GLMetaDef::parse(const QString &fileName)
{
    clear();
    QStringList lines;
    if (!Util::readTextLines(lines, fileName) || lines.size() < minimumLines)
        return false;
    const QStringList first = lines.first().split(QLatin1Char(','), Qt::KeepEmptyParts);
    if (first.size() < 2 || !first.first().contains(header))
        return false;
    for (const QString &line : lines) {
        if (!line.isEmpty())
            parseLine(line);
    }
    const QFileInfo info(fileName);
    // The name comes from the file name, not from the text: "site.v2.csv" gives "site.v2".
    m_name = info.completeBaseName();
    loadIcons(info.absoluteDir().absoluteFilePath(QStringLiteral("Icons")));
    return true;
}

void GLMetaDef::parseLine(const QString &line)
{
    if (line.startsWith(QLatin1Char('#'))) {
        const QStringList parts = line.split(QLatin1Char('='), Qt::KeepEmptyParts);
        if (parts.size() < 2)
            return;
        if (line.contains(labelsTag)) {
            m_fieldLabels.append(parts.at(1).split(QLatin1Char(','), Qt::KeepEmptyParts));
        } else if (line.contains(valuesTag)) {
            // The field number follows the tag and counts from 1: "#MetaFieldValues2=a,,b" sets
            // index 1 to a and b. Text that is no number gives 0, thus index -1, which
            // setFieldValues() ignores.
            const int field = parts.at(0).mid(valuesTag.size()).toInt();
            QStringList values = parts.at(1).trimmed().split(QLatin1Char(','), Qt::KeepEmptyParts);
            values.removeAll(QString());
            setFieldValues(field - 1, values);
        }
        return;
    }
    const QStringList parts = line.trimmed().split(QLatin1Char(','), Qt::KeepEmptyParts);
    if (parts.size() < typeFields)
        return;
    GLMetaType type;
    type.key = parts.at(0).toInt();
    type.name = parts.at(1);
    type.iconFile = parts.at(2);
    // An unnamed type takes its icon's file name up to the first dot; without an icon either, it
    // is numbered, "NoName3" when two types are stored.
    if (type.name.isEmpty())
        type.name = QFileInfo(type.iconFile).baseName();
    if (type.name.isEmpty())
        type.name = QStringLiteral("NoName") + QString::number(m_types.size() + 1);
    type.presetValues = parts.mid(firstPresetField, presetCount);
    // A repeated key replaces the earlier type, and a key that is no number is stored as 0.
    m_types[type.key] = type;
}

QString GLMetaDef::fileName() const
{
    QString safe = Util::sanitizeFileName(m_name);
    if (safe.isEmpty())
        safe = QStringLiteral("untitled");
    return safe + QStringLiteral(".csv");
}

std::optional<GLMetaType> GLMetaDef::findType(int32_t key) const
{
    const auto found = m_types.find(key);
    if (found == m_types.end())
        return std::nullopt;
    return found->second;
}

QString GLMetaDef::typeName(int32_t key, const QString &fallback) const
{
    const auto found = m_types.find(key);
    return found == m_types.end() ? fallback : found->second.name;
}

QImage GLMetaDef::typeImage(int32_t key, int height) const
{
    const auto found = m_types.find(key);
    if (found == m_types.end() || height == 0 || found->second.image.isNull())
        return QImage();
    const QImage &image = found->second.image;
    // An icon 64 wide and 32 high, asked for at height 16, gets scale 0.5 and becomes 32 by 16.
    // The null check above keeps the divisor from being 0.
    const double scale = double(height) / image.height();
    return image.scaled(int(std::lround(image.width() * scale)),
        int(std::lround(image.height() * scale)), Qt::KeepAspectRatio, Qt::FastTransformation);
}

QPixmap GLMetaDef::typePixmap(int32_t key, int height) const
{
    return QPixmap::fromImage(typeImage(key, height));
}

void GLMetaDef::loadIcons(const QString &folder)
{
    for (auto &entry : m_types) {
        GLMetaType &type = entry.second;
        const QString path = folder + QLatin1Char('/') + type.iconFile;
        if (!type.iconFile.isEmpty() && QFileInfo::exists(path))
            type.image.load(path);
    }
}

QString GLMetaDef::metaFieldLabel(uint64_t itemId) const
{
    const ItemList fields
        = { ItemMetaField1, ItemMetaField2, ItemMetaField3, ItemMetaField4, ItemMetaField5 };
    // indexOf() gives -1 for an id not listed, which max() turns into 0.
    return metaFieldLabelAt(std::max(0, fields.indexOf(itemId)));
}

QString GLMetaDef::metaFieldLabelAt(int index) const
{
    if (index < 0)
        return QString();
    if (index < m_fieldLabels.size())
        return m_fieldLabels.at(index);
    return QStringLiteral("Meta") + QString::number(index + 1);
}

QStringList GLMetaDef::fieldValues(int index) const
{
    return index >= 0 && index < m_fieldValues.size() ? m_fieldValues.at(index) : QStringList();
}

void GLMetaDef::setFieldValues(int index, const QStringList &values)
{
    // The size is never negative, so this also turns away negative indices. Once field 3 is set,
    // further lists for fields 1 to 3 are ignored.
    if (index < m_fieldValues.size())
        return;
    m_fieldValues.resize(index + 1);
    m_fieldValues[index] = values;
}

bool GLMetaDef::operator==(const GLMetaDef &other) const
{
    return m_name == other.m_name && m_fieldLabels == other.m_fieldLabels
        && m_fieldValues == other.m_fieldValues && m_types == other.m_types;
}

} // namespace Tvl::GL
