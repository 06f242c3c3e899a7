#pragma once

#include <QMetaType>
#include <QString>

#include <cstdint>
#include <set>

class QXmlStreamReader;
class QXmlStreamWriter;

namespace Tvl::SurveyConfig
{

// Stand-in for a vehicle's list of sensor systems until the system records
// exist: keeps the content of the "Systems" element as it was read and writes
// it back unchanged, so that configurations pass through intact.
class SystemCollection
{
public:
    // Element "Systems" holding the kept content.
    void writeSystemsXml(QXmlStreamWriter &writer) const;
    // Called on the start element "Systems"; reads it completely.
    bool readSystemsXml(QXmlStreamReader &reader);

    bool equalSystemLists(const SystemCollection &other) const;
    bool differentSystemLists(const SystemCollection &other) const
    {
        return !equalSystemLists(other);
    }
    bool isEmpty() const { return m_innerXml.isEmpty(); }

    const QString &innerXml() const { return m_innerXml; }
    // Every number held by an "OffsetID" element of the kept content: a
    // superset of the locations the systems use.
    std::set<int32_t> offsetIdsInXml() const;

private:
    QString m_innerXml;
};

} // namespace Tvl::SurveyConfig

Q_DECLARE_METATYPE(Tvl::SurveyConfig::SystemCollection)
