/*
 * Checks the ASCII exporter, which formats decoded items through stream definitions instead of
 * copying payload bytes. A stream is built around one item id, stored in the advanced settings map
 * and picked up again by prepare. Whether that id is raw or a computed result decides
 * needsResults, and through it whether an export run looks for a result file beside the raw file.
 * The last test writes a decoded position straight to a buffer.
 */
#include "ExportTestSupport.h"

#include "export/ExportJob.h"
#include "export/ExportPacket.h"
#include "export/ExportRun.h"
#include "export/ExportSettings.h"
#include "export/ExporterGenericASCII.h"

#include "data/ItemId.h"
#include "data/raw/RawDataPos.h"
#include "decode/formats/StreamDef.h"
#include "surveyconfig/Creator.h"
#include "surveyconfig/ItemCreator.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QTemporaryDir>

using namespace GenericExport;
using Tvl::Decode::Fmt::FieldDef;
using Tvl::Decode::Fmt::FormatDef;
using Tvl::Decode::Fmt::StreamDef;
using Tvl::Decode::Fmt::StreamTrigger;

namespace {

// The stream has a single field with three decimals, and its trigger is OnItem, so the arrival of
// the item is enough to emit a record with no timer involved. The id is stored as its typed key in
// text form.
StreamDef streamOn(const Tvl::Data::ItemId &id, const QString &name)
{
    FormatDef format;
    format.Description = name;
    format.Separator = QStringLiteral(",");
    format.fields = { FieldDef(id.itemType, QStringLiteral("%.3f")) };
    StreamDef stream;
    stream.setFormat(format);
    stream.setIds({ QString::fromLatin1(id.typedKey()) });
    stream.trigger() = StreamTrigger { StreamTrigger::OnItem, 0, 0.0 };
    return stream;
}

// SetUp finds two ids for the tests: rawId is one the position item itself carries, and resultId
// comes from the result items the configuration can create. Both lists are checked for content
// before front() is called, which is undefined on an empty vector.
class ExporterGenericASCIITest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        configuration = Tvl::SurveyConfig::Creator().createConfiguration("Vessel");
        position->setGeographicPosition(52.5, 4.25, 1.0);
        position->setTimeTag(1700000000.0);
        // Makes the item use the time tag set above.
        position->setUseTimeTag(true);
        std::vector<Tvl::Data::ItemId> ids;
        ASSERT_TRUE(position->getItemIds(ids));
        ASSERT_FALSE(ids.empty());
        rawId = ids.front();
        const auto creator = configuration.createItemCreator();
        const std::vector<Tvl::Data::ItemId> results = creator->createResultItems(true, true, true, true);
        ASSERT_FALSE(results.empty());
        resultId = results.front();
    }

    // The stream travels in the same map form that saved settings use, so prepare has to parse it
    // back.
    ExportSettings settingsWith(const StreamDef &stream) const
    {
        ExportSettings settings;
        settings.ExportFormatID = ExportSettings::FormatGenericASCII;
        settings.AdvancedSettings = Tvl::Decode::Fmt::writeStreamDefs({ stream });
        return settings;
    }

    QTemporaryDir folder;
    Tvl::SurveyConfig::SurveyConfiguration configuration;
    std::shared_ptr<Tvl::Data::RawDataPos> position = std::make_shared<Tvl::Data::RawDataPos>();
    Tvl::Data::ItemId rawId;
    Tvl::Data::ItemId resultId;
};

} // namespace

TEST_F(ExporterGenericASCIITest, ResultsAreNeededOnlyForResultFields)
{
    ExporterGenericASCII raw;
    EXPECT_EQ(raw.formatName(), "Generic ASCII Exporter");
    EXPECT_EQ(raw.fileExtension("a.tvlraw"), "txt");
    // Decoded items are wanted even before prepare, whatever the streams contain, whereas
    // needsResults is asked after prepare because it depends on the fields.
    EXPECT_TRUE(raw.wantsDecodedItems());
    raw.prepare(configuration, settingsWith(streamOn(rawId, "Raw")));
    EXPECT_FALSE(raw.needsResults());
    ExporterGenericASCII result;
    result.prepare(configuration, settingsWith(streamOn(resultId, "Result")));
    EXPECT_TRUE(result.needsResults());
    ExporterGenericASCII none;
    // Settings without any stream definition have no field that could need a result.
    none.prepare(configuration, ExportSettings());
    EXPECT_FALSE(none.needsResults());
}

TEST_F(ExporterGenericASCIITest, TheResultFileIsLookedForOnlyWhenNeeded)
{
    const QString raw = folder.filePath("line.tvlraw");
    // Only the raw file is created. The folder holds no line.tvlres, which is what the second
    // round of the loop relies on.
    ASSERT_TRUE(ExportTest::writeRawFile(raw, 1700000000.0, configuration, { { 1, 0, 0, 1700000001.0, "x" } }));
    // Both rounds export the same input and differ just in the stream's item. The raw field must
    // finish without errors, and the result field must report the absent file by name.
    for (const bool needs : { false, true }) {
        ExportSettings settings = settingsWith(streamOn(needs ? resultId : rawId, "S"));
        settings.InputFiles = QStringList { raw };
        settings.ExportToSingleFile = true;
        settings.ExportPath = folder.filePath("out.txt");
        ExportJob job(settings);
        const ExportResult result = runExport(job, nullptr);
        if (needs)
            EXPECT_EQ(result.errors, QStringList { "Failed to find the result file line.tvlres" });
        else
            EXPECT_TRUE(result.errors.isEmpty()) << result.errors.join(";").toStdString();
    }
}

TEST_F(ExporterGenericASCIITest, RecordsOfTriggeredStreamsGoToTheOutput)
{
    ExporterGenericASCII exporter;
    exporter.prepare(configuration, settingsWith(streamOn(rawId, "Raw")));
    QBuffer buffer;
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ExportPacket packet;
    // The packet has items but no payload, so the text in the buffer can come only from the
    // decoded position.
    packet.items = { position };
    EXPECT_TRUE(exporter.writeRawPacket(&buffer, packet));
    EXPECT_FALSE(buffer.data().isEmpty());
    // A packet without items emits nothing and counts nothing.
    const QByteArray before = buffer.data();
    EXPECT_FALSE(exporter.writeRawPacket(&buffer, ExportPacket()));
    EXPECT_EQ(buffer.data(), before);
    // A null output is refused with false even though the same packet was written before.
    EXPECT_FALSE(exporter.writeRawPacket(nullptr, packet));
}
