#pragma once

#include "view/colormaps/ColorMap.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace Tvl::View {

// The named colour maps of one folder of colour-map files; a value type.
class ColorMapCollection
{
public:
    ColorMapCollection() = default;
    // Every "*.xml" file of the folder that reads as a colour map, named after the file.
    explicit ColorMapCollection(const QString &folder);
    ColorMapCollection(const ColorMapCollection &) = default;
    ColorMapCollection &operator=(const ColorMapCollection &) = default;
    virtual ~ColorMapCollection() = default;

    bool operator==(const ColorMapCollection &other) const;
    bool operator!=(const ColorMapCollection &other) const { return !(*this == other); }

    void clear();
    // The built-in maps but "GreenRed".
    void addBuiltInColorMaps();
    // False when a map of the built-in map's name exists already.
    bool addBuiltIn(int index);

    // Keyed by its name, replacing a map of that name; for owners that build a collection
    // from maps kept elsewhere (layer settings).
    void insert(const ColorMap &map);

    // Null when there is no map of exactly that name.
    const ColorMap *findColorMap(const QString &name) const;
    // A copy of the named map, else of the first one, else the built-in "Default".
    ColorMap colorMapByName(const QString &name) const;
    ColorMap colorMapByName(const QString &name, bool inverted) const;

    void setUnderflowColorAll(const QColor &color);
    void setOverflowColorAll(const QColor &color);

    QStringList names() const;
    int count() const { return m_maps.size(); }
    bool isEmpty() const { return m_maps.isEmpty(); }
    const QMap<QString, ColorMap> &maps() const { return m_maps; }
    const QString &folder() const { return m_folder; }
    double newestFileTime() const { return m_newestFileTime; }

    QList<QImage> gradientImages(int width, int height) const;
    // Every map inverted; the newest file time is 0.
    ColorMapCollection invertedCopy() const;

    // Reads the folder; with seed a missing folder is created and receives the built-in
    // maps it lacks. The number of maps afterwards.
    int loadFolder(const QString &folder, bool seed);
    // One file per map, named after the map made safe for a file name ("Unnamed" when
    // nothing is left); true when every map was written.
    bool saveToFolder(const QString &folder);
    // Reads the own folder again, with onlyIfChanged only when a file is newer; false
    // for a missing or unset folder.
    bool reload(bool onlyIfChanged);

private:
    QString m_folder;
    double m_newestFileTime = 0.0;
    QMap<QString, ColorMap> m_maps;
};

} // namespace Tvl::View
