/*
 * Passes decoded items and results through a GenericOutCore and writes the text it emits to the
 * export file. prepare() reads the stream definitions, works out whether they use results and sets
 * up the core. Both write methods then go through feed(), which notes the output and sends the
 * items in. The core answers by signal, and the slot writes to the noted output.
 */
#include "export/ExporterGenericASCII.h"

#include "export/ExportPacket.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/output/GenericOutCore.h"
#include "data/ItemId.h"
#include "decode/formats/StreamDef.h"
#include "surveyconfig/ItemCreator.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QIODevice>
#include <QSet>

namespace GenericExport {

ExporterGenericASCII::ExporterGenericASCII()
    : m_core(new Tvl::OrvixShared::GenericOutCore(false, this))
{
    // The direct connection runs the slot inside processMessage(), so the output set by feed() is
    // the right one and the write result is known when feed() returns.
    connect(m_core, &Tvl::OrvixShared::GenericOutCore::outputData, this,
        &ExporterGenericASCII::onOutputData, Qt::DirectConnection);
}

ExporterGenericASCII::~ExporterGenericASCII() = default;

int ExporterGenericASCII::formatId() const
{
    return ExportSettings::FormatGenericASCII;
}

QString ExporterGenericASCII::formatName() const
{
    return QStringLiteral("Generic ASCII Exporter");
}

QString ExporterGenericASCII::fileExtension(const QString &) const
{
    return QStringLiteral("txt");
}

bool ExporterGenericASCII::wantsDecodedItems() const
{
    return true;
}

// False until prepare() has read the streams, so the answer has to be asked for again after it.
bool ExporterGenericASCII::needsResults() const
{
    return m_needsResults;
}

void ExporterGenericASCII::prepare(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration, const ExportSettings &settings)
{
    m_settings = settings;
    Tvl::Decode::Fmt::StreamDefList streams;
    Tvl::Decode::Fmt::readStreamDefs(streams, settings.AdvancedSettings);

    m_needsResults = false;
    // The creator binds to a document of its own, which must outlive it.
    Tvl::SurveyConfig::SurveyConfiguration document = configuration;
    const Tvl::SurveyConfig::ItemCreator_Ptr creator = document.createItemCreator();
    QSet<QString> resultKeys;
    if (creator != nullptr)
        for (const Tvl::Data::ItemId &id : creator->createResultItems(true, true, true, true))
            resultKeys.insert(QString::fromLatin1(id.typedKey()));
    // One stream that uses one result key is enough to require results.
    for (const Tvl::Decode::Fmt::StreamDef &stream : streams)
        for (const QString &key : stream.ids())
            if (resultKeys.contains(key))
                m_needsResults = true;

    m_core->applySetup(streams);
}

// Each emission overwrites the flag, so it holds the outcome of the latest write.
void ExporterGenericASCII::onOutputData(int, const QByteArray &data, double)
{
    m_lastWriteComplete = writeAll(m_output, data);
}

bool ExporterGenericASCII::feed(QIODevice *output, const std::vector<Tvl::Data::IData_Ptr> &items)
{
    if (output == nullptr)
        return false;
    // Cleared first, so items that make no stream emit anything return false and are not counted
    // as exported. If two of three items cause output, the second write decides.
    m_lastWriteComplete = false;
    m_output = output;
    for (const Tvl::Data::IData_Ptr &item : items)
        if (item != nullptr)
            m_core->processMessage(Tvl::OrvixShared::OrvixMessage(0, item));
    return m_lastWriteComplete;
}

bool ExporterGenericASCII::writeRawPacket(QIODevice *output, const ExportPacket &packet)
{
    return feed(output, packet.items);
}

bool ExporterGenericASCII::writeResult(QIODevice *output, const Tvl::Data::IData_Ptr &result)
{
    return feed(output, { result });
}

} // namespace GenericExport
