#pragma once

#include <optional>
#include <utility>
#include <vector>

namespace GenericExport {

// The headings received during an export, looked up at other items' times.
class XtfHeadingTrack
{
public:
    void add(double time, double heading) { m_headings.emplace_back(time, heading); }
    bool isEmpty() const { return m_headings.empty(); }
    // Held at the ends, interpolated across the 0/360 seam between them.
    std::optional<double> headingAt(double time) const;

private:
    std::vector<std::pair<double, double>> m_headings;
};

} // namespace GenericExport
