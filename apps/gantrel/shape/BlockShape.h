#pragma once

#include "shape/TemplatePoint.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class QXmlStreamReader;

namespace Tvl::Gantrel {

// A block of known shape: named vertices (control points) and flat sides
// (facets through control points), read from the block definition file or
// an OBJ mesh, and sampled into template points for the alignment.
// Frame: x Fwd, y Stbd, z Down, metres.
class BlockShape
{
public:
    struct ControlPoint
    {
        int32_t pointId = 0;
        int32_t profileId = 0;
        double fwd = 0.0;
        double stbd = 0.0;
        double down = 0.0;
    };

    struct Facet
    {
        int32_t id = 0;
        QString name;
        std::vector<int32_t> pointIds;
        // One per point ID after resolveFacetPoints; null for an ID without a
        // control point.
        std::vector<const ControlPoint *> points;

        void setPointsFromText(const QString &text);
        QString pointsText() const;
        // Every point ID names a control point.
        bool isResolved() const;
    };

    struct Orientation
    {
        double tilt = 0.0;
        double azimuth = 0.0;
    };

    struct Position
    {
        double fwd = 0.0;
        double stbd = 0.0;
        double down = 0.0;
    };

    BlockShape() = default;
    // The facets point into the control-point map: copies are not wanted.
    BlockShape(const BlockShape &) = delete;
    BlockShape &operator=(const BlockShape &) = delete;

    void clear();
    bool loadDefinition(const QString &path);
    bool loadObj(const QString &path);
    bool saveDefinition(const QString &path) const;
    void createDefaultShape();

    // Answers the number of point IDs that name no control point.
    int resolveFacetPoints();
    const Facet *facetByName(const QString &name) const;

    // Sampling into the template (see the source for the steps).
    void sampleFacets(double interval, double clipHeight);
    void buildTemplate(double clipHeight);
    static Orientation facetOrientation(const Facet &facet);
    std::vector<TemplatePoint> pointsOfFacetId(int32_t facetId) const;
    std::vector<TemplatePoint> pointsOfSide(const QString &name) const;
    std::vector<TemplatePoint> pointsOfSides(const QStringList &names) const;

    void nameFacetsByOrientation();
    Position centre() const;
    static Position facetCentroid(const Facet &facet);

    // Used by the OBJ import.
    void addControlPoint(const ControlPoint &point);
    void addFacet(const Facet &facet);

    const std::map<int32_t, ControlPoint> &controlPoints() const { return m_controlPoints; }
    const std::vector<Facet> &facets() const { return m_facets; }
    const std::vector<TemplatePoint> &samplePoints() const { return m_samplePoints; }
    const std::vector<TemplatePoint> &templatePoints() const { return m_templatePoints; }
    QStringList sideNames() const;

private:
    void readControlPoints(QXmlStreamReader &reader);
    void readFacets(QXmlStreamReader &reader);
    void sampleFacet(const Facet &facet, double interval);

    std::map<int32_t, ControlPoint> m_controlPoints;
    std::vector<Facet> m_facets;
    std::vector<TemplatePoint> m_samplePoints;
    std::vector<TemplatePoint> m_templatePoints;
};

} // namespace Tvl::Gantrel
