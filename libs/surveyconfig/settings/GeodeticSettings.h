#pragma once

#include "math/CRSDef.h"
#include "surveyconfig/ConfigBase.h"

#include <memory>
#include <string>

namespace Tvl::Math {
class IGeoTransform;
}

namespace Tvl::SurveyConfig {

// The survey's projected coordinate reference system and the transform from
// geographic positions into it.
class GeodeticSettings : public ConfigBase
{
public:
    GeodeticSettings();
    // Mode and definition from the system; name empty, id 0.
    explicit GeodeticSettings(const Math::CRSDef &crs);

    void reset() override;
    int32_t getItemType() const override { return ItemTypeGeodeticSettings; }
    QString getTypeName() const override;
    void writeXml(QXmlStreamWriter &writer) const override;
    // True only when the element names a mode.
    bool readXml(QXmlStreamReader &reader) override;

    Math::CRSDef getCRSDef() const;
    // From WGS 84 geographic into the configured system for the projected
    // modes; the identity for all others. The caller owns the result.
    std::unique_ptr<Math::IGeoTransform> createGeoTransform() const;

    // Only the reference system counts, not name, id or state.
    bool operator==(const GeodeticSettings &other) const;
    bool operator!=(const GeodeticSettings &other) const { return !(*this == other); }

    // Kind of definition, numbered as Math::CRSDef::Kind.
    int32_t mode = Math::CRSDef::KindNone;
    std::wstring definition;
};

} // namespace Tvl::SurveyConfig
