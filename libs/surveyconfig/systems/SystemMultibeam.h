#pragma once

#include "surveyconfig/TransducerSetup.h"
#include "surveyconfig/systems/BackscatterSource.h"
#include "surveyconfig/systems/MultibeamModels.h"
#include "surveyconfig/systems/SystemObservations.h"

#include <QList>

namespace Tvl::SurveyConfig {

// A multibeam echo sounder described by its heads. Its observations are
// derived from the heads on every renumbering and never stored.
class SystemMultibeam : public SystemObservations
{
public:
    SystemMultibeam();
    // The heads laid out for the model; no observations until renumbered.
    SystemMultibeam(int32_t manufacturer, int32_t model);
    SystemMultibeam(const SystemMultibeam &) = default;
    SystemMultibeam &operator=(const SystemMultibeam &) = default;
    SystemMultibeam(SystemMultibeam &&) = default;
    SystemMultibeam &operator=(SystemMultibeam &&) = default;
    ~SystemMultibeam() override;

    void reset() override;
    int32_t getItemType() const override;
    QString getTypeName() const override;
    int32_t getKind() const override;
    std::unique_ptr<SystemBase> clone() const override;
    // The observations are not compared: they follow from the heads.
    bool equals(const SystemBase &other) const override;
    bool producesSoundings() const override;
    // The first head's.
    int32_t getSlotId() const override;
    void setSlotId(int32_t slotId) override;
    // The heads' locations, 0 included.
    QList<int32_t> getObservationOffsetIds() const override;
    void remapOffsetIds(const QMap<int32_t, int32_t> &oldToNew) override;
    void renumberObservations() override;
    void writeKindXml(QXmlStreamWriter &writer) const override;
    // False when no head was read.
    bool readKindXml(QXmlStreamReader &reader) override;

    int32_t getManufacturer() const { return m_manufacturer; }
    int32_t getModel() const { return m_model; }
    // Keeps the settings of the heads that remain.
    void setManufacturerModel(int32_t manufacturer, int32_t model);
    // Refused (false, nothing changed) when nothing changes or the head count would.
    bool changeManufacturerModel(int32_t manufacturer, int32_t model);

    int getTransducerCount() const { return m_heads.size(); }
    // The index must lie within the heads.
    TransducerSetup &getTransducer(int index) { return m_heads[index]; }
    const TransducerSetup &getTransducer(int index) const { return m_heads.at(index); }
    // Drops every head but that one; an index outside the heads changes nothing.
    void keepOnlyTransducer(int index);
    // The first head's configuration; 0 without heads.
    int32_t getConfiguration() const;
    TransducerSetup *findTransducerBySlot(int32_t slotId);
    const TransducerSetup *findTransducerBySlot(int32_t slotId) const;
    TransducerSetup *findTransducerById(int32_t id);
    const TransducerSetup *findTransducerById(int32_t id) const;
    const ObservationDef *findObservationBySlot(int32_t slotId) const;

    const BackscatterSource &getBackscatterSource() const { return m_backscatter; }
    void setBackscatterSource(const BackscatterSource &source) { m_backscatter = source; }

private:
    void applyGeometry();

    int32_t m_manufacturer = MbeManufacturerGeneric;
    int32_t m_model = MbeModelGenericCombined;
    QList<TransducerSetup> m_heads;
    BackscatterSource m_backscatter;
};

} // namespace Tvl::SurveyConfig
