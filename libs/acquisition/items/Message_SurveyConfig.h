#pragma once

#include "data/IData.h"

#include <QByteArray>
#include <QString>

namespace Tvl::OrvixShared {

// A complete copy of the survey configuration on the bus and the remote link
// (kind 200), with what changed against the one sent before. The
// configuration is held in the document's XML form together with the
// document's file path.
class Message_SurveyConfig : public Data::IData
{
public:
    static constexpr qint32 Kind = 200;
    // Change flags telling the receiver to take everything as changed.
    static constexpr qint32 AllChanged = -1;

    Message_SurveyConfig() = default;
    Message_SurveyConfig(const QString &filePath, const QByteArray &configurationXml,
        qint32 changeCounter, qint32 changeFlags);
    ~Message_SurveyConfig() override;

    const QString &filePath() const { return m_filePath; }
    const QByteArray &configurationXml() const { return m_configurationXml; }
    qint32 changeFlags() const { return m_changeFlags; }
    qint32 changeCounter() const { return m_changeCounter; }

    qint32 getKind() const override;
    bool writeToStream(QDataStream &stream) const override;
    bool readFromStream(QDataStream &stream) override;
    void clear() override;

private:
    QString m_filePath;
    QByteArray m_configurationXml;
    qint32 m_changeFlags = 0;
    qint32 m_changeCounter = 0;
};

} // namespace Tvl::OrvixShared
