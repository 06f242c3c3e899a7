#pragma once

#include "planning/geolocators/GLItems.h"

#include <QString>
#include <QVariantMap>

class QSettings;

namespace Tvl::GL {

// Which items lists and the edit dialog show, how positions are shown and
// which meta definition fills the five meta fields; kept in group "GLSetup".
class GLSetup
{
public:
    static constexpr int32_t MetaRelatedToType = 1;
    static constexpr int32_t MetaRelatedToTypeEditable = 2;
    static constexpr int32_t MetaFreeEditable = 3;

    const ItemList &viewInListItems() const { return m_viewInListItems; }
    void setViewInListItems(const ItemList &items) { m_viewInListItems = items; }
    void setViewInListMask(uint64_t mask) { m_viewInListItems = itemsFromMask(mask); }
    bool isInViewList(uint64_t id) const { return m_viewInListItems.contains(id); }

    const ItemList &editDialogItems() const { return m_editDialogItems; }
    void setEditDialogItems(const ItemList &items) { m_editDialogItems = items; }
    void setEditDialogMask(uint64_t mask) { m_editDialogItems = itemsFromMask(mask); }
    bool isInEditDialog(uint64_t id) const { return m_editDialogItems.contains(id); }

    bool showPosInWgs84() const { return m_showPosInWgs84; }
    void setShowPosInWgs84(bool show) { m_showPosInWgs84 = show; }
    const QString &metaDefName() const { return m_metaDefName; }
    void setMetaDefName(const QString &name) { m_metaDefName = name; }
    int32_t metaFieldMode() const { return m_metaFieldMode; }
    void setMetaFieldMode(int32_t mode) { m_metaFieldMode = mode; }

    // Both lists empty, positions on the grid, the default definition; the mode stays.
    void clear();
    void reset() { *this = GLSetup(); }

    void save(QSettings &settings) const;
    // False, with the defaults, when the group has no "ViewInListItems".
    bool load(QSettings &settings);
    QVariantMap toVariantMap() const;
    bool fromVariantMap(const QVariantMap &map);

    bool operator==(const GLSetup &other) const;
    bool operator!=(const GLSetup &other) const { return !(*this == other); }

private:
    ItemList m_viewInListItems { ItemDescription, ItemPosition };
    ItemList m_editDialogItems { ItemDescription, ItemDateTime, ItemPosition };
    bool m_showPosInWgs84 = false;
    QString m_metaDefName = QStringLiteral("Default");
    int32_t m_metaFieldMode = MetaFreeEditable;
};

// The machine-wide folder of the meta definitions; not created here.
QString geoLocatorSetupPath();

} // namespace Tvl::GL
