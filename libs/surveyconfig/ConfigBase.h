#pragma once

#include <QString>
#include <QVariantMap>

#include <cstdint>

class QXmlStreamReader;
class QXmlStreamWriter;

namespace Tvl::SurveyConfig {

// Numeric item types of the configuration records; the document's generic
// look-up switches on them. Not the same numbering as the system kinds.
enum eConfigItemType : int32_t
{
    ItemTypeUnknown = 0,
    ItemTypeOffsetLocation = 1,
    ItemTypeVehicle = 2,
    ItemTypeSystemPositioning = 3,
    ItemTypeSystemMotion = 4,
    ItemTypeSystemAuxiliary = 5,
    ItemTypeSystemMultibeam = 6,
    ItemTypeObservationDef = 7,
    ItemTypeTransducerSetup = 8,
    ItemTypeComputationSettings = 9,
    ItemTypePositioningSettings = 10,
    ItemTypeHeightSettings = 11,
    ItemTypeEsProcessingSettings = 12,
    ItemTypeSystemSbe = 13,
    ItemTypeDevice = 14,
    ItemTypeGeodeticSettings = 15,
    ItemTypeObjectDetectionSettings = 16,
    ItemTypeSvpProfile = 17,
    ItemTypeVehicleShape = 18,
    ItemTypeClockSettings = 19,
    ItemTypeSystemTime = 20,
    ItemTypePosQualitySettings = 21,
    ItemTypeSystemUsbl = 22,
    ItemTypeSvpProfileCollection = 23,
    ItemTypeSystemLaser = 24,
    ItemTypeDeviceCollection = 25,
    ItemTypeVehicleLinkSettings = 26,
    ItemTypeDredgeSettings = 27,
    ItemTypeSystemTargets = 28,
    ItemTypeAlertSetup = 29,
    ItemTypeTpuSetup = 30,
    ItemTypeAnchorHandlingSetup = 31
};

// Base of every record of the survey configuration. Records are plain values:
// derived classes copy member-wise and reset by assigning a fresh record.
class ConfigBase
{
public:
    ConfigBase() = default;
    ConfigBase(int32_t id, const QString &name);
    virtual ~ConfigBase();

    int32_t getId() const { return m_id; }
    void setName(const QString &name) { m_name = name; }

    // The raw state; only exactly 1 counts as enabled.
    int32_t getState() const { return m_state; }
    void setState(int32_t state) { m_state = state; }

    virtual QString getName() const;
    virtual void setId(int32_t id);
    virtual void setEnabled(bool enabled);
    virtual bool isEnabled() const;
    virtual void reset() = 0;
    virtual int32_t getItemType() const;
    virtual QVariantMap getProperties() const;
    virtual void hook();
    // The XML element name of the record.
    virtual QString getTypeName() const;
    virtual void writeXml(QXmlStreamWriter &writer) const;
    // Called on the record's start element; reads the element completely.
    virtual bool readXml(QXmlStreamReader &reader);

protected:
    ConfigBase(const ConfigBase &) = default;
    ConfigBase &operator=(const ConfigBase &) = default;
    ConfigBase(ConfigBase &&) = default;
    ConfigBase &operator=(ConfigBase &&) = default;

    // Name, id and state equal: the shared part of every record's equality.
    bool baseEquals(const ConfigBase &other) const;
    // The record's start element with its ID and Name attributes.
    void writeXmlStart(QXmlStreamWriter &writer) const;
    // Resets the record; on its own start element takes the ID and Name
    // attributes, on any other gives false.
    bool readXmlStart(QXmlStreamReader &reader);

    QString m_name;
    int32_t m_id = 0;
    int32_t m_state = 1;
};

} // namespace Tvl::SurveyConfig
