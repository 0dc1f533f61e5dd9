#pragma once

#include <cstdint>
#include <vector>

// The equaliser model behind the curve view and the analog response formulas
// it draws. Everything here is pure: no widget, no store.

constexpr int ChartBandSlots = 31;

// Selection values shared by all views besides -1 (none) and the bands 0..30.
constexpr int HighPassHandle = 100;
constexpr int LowPassHandle = 200;

// The shape word that turns band 0 into a low shelf and band 3 into a high shelf.
constexpr int ShelfShape = 127;

// Range a band gain is dragged in; +12 dB is also the top of the plot.
constexpr int gainMax = 12;
constexpr int gainMin = -12;
constexpr int gridStepDb = 3;
constexpr int labelStepDb = 6;

// The smallest values the unit and the band table accept. A 0 Q or a 0 Hz
// corner (a unit or a file can carry them) is drawn at these, so the curve
// stays finite.
constexpr float smallestQ = 0.3f;
constexpr float smallestFrequency = 20.0f;

// 129 four-byte words, copied in and out of a view whole.
struct ChartEqBlock {
    float freq[ChartBandSlots];  // centre frequency, Hz
    float gain[ChartBandSlots];  // dB
    float q[ChartBandSlots];
    int shape[ChartBandSlots];   // ShelfShape on band 0 or 3, else peaking
    float highPassFreq;          // low-cut corner, Hz
    float lowPassFreq;           // high-cut corner, Hz
    int highPassType;            // CrossoverType
    int lowPassType;             // CrossoverType
    int bandCount;               // bands 0..count-1 are live; -1: empty
};
static_assert(sizeof(ChartEqBlock) == 129 * 4, "ChartEqBlock is 129 four-byte words");

// What a view reports after an edit. For a corner handle only freq is meant.
struct GEQ_Param {
    float gain;
    float q;
    int16_t freq;
    int16_t band;
};
static_assert(sizeof(GEQ_Param) == 12, "GEQ_Param is 12 bytes");

enum CrossoverType {
    CrossoverType_None = 0,
    CrossoverType_Butterworth12 = 1,
    CrossoverType_Bessel12 = 2,
    CrossoverType_LinkwitzRiley12 = 3,
    CrossoverType_Butterworth24 = 4,
    CrossoverType_Bessel24 = 5,
    CrossoverType_LinkwitzRiley24 = 6,
    CrossoverType_Butterworth48 = 7,
    CrossoverType_Bessel48 = 8,
    CrossoverType_LinkwitzRiley48 = 9,
};

constexpr int CrossoverSections = 4;

// Fills the Q of the four 2nd-order sections of a type (0 where the type has
// fewer); false, and nothing written, for a value outside 0..9.
bool crossoverSectionQ(int type, float sectionQ[CrossoverSections]);

// The sections in force on the two sides of a view; a 0 Q is no section.
struct ChartSections {
    float highPass[CrossoverSections] = {};
    float lowPass[CrossoverSections] = {};
};

// Sum of the sections at f, on the block's two corners.
float crossoverResponse(const ChartEqBlock &block, const ChartSections &sections, float f);

// A band gain as a view holds it: inside the drag range, and 0 dB for a NaN,
// so that every handle lands on a pixel.
float heldGain(float db);

// Magnitudes in dB of one 2nd-order section and of the three band shapes.
// a is the band's amplitude factor, 10^(gain / 40).
float highPassResponse(float f, float fc, float q);
float lowPassResponse(float f, float fc, float q);
float peakingResponse(float f, float f0, float q, float a);
float lowShelfResponse(float f, float f0, float q, float a);
float highShelfResponse(float f, float f0, float q, float a);

float amplitudeFactor(float gainDb);

// The response of one band of a block at f, with the block's shape rule.
float bandResponse(const ChartEqBlock &block, int band, float f, float a);

// Evaluation grids: 24 and 72 points per octave from 15.625 Hz, held at 20 kHz.
float bandCurveFrequency(int i);
float totalCurveFrequency(int i);
constexpr int bandCurveFirst = 8;
constexpr int bandCurveLast = 252;
constexpr int totalCurveFirst = 27;
constexpr int totalCurveLast = 743;
constexpr int bandCurveSize = bandCurveLast - bandCurveFirst + 1;
constexpr int totalCurveSize = totalCurveLast - totalCurveFirst + 1;

// Each band's response on the total-curve grid, kept until the band changes,
// so that a drag step evaluates only the band under the pointer. The values
// are the ones bandResponse gives, so a sum over them is the same either way.
class BandGridResponses
{
public:
    const float *of(const ChartEqBlock &block, int band);

private:
    struct Entry {
        float freq = 0;
        float gain = 0;
        float q = 0;
        bool shelf = false;
        std::vector<float> db;
    };
    Entry entries[ChartBandSlots];
};
