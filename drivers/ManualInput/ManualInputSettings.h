#pragma once

#include "decode/decoders/ManualInputSentence.h"

#include <QMap>
#include <QString>
#include <QVariantMap>

#include <set>

// What a manual-input device is set up with, and the values entered so far.
class ManualInputSettings
{
public:
    using ValueList = QMap<double, QString>;

    virtual ~ManualInputSettings();

    // Keys that are missing leave the record as it is; a record from before the
    // three selection lines ("UseValueComboBox") gives line 1 its list.
    void fromSettingsMap(const QVariantMap &map);
    // Every setting; the entered values travel elsewhere.
    QVariantMap toSettingsMap() const;

    void setValuesFromVariantMap(const QVariantMap &map);
    QVariantMap valuesToVariantMap() const;
    QString valueText(qint32 slot, qint32 obsType) const;

    // The object states offered when a list is empty.
    static ValueList defaultValueList();
    // Rates of 0.1 Hz and below (and nonsense) give one sentence every ten seconds.
    static int updateIntervalMs(double updateFrequency);

    Tvl::Decode::ObservationSlotMap values;
    int fontHeight = 0;
    double updateFrequency = 1.0;
    bool useTrueHeading = true;
    bool useApplyButton = false;
    bool useValueComboBox1 = false;
    bool useValueComboBox2 = false;
    bool useValueComboBoxOthers = false;
    bool value2FollowsValue1 = false;
    std::set<int> hiddenItems;
    ValueList valueList1;
    ValueList valueList2;
    ValueList valueListOthers;
};
