#pragma once

#include "planning/geolocators/GLMetaType.h"

#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <map>
#include <optional>

namespace Tvl::GL {

// The geo-locator types of a survey and the labels and offered values of the
// five meta fields, read from a comma-separated file of the set-up folder.
class GLMetaDef
{
public:
    void clear() { *this = GLMetaDef(); }
    // False, with the definition cleared, for a missing, short or foreign file.
    bool parse(const QString &fileName);

    const QString &name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }
    // The name made safe, "untitled" when nothing is left, with ".csv".
    QString fileName() const;

    const std::map<int32_t, GLMetaType> &types() const { return m_types; }
    std::optional<GLMetaType> findType(int32_t key) const;
    QString typeName(int32_t key, const QString &fallback) const;
    // Null for an unknown type, no icon or a height of 0.
    QImage typeImage(int32_t key, int height) const;
    QPixmap typePixmap(int32_t key, int height) const;
    void loadIcons(const QString &folder);

    const QStringList &fieldLabels() const { return m_fieldLabels; }
    // Meta field item ids stand for their field; any other id for field 1.
    QString metaFieldLabel(uint64_t itemId) const;
    // "Meta" and the field number where no label is defined.
    QString metaFieldLabelAt(int index) const;
    QStringList fieldValues(int index) const;
    // Only an index past the present lists takes effect; skipped ones stay empty.
    void setFieldValues(int index, const QStringList &values);

    bool operator==(const GLMetaDef &other) const;
    bool operator!=(const GLMetaDef &other) const { return !(*this == other); }

private:
    void parseLine(const QString &line);

    QString m_name = QStringLiteral("TvlDefault");
    std::map<int32_t, GLMetaType> m_types;
    QStringList m_fieldLabels;
    QVector<QStringList> m_fieldValues;
};

} // namespace Tvl::GL
