#pragma once

#include "math/OrientedBox2D.h"
#include "math/PolyLine3D.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>

namespace Tvl::GL {

// What differs between two geo-locators or collections.
enum eGLChange : int
{
    GLNoChange = 0,
    GLDataChanged = 1,
    GLSelectionChanged = 2,
    GLVisibilityChanged = 3
};

// How a geo-locator came about; sourceKindName gives its text.
QString sourceKindName(int32_t kind);

// A named mark of a survey: a point, line or outline in the survey grid with a
// type, five meta values, a time and selection and visibility flags.
class GeoLocator
{
public:
    static constexpr int metaCount = 5;

    GeoLocator();
    GeoLocator(const QString &description, int32_t sourceKind, const Math::Point3D &point);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    int32_t id() const { return m_id; }
    void setId(int32_t id) { m_id = id; }
    int32_t type() const { return m_type; }
    void setType(int32_t type) { m_type = type; }
    const QString &description() const { return m_description; }
    void setDescription(const QString &description) { m_description = description; }
    const QColor &colour() const { return m_colour; }
    void setColour(const QColor &colour) { m_colour = colour; }
    int32_t sourceKind() const { return m_sourceKind; }
    void setSourceKind(int32_t kind) { m_sourceKind = kind; }
    const QString &imageFile() const { return m_imageFile; }
    void setImageFile(const QString &file) { m_imageFile = file; }
    const QDateTime &time() const { return m_time; }
    void setTime(const QDateTime &time) { m_time = time; }
    void setTimeNow();
    double meanDeltaX() const { return m_meanDeltaX; }
    void setMeanDeltaX(double value) { m_meanDeltaX = value; }
    double meanMp() const { return m_meanMp; }
    void setMeanMp(double value) { m_meanMp = value; }
    const Math::PolyLine3D &shape() const { return m_shape; }
    void setShape(const Math::Point3D &point);
    void setVertices(const Math::PolyLine3D &vertices) { m_shape = vertices; }
    // An empty text for an index outside 0 to 4.
    QVariant metaValue(int index) const;
    void setMetaValue(int index, const QVariant &value);

    // The centroid of the shape.
    Math::Point3D position() const;
    Math::Point3D firstVertex() const;
    Math::OrientedBox2D orientedBox() const;
    double timeSeconds() const;
    QString dateTimeText(bool utc) const;
    QString geometryText(
        const QString &fieldSeparator, const QString &lineSeparator, int decimals) const;
    // False, shape unchanged, when no vertex could be read.
    bool setGeometryFromText(const QString &text, const QString &fieldSeparator,
        const QString &alternative, const QString &lineSeparator);

    eGLChange compare(const GeoLocator &other) const;
    bool operator==(const GeoLocator &other) const { return compare(other) == GLNoChange; }
    bool operator!=(const GeoLocator &other) const { return !(*this == other); }

private:
    bool sameData(const GeoLocator &other) const;

    bool m_selected = true;
    bool m_visible = true;
    int32_t m_id = 0;
    int32_t m_type = 0;
    QString m_description;
    QColor m_colour = QColor(Qt::black);
    int32_t m_sourceKind = 0;
    QString m_imageFile;
    QDateTime m_time;
    double m_meanDeltaX = 0.0;
    double m_meanMp = 0.0;
    Math::PolyLine3D m_shape;
    std::array<QVariant, metaCount> m_metaValues;
};

} // namespace Tvl::GL
