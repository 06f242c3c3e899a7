#pragma once

#include "surveyconfig/ObservationDef.h"

#include <QString>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

struct ExpectedObservation
{
    const char *name;
    int32_t type;
    bool enabled;
    int32_t unit;
};

// The observations in order: name, type, enabled flag and unit of each.
inline void expectObservations(const Tvl::SurveyConfig::ObservationDefList &list,
    const std::vector<ExpectedObservation> &expected)
{
    ASSERT_EQ(list.size(), int(expected.size()));
    for (int i = 0; i < list.size(); ++i) {
        const Tvl::SurveyConfig::ObservationDef &observation = list.at(i);
        const ExpectedObservation &e = expected.at(std::size_t(i));
        EXPECT_EQ(observation.getName(), e.name) << i;
        EXPECT_EQ(observation.getObsType(), e.type) << i;
        EXPECT_EQ(observation.isEnabled(), e.enabled) << i;
        EXPECT_EQ(observation.getUnitCode(), e.unit) << i;
    }
}

// Runs a system's kind reader on the first start element of the text
// (normally "Properties").
template <typename System> bool readKindFromText(System &system, const QString &text)
{
    QXmlStreamReader reader(text);
    if (!reader.readNextStartElement())
        return false;
    return system.readKindXml(reader);
}

// One stored observation; fields left out of the element keep the defaults
// of a fresh observation when read.
inline QString observationText(const QString &type, int offsetId, const QString &extra = {})
{
    return QStringLiteral("<Observation ID=\"99\" Name=\"Stored\"><ObsType>%1</ObsType>"
                          "<OffsetID>%2</OffsetID>%3</Observation>")
        .arg(type)
        .arg(offsetId)
        .arg(extra);
}

inline QString propertiesText(const QString &content)
{
    return QStringLiteral("<Properties>") + content + QStringLiteral("</Properties>");
}

inline QString observationsText(const QString &content)
{
    return QStringLiteral("<Observations>") + content + QStringLiteral("</Observations>");
}
