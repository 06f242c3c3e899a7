/*
 * Moves the setup between its members, a settings group and a variant map. load() only gathers the
 * stored keys into a map, and fromVariantMap() does the interpreting for both sources, so the
 * defaults and the rule for missing data live in one place. save() and toVariantMap() write the
 * same five keys and must stay in step with it.
 */
#include "planning/geolocators/GLSetup.h"

#include "util/FilePaths.h"

#include <QSettings>

namespace Tvl::GL {

namespace {

const QString group = QStringLiteral("GLSetup");
const QString keyView = QStringLiteral("ViewInListItems");
const QString keyEdit = QStringLiteral("EditDialogItems");
const QString keyWgs84 = QStringLiteral("ShowPosInWgs84");
const QString keyMetaDef = QStringLiteral("MetaDefName");
const QString keyMode = QStringLiteral("MetaFieldMode");
const QString defaultMetaDef = QStringLiteral("Default");

} // namespace

void GLSetup::clear()
{
    m_viewInListItems.clear();
    m_editDialogItems.clear();
    m_showPosInWgs84 = false;
    m_metaDefName = defaultMetaDef;
}

void GLSetup::save(QSettings &settings) const
{
    settings.beginGroup(group);
    // QVariant takes qulonglong directly, whereas uint64_t is a different 64-bit type on some
    // platforms.
    settings.setValue(keyView, qulonglong(maskOf(m_viewInListItems)));
    settings.setValue(keyEdit, qulonglong(maskOf(m_editDialogItems)));
    settings.setValue(keyWgs84, m_showPosInWgs84);
    settings.setValue(keyMetaDef, m_metaDefName);
    settings.setValue(keyMode, m_metaFieldMode);
    settings.endGroup();
}

bool GLSetup::load(QSettings &settings)
{
    QVariantMap map;
    settings.beginGroup(group);
    for (const QString &key : { keyView, keyEdit, keyWgs84, keyMetaDef, keyMode }) {
        // Absent keys stay out of the map, so fromVariantMap() can tell them from stored values
        // and use its defaults.
        if (settings.contains(key))
            map.insert(key, settings.value(key));
    }
    settings.endGroup();
    return fromVariantMap(map);
}

QVariantMap GLSetup::toVariantMap() const
{
    return { { keyView, qulonglong(maskOf(m_viewInListItems)) },
        { keyEdit, qulonglong(maskOf(m_editDialogItems)) }, { keyWgs84, m_showPosInWgs84 },
        { keyMetaDef, m_metaDefName }, { keyMode, m_metaFieldMode } };
}

bool GLSetup::fromVariantMap(const QVariantMap &map)
{
    clear();
    if (!map.contains(keyView)) {
        // Without this key the data counts as no setup; reset() also restores the mode, which
        // clear() leaves alone.
        reset();
        return false;
    }
    setViewInListMask(map.value(keyView).toULongLong());
    setEditDialogMask(map.value(keyEdit, 0).toULongLong());
    m_showPosInWgs84 = map.value(keyWgs84, false).toBool();
    m_metaDefName = map.value(keyMetaDef, defaultMetaDef).toString();
    // clear() has kept the mode, so a map without one leaves the present mode in force.
    m_metaFieldMode = map.value(keyMode, m_metaFieldMode).toInt();
    return true;
}

bool GLSetup::operator==(const GLSetup &other) const
{
    return m_viewInListItems == other.m_viewInListItems
        && m_editDialogItems == other.m_editDialogItems
        && m_showPosInWgs84 == other.m_showPosInWgs84 && m_metaDefName == other.m_metaDefName
        && m_metaFieldMode == other.m_metaFieldMode;
}

QString geoLocatorSetupPath()
{
    return Util::appDataFolder(false) + QStringLiteral("/GeoLocatorSetup");
}

} // namespace Tvl::GL
