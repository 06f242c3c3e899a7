#include "view/colormaps/ColorMapCollection.h"

#include "util/FilePaths.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace Tvl::View {

namespace {

const QString kFilter = QStringLiteral("*.xml");
const int kCollectionBuiltIns[] = {0, 100, 101, 102, 103, 1, 2, 3, 4, 5, 6, 7};

} // namespace

ColorMapCollection::ColorMapCollection(const QString &folder)
{
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return;
    const QFileInfoList files = dir.entryInfoList({kFilter}, QDir::Files, QDir::Name);
    for (const QFileInfo &info : files) {
        ColorMap map;
        if (!map.readXml(info.canonicalFilePath()))
            continue;
        m_maps.insert(map.name(), map);
        m_newestFileTime =
            std::max(m_newestFileTime, Util::fileLatestTime(info.absoluteFilePath(), false));
    }
    m_folder = folder;
}

bool ColorMapCollection::operator==(const ColorMapCollection &other) const
{
    return m_folder == other.m_folder && m_maps == other.m_maps
        && m_newestFileTime == other.m_newestFileTime;
}

void ColorMapCollection::clear()
{
    *this = ColorMapCollection();
}

void ColorMapCollection::addBuiltInColorMaps()
{
    clear();
    for (int index : kCollectionBuiltIns)
        addBuiltIn(index);
}

bool ColorMapCollection::addBuiltIn(int index)
{
    ColorMap map;
    map.setBuiltIn(index);
    if (m_maps.contains(map.name()))
        return false;
    m_maps.insert(map.name(), map);
    return true;
}

void ColorMapCollection::insert(const ColorMap &map)
{
    m_maps.insert(map.name(), map);
}

const ColorMap *ColorMapCollection::findColorMap(const QString &name) const
{
    const auto it = m_maps.constFind(name);
    return it == m_maps.cend() ? nullptr : &it.value();
}

ColorMap ColorMapCollection::colorMapByName(const QString &name) const
{
    if (const ColorMap *map = findColorMap(name))
        return *map;
    if (!m_maps.isEmpty())
        return m_maps.first();
    return ColorMap();
}

ColorMap ColorMapCollection::colorMapByName(const QString &name, bool inverted) const
{
    ColorMap map = colorMapByName(name);
    map.setInverted(inverted);
    return map;
}

void ColorMapCollection::setUnderflowColorAll(const QColor &color)
{
    for (ColorMap &map : m_maps)
        map.setUnderflowColor(color);
}

void ColorMapCollection::setOverflowColorAll(const QColor &color)
{
    for (ColorMap &map : m_maps)
        map.setOverflowColor(color);
}

QStringList ColorMapCollection::names() const
{
    return m_maps.keys();
}

QList<QImage> ColorMapCollection::gradientImages(int width, int height) const
{
    QList<QImage> images;
    for (const ColorMap &map : m_maps)
        images.append(map.gradientImage(width, height));
    return images;
}

ColorMapCollection ColorMapCollection::invertedCopy() const
{
    ColorMapCollection copy;
    copy.m_folder = m_folder;
    copy.m_maps = m_maps;
    for (ColorMap &map : copy.m_maps)
        map.setInverted(true);
    return copy;
}

int ColorMapCollection::loadFolder(const QString &folder, bool seed)
{
    clear();
    *this = ColorMapCollection(folder);
    m_folder = folder;
    if (!seed)
        return count();
    if (!QDir(folder).exists())
        QDir().mkpath(QFileInfo(folder).absoluteFilePath());
    if (QDir(folder).exists()) {
        ColorMapCollection missing;
        missing.addBuiltInColorMaps();
        for (const QString &name : m_maps.keys())
            missing.m_maps.remove(name);
        if (!missing.m_maps.isEmpty()) {
            missing.saveToFolder(folder);
            *this = ColorMapCollection(folder);
        }
    }
    m_folder = folder;
    return count();
}

bool ColorMapCollection::saveToFolder(const QString &folder)
{
    bool all = true;
    bool any = false;
    for (const ColorMap &map : m_maps) {
        // The name comes from files and layer settings: keep it from leaving the folder.
        QString fileName = Util::sanitizeFileName(map.name());
        if (fileName.isEmpty())
            fileName = QStringLiteral("Unnamed");
        if (map.writeXml(Util::joinPathExt(folder, fileName, QStringLiteral("xml"))))
            any = true;
        else
            all = false;
    }
    if (any)
        m_folder = folder;
    return all;
}

bool ColorMapCollection::reload(bool onlyIfChanged)
{
    if (m_folder.isEmpty() || !QDir(m_folder).exists())
        return false;
    if (!m_maps.isEmpty() && onlyIfChanged) {
        const double t = Util::latestFileTimeInFolder(m_folder, kFilter, false);
        if (t == m_newestFileTime)
            return true;
    }
    const QString folder = m_folder;
    *this = ColorMapCollection(folder);
    return true;
}

} // namespace Tvl::View
