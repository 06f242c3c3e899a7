#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>
#include <vector>

namespace Tvl::Util {

// The settings keys of one kind of record, declared once in the order they are saved: key and
// member. Saves them, loads them back and compares two records over them, so that a record's
// own code is only what is really its own (groups, lists, older keys).
template <class Record>
class SettingsFieldList
{
public:
    template <class T>
    SettingsFieldList &add(const QString &key, T Record::*m)
    {
        Field f;
        f.save = [key, m](QSettings &settings, const Record &record) {
            settings.setValue(key, QVariant::fromValue(record.*m));
        };
        // A missing key keeps the member as it is.
        f.load = [key, m](const QSettings &settings, Record &record) {
            record.*m = settings.value(key, QVariant::fromValue(record.*m)).template value<T>();
        };
        f.equal = [m](const Record &a, const Record &b) { return a.*m == b.*m; };
        m_fields.push_back(std::move(f));
        return *this;
    }

    // Into the settings' current group.
    void save(QSettings &settings, const Record &record) const
    {
        for (const Field &f : m_fields)
            f.save(settings, record);
    }

    void load(const QSettings &settings, Record &record) const
    {
        for (const Field &f : m_fields)
            f.load(settings, record);
    }

    bool equal(const Record &a, const Record &b) const
    {
        for (const Field &f : m_fields) {
            if (!f.equal(a, b))
                return false;
        }
        return true;
    }

private:
    struct Field
    {
        std::function<void(QSettings &, const Record &)> save;
        std::function<void(const QSettings &, Record &)> load;
        std::function<bool(const Record &, const Record &)> equal;
    };

    std::vector<Field> m_fields;
};

} // namespace Tvl::Util
