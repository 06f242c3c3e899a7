#pragma once

#include <QByteArray>

#include <memory>

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

namespace Tvl::Decode {

// RDF files hold no usable vessel set-up: the configuration is a fixed one whose systems
// sit on the slots the RDF parser gives its items.
class GeoSwathRDFConfigReader
{
public:
    // The configuration does not depend on the file: the header is taken, not read.
    explicit GeoSwathRDFConfigReader(const QByteArray *fileHeader);
    ~GeoSwathRDFConfigReader();

    std::shared_ptr<SurveyConfig::SurveyConfiguration> read() const;
};

} // namespace Tvl::Decode
