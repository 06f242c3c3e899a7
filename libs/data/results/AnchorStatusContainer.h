#pragma once

#include "data/IData.h"

#include <QString>

#include <array>
#include <vector>

namespace Tvl::Data {

// Where one anchor is and who holds it.
struct AnchorStatus
{
    static constexpr qint32 StateRacked = 0;
    static constexpr qint32 StateDropped = 100;

    QString name;
    qint32 anchorId = 0;
    qint32 valueA = 0;
    qint32 valueB = 0;
    qint32 valueC = 0;
    QString pickerName; // vessel or crane holding the anchor
    double stateChangeTime = 0.0;
    qint32 state = StateRacked; // any state but racked and dropped means picked
    double fairleadPosChangeTime = 0.0;
    double fairleadX = 0.0;
    double fairleadY = 0.0;
    double fairleadZ = 0.0;
    double anchorPosChangeTime = 0.0;
    double anchorX = 0.0;
    double anchorY = 0.0;
    double anchorZ = 0.0;
    std::array<double, 3> values {};
};

// Status of all anchors of the anchor handling.
class AnchorStatusContainer : public IData
{
public:
    qint32 getKind() const override;
    double getTime() const override;
    bool writeToStream(QDataStream &stream) const override;
    bool readFromStream(QDataStream &stream) override;
    double getTimeTag() const override;
    double getDecodedTime() const override;
    bool isValid() const override;
    void clear() override;
    bool getItemIds(std::vector<ItemId> &ids) const override;
    // True with a reset value for types it does not know.
    bool getItemValue(const ItemId &id, ItemValue &value) const override;

    AnchorStatus *findAnchor(int anchorId);
    const AnchorStatus *findAnchor(int anchorId) const;
    void updateLatestChangeTime();

    // Replaces the anchors with those of the INI file; false when it holds none. Each anchor
    // group is read into the place of its number (one missing leaves a default anchor there),
    // up to positions places; 0: as many as the file holds groups. A damaged count or number
    // walks no further.
    bool loadAnchorStatus(const QString &path, std::size_t positions = 0);
    // False with the reason when the file could not be written (the old one then stays).
    bool saveAnchorStatus(const QString &path, QString *error = nullptr) const;

    double time = 0.0;
    double latestChangeTime = 0.0;
    std::vector<AnchorStatus> anchors;
};

} // namespace Tvl::Data
