#pragma once

#include "data/raw/BsBeam.h"
#include "data/raw/RawDataBase.h"
#include "util/TimeStamp.h"

#include <array>
#include <map>
#include <vector>

namespace Tvl::Data {

// The backscatter of one multibeam ping: sample series per beam and their mean.
// It is not logged, so it has no stream form.
class RawDataMbeBs : public RawDataBase
{
public:
    RawDataMbeBs() = default;
    RawDataMbeBs(qint32 sourceId, qint32 slot);
    ~RawDataMbeBs() override;

    qint32 getKind() const override;
    void clear() override;
    bool getItemIds(std::vector<ItemId> &ids) const override;
    bool getItemValue(const ItemId &id, ItemValue &value) const override;

    qint32 assignSystem(const RawDataRouting &routing) override;
    QStringList toStringList() const override;

    qint32 pingNumber() const { return m_words[3]; }
    void setPingNumber(qint32 number) { m_words[3] = number; }
    double sampleFrequency() const { return m_values[0]; }
    void setSampleFrequency(double hertz) { m_values[0] = hertz; }
    double soundVelocity() const { return m_values[1]; }
    void setSoundVelocity(double metresPerSecond) { m_values[1] = metresPerSecond; }
    double txFrequency() const { return m_values[2]; }
    void setTxFrequency(double hertz) { m_values[2] = hertz; }
    double meanBackscatter() const { return m_values[6]; }
    // Degrees; 0 when the sonar gives none.
    double beamOpeningAngle() const { return m_values[5]; }

    // The header numbers the decoders fill: words 0..2 and values 3..5 are theirs,
    // word 3 is the ping number and values 0, 1, 2, 5, 6 are named above.
    std::array<qint32, 4> &headerWords() { return m_words; }
    const std::array<qint32, 4> &headerWords() const { return m_words; }
    std::array<double, 7> &headerValues() { return m_values; }
    const std::array<double, 7> &headerValues() const { return m_values; }
    qint32 trailingWord() const { return m_trailingWord; }
    void setTrailingWord(qint32 word) { m_trailingWord = word; }

    void setBeamCount(int count);
    int beamCount() const;
    std::vector<BsBeam> &beams() { return m_beams; }
    const std::vector<BsBeam> &beams() const { return m_beams; }
    // Beams by number; of two beams with one number the later in the list wins.
    std::map<qint32, const BsBeam *> beamsByNumber() const;

    // Mean over the beams of each beam's sample mean; decoders call it once filled.
    void updateMeanBackscatter();

private:
    std::array<qint32, 4> m_words {};
    std::array<double, 7> m_values {};
    qint32 m_trailingWord = 0;
    std::vector<BsBeam> m_beams;
};

} // namespace Tvl::Data
