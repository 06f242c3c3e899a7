#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <set>

// The way a writer gets a path in the project folder. While another instance's save waits to be
// put together with this one's, or a save that merges writes, no path over a file that is there
// is handed out: this side's file goes beside it under a name of its own, and is kept and named
// here, once for every writer.
class ProjectWriteGate
{
public:
    using Writer = std::function<bool(const QString &path, QString *error)>;
    // True, with why, while another instance's save waits.
    using Waits = std::function<bool(QString *why)>;

    enum class Beside
    {
        Never,
        // Beside a file that is there (a merging save).
        WhereThere,
        // Beside every file (the session's end while another instance's save waits).
        Always,
    };

    explicit ProjectWriteGate(Waits waits);

    bool waits(QString *why = nullptr) const { return m_waits(why); }
    Beside beside() const { return m_beside; }
    Beside &besideMode() { return m_beside; }

    // The path to write path's file at: path itself, or a free one beside it where a file of
    // the other instance's may be there.
    QString pathFor(const QString &path) const;
    // The writer writes path's file where pathFor says. A file written beside is kept and named
    // only when it was written and differs from the one at path; one the same is removed.
    bool write(const QString &path, QString *error, const Writer &writer);
    // A file made elsewhere (a plug-in's output, a staged result) moved to pathFor(path), or
    // beside path with beside, and named when it went beside; false, with why, when it could
    // not be moved.
    bool place(const QString &made, const QString &path, QString *error, bool beside = false);

    // The files kept beside since clear(), and the paths they were kept beside.
    const QStringList &kept() const { return m_kept; }
    const std::set<QString> &keptOf() const { return m_keptOf; }
    void clear();
    // What was kept and where, after the project's folder was renamed from one to the other.
    void moved(const QString &from, const QString &to);

private:
    void keep(const QString &path, const QString &beside);

    Waits m_waits;
    Beside m_beside = Beside::Never;
    QStringList m_kept;
    std::set<QString> m_keptOf;
};
