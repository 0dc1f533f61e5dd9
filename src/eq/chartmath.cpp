/*
 * Evaluates the analog magnitude responses the curve view draws: one 2nd-order crossover section,
 * the peaking band and the two shelves, each returned in dB through decibels. crossoverSectionQ
 * turns a crossover type into up to four section Qs, and crossoverResponse adds the dB of every
 * non-zero section at both corners. bandResponse applies the block's shelf rule to one band.
 * BandGridResponses keeps each band's values on the 72-per-octave grid, so a sum over bands reuses
 * the ones that did not change.
 */
#include "chartmath.h"

#include <cmath>

namespace {

// The first Butterworth-48 section is 2.536 and every Bessel section 0.577:
// these are the values the unit's curves were matched against.
const float sectionQTable[10][CrossoverSections] = {
    {0.0f, 0.0f, 0.0f, 0.0f},
    {0.707f, 0.0f, 0.0f, 0.0f},
    {0.577f, 0.0f, 0.0f, 0.0f},
    {0.5f, 0.0f, 0.0f, 0.0f},
    {1.306f, 0.5412f, 0.0f, 0.0f},
    {0.577f, 0.577f, 0.0f, 0.0f},
    {0.707f, 0.707f, 0.0f, 0.0f},
    {2.536f, 0.9f, 0.601f, 0.51f},
    {0.577f, 0.577f, 0.577f, 0.577f},
    {0.5412f, 1.306f, 0.5412f, 1.306f},
};

const double ln10 = 2.302585092994046;

// NaN fails the comparison too, so it is replaced as well.
float atLeast(float value, float smallest)
{
    return value >= smallest ? value : smallest;
}

float decibels(double re, double im)
{
    return float(20.0 * std::log(std::sqrt(re * re + im * im)) / ln10);
}

// |1 / ((1 - x^2) + j x / q)|: x = fc / f for a high-pass, f / fc for a low-pass.
float sectionResponse(float x, float q)
{
    // u/d + jv/d has the magnitude 1/sqrt(d) of 1/(u + jv). At x = 1 that magnitude equals q, so q
    // = 0.707 gives about -3.01 dB at the corner.
    const double u = 1.0 - double(x) * x;
    const double v = double(x) / q;
    const double d = float(u * u + v * v);
    return decibels(u / d, v / d);
}

float shelfResponse(float w, float q, float a)
{
    // At w = 0, h = 1 and g = 0, so re = a^2 and im = 0, which is 40·log10(a), the band gain. For
    // example, 6 dB gives a ≈ 1.413 and 6.0 dB there.
    const double h = 1.0 - double(a) * w * w;
    const double g = double(a) * (double(w) / q) * (double(w) / q);
    const double l = h * h + g;
    const double re = a * ((a - double(w) * w) * h + g) / l;
    const double im = a * double(w) * std::sqrt(double(a)) * (double(w) * w + h - a) / (q * l);
    return decibels(re, im);
}

float gridFrequency(int i, int pointsPerOctave)
{
    // i / pointsPerOctave whole octaves above 15.625 Hz, plus the remainder as a fraction of an
    // octave. On the 72-point grid i = 27 gives about 20.3 Hz and i = 743 about 19.97 kHz; on the
    // 24-point grid i = 252 gives about 22.6 kHz, which is capped to 20 kHz.
    const double octaveBase = std::ldexp(15.625, i / pointsPerOctave);
    const float f = float(octaveBase * std::exp2(double(i % pointsPerOctave) / pointsPerOctave));
    return f >= 20000.0f ? 20000.0f : f;
}

} // namespace

bool crossoverSectionQ(int type, float sectionQ[CrossoverSections])
{
    // Rows are indexed by CrossoverType, so a value outside 0..9 leaves sectionQ untouched; type 0
    // writes four zeros, which crossoverResponse treats as no sections.
    if (type < 0 || type > 9)
        return false;
    for (int k = 0; k < CrossoverSections; ++k)
        sectionQ[k] = sectionQTable[type][k];
    return true;
}

float highPassResponse(float f, float fc, float q)
{
    return sectionResponse(atLeast(fc, smallestFrequency) / f, atLeast(q, smallestQ));
}

float lowPassResponse(float f, float fc, float q)
{
    return sectionResponse(f / atLeast(fc, smallestFrequency), atLeast(q, smallestQ));
}

float peakingResponse(float f, float f0, float q, float a)
{
    q = atLeast(q, smallestQ);
    // At f = f0, w = 1 and u = 0, so the real part is (1/q^2)/(1/(a·q)^2) = a^2 and the imaginary
    // part 0, which gives the band gain; at f = 0 the result is 0 dB.
    const double w = f / atLeast(f0, smallestFrequency);
    const double u = 1.0 - w * w;
    const double wq = w / q;
    const double waq = w / (double(a) * q);
    const double d = u * u + waq * waq;
    return decibels((u * u + wq * wq) / d, w * u * (a - 1.0 / a) / q / d);
}

float lowShelfResponse(float f, float f0, float q, float a)
{
    return shelfResponse(f / atLeast(f0, smallestFrequency), atLeast(q, smallestQ), a);
}

float highShelfResponse(float f, float f0, float q, float a)
{
    return shelfResponse(atLeast(f0, smallestFrequency) / f, atLeast(q, smallestQ), a);
}

float amplitudeFactor(float gainDb)
{
    return std::pow(10.0f, gainDb / 40.0f);
}

float bandResponse(const ChartEqBlock &block, int band, float f, float a)
{
    const bool shelf = block.shape[band] == ShelfShape;
    if (band == 0 && shelf)
        return lowShelfResponse(f, block.freq[0], block.q[0], a);
    if (band == 3 && shelf)
        return highShelfResponse(f, block.freq[3], block.q[3], a);
    return peakingResponse(f, block.freq[band], block.q[band], a);
}

float crossoverResponse(const ChartEqBlock &block, const ChartSections &sections, float f)
{
    float sum = 0.0f;
    // Adding dB multiplies the section magnitudes: Butterworth24 at fc gives 20·log10(1.306) +
    // 20·log10(0.5412) ≈ 2.32 - 5.33 = -3.01 dB. A zero Q is skipped rather than drawn at
    // smallestQ.
    for (int k = 0; k < CrossoverSections; ++k) {
        if (sections.highPass[k] != 0.0f)
            sum += highPassResponse(f, block.highPassFreq, sections.highPass[k]);
        if (sections.lowPass[k] != 0.0f)
            sum += lowPassResponse(f, block.lowPassFreq, sections.lowPass[k]);
    }
    return sum;
}

float heldGain(float db)
{
    if (std::isnan(db))
        return 0.0f;
    return db > gainMax ? float(gainMax) : db < gainMin ? float(gainMin) : db;
}

const float *BandGridResponses::of(const ChartEqBlock &block, int band)
{
    Entry &cached = entries[band];
    const bool shelf = (band == 0 || band == 3) && block.shape[band] == ShelfShape;
    // The key is exactly what bandResponse reads for this band, with shelf worked out by the same
    // band-0/band-3 rule, so a shape change that stays peaking does not refill. band must be
    // 0..30.
    if (cached.db.empty() || cached.freq != block.freq[band] || cached.gain != block.gain[band]
        || cached.q != block.q[band] || cached.shelf != shelf) {
        cached.freq = block.freq[band];
        cached.gain = block.gain[band];
        cached.q = block.q[band];
        cached.shelf = shelf;
        cached.db.resize(totalCurveSize);
        const float a = amplitudeFactor(block.gain[band]);
        for (int i = totalCurveFirst; i <= totalCurveLast; ++i)
            cached.db[i - totalCurveFirst] = bandResponse(block, band, totalCurveFrequency(i), a);
    }
    return cached.db.data();
}

float bandCurveFrequency(int i)
{
    return gridFrequency(i, 24);
}

float totalCurveFrequency(int i)
{
    return gridFrequency(i, 72);
}
