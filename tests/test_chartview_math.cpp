// The response formulas, the evaluation grids, the plot geometry and the
// setters that hold values inside their limits.

#include "chartview.h"

#include <QtTest>

#include <cmath>
#include <cstring>

namespace {

// One live band with both crossover corners at the ends of the plot. The types stay 0 and the
// shape defaults to 0.
ChartEqBlock oneBandBlock(float hz, float gain, float q, int shape = 0)
{
    ChartEqBlock block{};
    block.freq[0] = hz;
    block.gain[0] = gain;
    block.q[0] = q;
    block.shape[0] = shape;
    block.highPassFreq = 20;
    block.lowPassFreq = 20000;
    block.bandCount = 1;
    return block;
}

// Seven bands spread over the range. Their gains run from -3 to +3 dB (band - 3), all at Q 1.
ChartEqBlock sevenBandBlock()
{
    ChartEqBlock block{};
    const float hz[7] = {57, 134, 400, 1000, 2500, 6300, 16000};
    for (int band = 0; band < 7; ++band) {
        block.freq[band] = hz[band];
        block.gain[band] = band - 3;
        block.q[band] = 1.0f;
    }
    block.highPassFreq = 20;
    block.lowPassFreq = 20000;
    block.bandCount = 7;
    return block;
}

// Evaluation points across the range and around a 1 kHz band.
void addFrequencyRows()
{
    QTest::addColumn<float>("f");
    QTest::newRow("20 Hz") << 20.0f;
    QTest::newRow("1 kHz") << 1000.0f;
    QTest::newRow("1.1 kHz") << 1100.0f;
    QTest::newRow("20 kHz") << 20000.0f;
}

// Inverts the vertical mapping. gainMax is the dB at the plot's top edge, and each pixel below it
// is 1/pixelsPerDb dB lower. At 670x210 the top is 15 and pixelsPerDb is 4.8611, so y 73.333 gives
// gainMax - 58.333/4.8611 = gainMax - 12.
float dbAtY(const Chartview &view, qreal y)
{
    return float(gainMax - (y - view.plotArea().y()) / view.pixelsPerDb());
}

} // namespace

class TestChartviewMath : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void peakingGivesItsGainAtItsCentre_data();
    void peakingGivesItsGainAtItsCentre();
    void zeroGainIsFlat_data();
    void zeroGainIsFlat();
    void shelvesGiveHalfAtCornerAndFullFarAway_data();
    void shelvesGiveHalfAtCornerAndFullFarAway();
    void crossoverTypesAtTheirCorner_data();
    void crossoverTypesAtTheirCorner();
    void crossoverTypesOutsideTheTableChangeNothing();
    void zeroQAndZeroCornerStayFinite_data();
    void zeroQAndZeroCornerStayFinite();
    void grids_data();
    void grids();
    void gridPointCounts();
    void geometryAt670x210();
    void mappingAt670x210_data();
    void mappingAt670x210();
    void mappingsBeforeTheFirstResizeAreFinite();
    void bandShapeRule_data();
    void bandShapeRule();
    void totalCurveAddsBandsAndSections();
    void totalCurveOfAnEmptyBlockIsTheSectionsOnly();
    void totalCurveFollowsEveryEdit_data();
    void totalCurveFollowsEveryEdit();
    void crossoverFrequencyIsHeldInsideItsLimits();
    void bandFrequencyWritesOnlyLiveBands_data();
    void bandFrequencyWritesOnlyLiveBands();
    void graphicModeKeepsBandFrequencies();
    void loadHoldsLiveBandFrequenciesInRange();
    void permilleNeedsACornerSelection();
};

// The selection is shared by every view of the program: start each test without one.
void TestChartviewMath::init()
{
    Chartview().selectBand(-1);
}

void TestChartviewMath::peakingGivesItsGainAtItsCentre_data()
{
    QTest::addColumn<float>("hz");
    QTest::addColumn<float>("gain");
    QTest::addColumn<float>("q");
    QTest::newRow("+12 dB at 1 kHz") << 1000.0f << 12.0f << 1.0f;
    QTest::newRow("+6 dB at 57 Hz, wide") << 57.0f << 6.0f << 0.3f;
    QTest::newRow("-3.5 dB at 6.3 kHz") << 6300.0f << -3.5f << 4.0f;
    QTest::newRow("-12 dB at 20 kHz, narrow") << 20000.0f << -12.0f << 15.0f;
}

void TestChartviewMath::peakingGivesItsGainAtItsCentre()
{
    QFETCH(float, hz);
    QFETCH(float, gain);
    QFETCH(float, q);
    // At its own centre frequency the peaking response equals the gain, within 1e-4 dB, whatever
    // the Q.
    QVERIFY(std::abs(peakingResponse(hz, hz, q, amplitudeFactor(gain)) - gain) < 1e-4f);
    // An octave off the centre a boost is smaller but has the same sign.
    const float off = peakingResponse(hz / 2, hz, q, amplitudeFactor(gain));
    QVERIFY(std::abs(off) < std::abs(gain));
    // A positive product means the off-centre value has the same sign as the gain.
    QVERIFY(off * gain > 0);
}

void TestChartviewMath::zeroGainIsFlat_data()
{
    addFrequencyRows();
}

void TestChartviewMath::zeroGainIsFlat()
{
    QFETCH(float, f);
    const float a = amplitudeFactor(0.0f);
    // The peaking response is compared exactly, the shelves within 1e-5 dB. All three must add
    // nothing at 0 dB gain.
    QCOMPARE(peakingResponse(f, 1000, 2.0f, a), 0.0f);
    QVERIFY(std::abs(lowShelfResponse(f, 1000, 0.7f, a)) < 1e-5f);
    QVERIFY(std::abs(highShelfResponse(f, 1000, 0.7f, a)) < 1e-5f);
}

void TestChartviewMath::shelvesGiveHalfAtCornerAndFullFarAway_data()
{
    QTest::addColumn<bool>("low");
    QTest::addColumn<float>("gain");
    QTest::addColumn<float>("q");
    QTest::newRow("low shelf +8") << true << 8.0f << 0.7f;
    QTest::newRow("low shelf -12") << true << -12.0f << 1.0f;
    QTest::newRow("high shelf +6") << false << 6.0f << 0.7f;
    QTest::newRow("high shelf -9, steep") << false << -9.0f << 2.0f;
}

void TestChartviewMath::shelvesGiveHalfAtCornerAndFullFarAway()
{
    QFETCH(bool, low);
    QFETCH(float, gain);
    QFETCH(float, q);
    const float a = amplitudeFactor(gain);
    auto response = [&](float f) {
        return low ? lowShelfResponse(f, 1000, q, a) : highShelfResponse(f, 1000, q, a);
    };
    // At the corner a shelf gives half its gain. For example, a +8 dB low shelf gives +4 dB at 1
    // kHz.
    QVERIFY(std::abs(response(1000) - gain / 2) < 1e-4f);
    // 1 Hz and 1 MHz lie three decades from the 1 kHz corner, on the shelved and open sides. That
    // is far enough for the response to sit within 1e-3 dB of full gain or of zero.
    const float shelved = low ? 1.0f : 1.0e6f;
    const float open = low ? 1.0e6f : 1.0f;
    QVERIFY2(std::abs(response(shelved) - gain) < 1e-3f, qPrintable(QString::number(response(shelved))));
    QVERIFY2(std::abs(response(open)) < 1e-3f, qPrintable(QString::number(response(open))));
}

void TestChartviewMath::crossoverTypesAtTheirCorner_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<float>("atCorner");
    QTest::addColumn<int>("sections");
    // atCorner is what the crossover gives at its own corner frequency; sections is the number of
    // 2nd-order sections it is built from. The type none gives 0 dB and no slope.
    QTest::newRow("none") << int(CrossoverType_None) << 0.0f << 0;
    QTest::newRow("Butterworth-12") << int(CrossoverType_Butterworth12) << -3.011f << 1;
    QTest::newRow("Bessel-12") << int(CrossoverType_Bessel12) << -4.776f << 1;
    QTest::newRow("Linkwitz-Riley-12") << int(CrossoverType_LinkwitzRiley12) << -6.021f << 1;
    QTest::newRow("Butterworth-24") << int(CrossoverType_Butterworth24) << -3.014f << 2;
    QTest::newRow("Bessel-24") << int(CrossoverType_Bessel24) << -9.553f << 2;
    QTest::newRow("Linkwitz-Riley-24") << int(CrossoverType_LinkwitzRiley24) << -6.021f << 2;
    // 2.536 for the first section, not 2.563 (which would give -3.01 dB).
    QTest::newRow("Butterworth-48") << int(CrossoverType_Butterworth48) << -3.103f << 4;
    QTest::newRow("Bessel-48") << int(CrossoverType_Bessel48) << -19.106f << 4;
    QTest::newRow("Linkwitz-Riley-48") << int(CrossoverType_LinkwitzRiley48) << -6.028f << 4;
}

void TestChartviewMath::crossoverTypesAtTheirCorner()
{
    QFETCH(int, type);
    QFETCH(float, atCorner);
    QFETCH(int, sections);
    Chartview view;
    ChartEqBlock block = oneBandBlock(1000, 0, 1);
    block.highPassFreq = 400;
    block.lowPassFreq = 5000;
    view.loadEqBlock(block);

    // The high-pass corner is 400 Hz, so the reading at 400 is the value at the corner.
    view.setHighPassType(type);
    QVERIFY2(std::abs(view.crossoverResponse(400) - atCorner) < 0.01f,
             qPrintable(QString::number(view.crossoverResponse(400))));
    // Each 2nd-order section falls 40 dB a decade.
    QVERIFY(std::abs(view.crossoverResponse(40) + 40.0f * sections) < 1.0f);
    // Set back to none, so that the low-pass readings below see only the low-pass section.
    view.setHighPassType(CrossoverType_None);

    view.setLowPassType(type);
    QVERIFY(std::abs(view.crossoverResponse(5000) - atCorner) < 0.01f);
    // 50 kHz is a decade above the 5 kHz low-pass corner. A 24 type, for example, must read about
    // -80 dB there.
    QVERIFY(std::abs(view.crossoverResponse(50000) + 40.0f * sections) < 1.0f);
    // setLowPassType also writes the type into the block the view returns.
    QCOMPARE(view.eqBlock().lowPassType, type);
}

void TestChartviewMath::crossoverTypesOutsideTheTableChangeNothing()
{
    Chartview view;
    ChartEqBlock block = oneBandBlock(1000, 0, 1);
    block.highPassFreq = 400;
    view.loadEqBlock(block);
    // Index 0 here acts on the high pass: the 400 Hz corner then reads the Linkwitz-Riley 24 value
    // of -6.02 dB.
    view.applyCrossoverType(CrossoverType_LinkwitzRiley24, 0);
    const float before = view.crossoverResponse(400);
    QVERIFY(std::abs(before + 6.02f) < 0.01f);
    // Types 12 and -1 are outside the table, and index 2 names neither section. None of these
    // calls may change the response.
    view.applyCrossoverType(12, 0);
    view.applyCrossoverType(-1, 0);
    view.applyCrossoverType(3, 2);
    QCOMPARE(view.crossoverResponse(400), before);
    // A disabled high pass gives 0 dB even with a type still set.
    view.setHighPassEnabled(false);
    QCOMPARE(view.crossoverResponse(400), 0.0f);
}

void TestChartviewMath::zeroQAndZeroCornerStayFinite_data()
{
    addFrequencyRows();
}

void TestChartviewMath::zeroQAndZeroCornerStayFinite()
{
    QFETCH(float, f);
    const float a = amplitudeFactor(6);
    // Q 0 and a 0 Hz corner are drawn as Q 0.3 and 20 Hz.
    QCOMPARE(highPassResponse(f, 0, 0.707f), highPassResponse(f, 20, 0.707f));
    QCOMPARE(lowPassResponse(f, 0, 0.707f), lowPassResponse(f, 20, 0.707f));
    QCOMPARE(highPassResponse(f, 400, 0), highPassResponse(f, 400, 0.3f));
    QCOMPARE(peakingResponse(f, 1000, 0, a), peakingResponse(f, 1000, 0.3f, a));
    QCOMPARE(peakingResponse(f, 0, 1, a), peakingResponse(f, 20, 1, a));
    QCOMPARE(lowShelfResponse(f, 0, 0, a), lowShelfResponse(f, 20, 0.3f, a));
    // A NaN Q is drawn like 0.3, the same as a Q of 0.
    QCOMPARE(highShelfResponse(f, 1000, std::nanf(""), a), highShelfResponse(f, 1000, 0.3f, a));

    Chartview view;
    view.show();
    ChartEqBlock block = sevenBandBlock();
    // All Qs are 0 and both corners 0 Hz, with both crossover types set. Every band and section
    // therefore runs through the substitutions checked above.
    for (float &q : block.q)
        q = 0;
    block.highPassFreq = 0;
    block.lowPassFreq = 0;
    block.highPassType = CrossoverType_LinkwitzRiley24;
    block.lowPassType = CrossoverType_Butterworth12;
    view.loadEqBlock(block);
    // The total curve has one point for each index of its grid, from totalCurveFirst to
    // totalCurveLast.
    QCOMPARE(view.totalCurvePoints().size(), totalCurveLast - totalCurveFirst + 1);
    for (const QPointF &p : view.totalCurvePoints())
        QVERIFY(std::isfinite(p.x()) && std::isfinite(p.y()));
}

void TestChartviewMath::grids_data()
{
    QTest::addColumn<bool>("band");
    QTest::addColumn<int>("i");
    QTest::addColumn<float>("hz");
    // The band grid steps 24 to the octave: 31.25 Hz at index 24 and 1 kHz at 144 are five octaves
    // apart. Index 152, eight steps on, is a third of an octave above 1 kHz, 1259.92 Hz. Index 248
    // would be above 20 kHz, so it is held at 20000.
    QTest::newRow("band first") << true << bandCurveFirst << 19.686f;
    QTest::newRow("band octave 31.25") << true << 24 << 31.25f;
    QTest::newRow("band octave 1 kHz") << true << 144 << 1000.0f;
    QTest::newRow("band third-octave") << true << 152 << 1259.92f;
    QTest::newRow("band 248 held") << true << 248 << 20000.0f;
    QTest::newRow("band last") << true << bandCurveLast << 20000.0f;
    // The total grid steps 72 to the octave: 31.25 Hz at 72 and 1 kHz at 432 are 360 steps apart.
    // Its ends are 20.263 Hz and 19.966 kHz.
    QTest::newRow("total first") << false << totalCurveFirst << 20.263f;
    QTest::newRow("total octave 31.25") << false << 72 << 31.25f;
    QTest::newRow("total octave 1 kHz") << false << 432 << 1000.0f;
    QTest::newRow("total last") << false << totalCurveLast << 19966.0f;
}

void TestChartviewMath::grids()
{
    QFETCH(bool, band);
    QFETCH(int, i);
    QFETCH(float, hz);
    const float f = band ? bandCurveFrequency(i) : totalCurveFrequency(i);
    // A relative tolerance of 5e-5, for example ±0.05 Hz at 1 kHz.
    QVERIFY2(std::abs(f - hz) <= hz * 5e-5f, qPrintable(QString::number(f, 'f', 4)));
}

void TestChartviewMath::gridPointCounts()
{
    Chartview view;
    view.show();
    view.loadEqBlock(sevenBandBlock());
    view.computeBandCurve(2);
    // The band curve has 245 points and the total curve 717. The last total point, at 19.966 kHz,
    // lies left of the plot's right edge at 20 kHz.
    QCOMPARE(view.bandCurvePoints().size(), 245);
    QCOMPARE(view.totalCurvePoints().size(), 717);
    QCOMPARE(view.totalCurvePoints().last().x() < view.plotRight(), true);
}

void TestChartviewMath::geometryAt670x210()
{
    Chartview view;
    // The spies are attached before show, so they catch the first resize, which emits each signal
    // once.
    QSignalSpy ranges(&view, SIGNAL(RangeChange()));
    QSignalSpy sizes(&view, SIGNAL(sizeChange()));
    view.show();
    QCOMPARE(view.size(), QSize(670, 210));
    QCOMPARE(ranges.count(), 1);
    QCOMPARE(sizes.count(), 1);
    // At 670x210 the plot spans 25..655 across and 15..190 down. 175 px over the 36 dB from +12 to
    // -24 gives 4.8611 px/dB. The 0 dB line is therefore at 15 + 12 × 4.8611 = 73.333.
    QCOMPARE(view.plotArea(), QRectF(25, 15, 630, 175));
    QVERIFY(std::abs(view.pixelsPerDb() - 4.8611f) < 1e-4f);
    QVERIFY(std::abs(view.zeroDbLine() - 73.333f) < 1e-3f);
    QVERIFY(std::abs(view.readoutBaseline() - 175.417) < 1e-3);
    QCOMPARE(view.plotBottomEdge(), 190);
    QCOMPARE(view.plotLeft(), 25);
    QCOMPARE(view.plotRight(), 655);
}

void TestChartviewMath::mappingAt670x210_data()
{
    QTest::addColumn<float>("hz");
    QTest::addColumn<float>("db");
    QTest::addColumn<QPointF>("point");
    // Across, the scale is logarithmic: three decades over 630 px is 210 px a decade. So 200 Hz
    // lands at 25 + 210 = 235, and 1 kHz at 25 + 210·log10(50) = 381.784. Down, -12 dB lands at 15
    // + 24 × 4.8611 = 131.667.
    QTest::newRow("20 Hz, +12 dB: top left") << 20.0f << 12.0f << QPointF(25, 15);
    QTest::newRow("20 kHz, -24 dB: bottom right") << 20000.0f << -24.0f << QPointF(655, 190);
    QTest::newRow("200 Hz: a decade in") << 200.0f << 0.0f << QPointF(235, 73.333);
    QTest::newRow("1 kHz, -12 dB") << 1000.0f << -12.0f << QPointF(381.784, 131.667);
}

void TestChartviewMath::mappingAt670x210()
{
    QFETCH(float, hz);
    QFETCH(float, db);
    QFETCH(QPointF, point);
    // The plot of a view at its first size, without the view.
    const ChartGeometry plot(670, 210);
    const QPointF p = plot.mapToPlot(hz, db);
    QVERIFY2(std::abs(p.x() - point.x()) < 1e-3 && std::abs(p.y() - point.y()) < 1e-3,
             qPrintable(QStringLiteral("%1, %2").arg(p.x()).arg(p.y())));
    // Mapped back with the base 2.71828: close to, not exactly, the frequency.
    const float back = plot.xToFrequency(float(p.x()));
    // The round trip must come back within 2e-5 of the frequency, for example within 0.02 Hz at 1
    // kHz.
    QVERIFY(std::abs(back - hz) < hz * 2e-5f);
}

void TestChartviewMath::mappingsBeforeTheFirstResizeAreFinite()
{
    // This view is never shown or resized. The mappings must still give finite values, and an edit
    // to a band with Q 0 must still reach the block.
    Chartview view;
    QVERIFY(std::isfinite(view.xToFrequency(300)));
    QCOMPARE(view.crossoverPermille(0), 0);
    ChartEqBlock block = sevenBandBlock();
    block.q[1] = 0;
    view.loadEqBlock(block);
    view.selectBand(1);
    view.setSelectedBandGain(4);
    view.selectBand(-1);
    QCOMPARE(view.eqBlock().gain[1], 4.0f);
}

void TestChartviewMath::bandShapeRule_data()
{
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("shape");
    QTest::addColumn<float>("lowEnd");
    QTest::addColumn<float>("highEnd");
    // A 6 dB band at 1 kHz; what it adds at 19.7 Hz and at 20 kHz.
    QTest::newRow("band 0 shelf: low shelf") << 0 << ShelfShape << 6.0f << 0.0f;
    QTest::newRow("band 3 shelf: high shelf") << 3 << ShelfShape << 0.0f << 6.0f;
    QTest::newRow("band 0 other: peaking") << 0 << 1 << 0.0f << 0.0f;
    QTest::newRow("band 1 shelf word: peaking") << 1 << ShelfShape << 0.0f << 0.0f;
}

void TestChartviewMath::bandShapeRule()
{
    QFETCH(int, band);
    QFETCH(int, shape);
    QFETCH(float, lowEnd);
    QFETCH(float, highEnd);
    Chartview view;
    view.show();
    ChartEqBlock block{};
    block.bandCount = 4;
    for (int b = 0; b < 4; ++b) {
        block.freq[b] = 1000;
        block.q[b] = 0.7f;
    }
    // Only the band under test has gain; the others sit at 0 dB and add nothing to its curve.
    block.gain[band] = 6;
    view.loadEqBlock(block);
    view.setBandShape(band, shape);
    // The shape reads back as written, even where it is drawn as peaking.
    QCOMPARE(view.bandShape(band), shape);
    view.computeBandCurve(band);
    const QVector<QPointF> &points = view.bandCurvePoints();
    QVERIFY(std::abs(dbAtY(view, points.first().y()) - lowEnd) < 0.1f);
    QVERIFY(std::abs(dbAtY(view, points.last().y()) - highEnd) < 0.1f);
}

void TestChartviewMath::totalCurveAddsBandsAndSections()
{
    Chartview view;
    view.show();
    ChartEqBlock block = oneBandBlock(1000, 12, 1);
    block.highPassFreq = 400;
    block.highPassType = CrossoverType_LinkwitzRiley24;
    view.loadEqBlock(block);
    const QVector<QPointF> &total = view.totalCurvePoints();
    // totalCurveFrequency(432) is exactly 1 kHz.
    const float atCentre = dbAtY(view, total.at(432 - totalCurveFirst).y());
    // The total curve at 1 kHz is the band's 12 dB plus the crossover's response at 1 kHz. The two
    // are added in dB.
    QVERIFY2(std::abs(atCentre - (12.0f + view.crossoverResponse(1000))) < 1e-3f,
             qPrintable(QString::number(atCentre)));
    QVERIFY(std::abs(view.crossoverResponse(400) + 6.02f) < 0.01f);
}

void TestChartviewMath::totalCurveOfAnEmptyBlockIsTheSectionsOnly()
{
    Chartview view;
    view.show();
    ChartEqBlock block = sevenBandBlock();
    // With bandCount 0 and no crossover types, every total point lies on the 0 dB line.
    block.bandCount = 0;
    view.loadEqBlock(block);
    for (const QPointF &p : view.totalCurvePoints())
        QCOMPARE(float(p.y()), view.zeroDbLine());
    view.setLowPassType(CrossoverType_Butterworth12);
    const QPointF last = view.totalCurvePoints().last();
    // The last total point, 19.966 kHz, is just below the 20 kHz Butterworth-12 corner. It reads
    // about -3 dB, checked against both the section's response and -2.9.
    QVERIFY(std::abs(dbAtY(view, last.y()) - view.crossoverResponse(totalCurveFrequency(totalCurveLast))) < 1e-3f);
    QVERIFY(dbAtY(view, last.y()) < -2.9f);
}

// The view keeps each band's share of the total curve between repaints; after
// any one edit the curve must be the one a fresh view draws from the same block.
void TestChartviewMath::totalCurveFollowsEveryEdit_data()
{
    QTest::addColumn<QString>("edit");
    QTest::newRow("gain") << "gain";
    QTest::newRow("Q") << "q";
    QTest::newRow("frequency") << "frequency";
    QTest::newRow("low shelf") << "shelf";
    QTest::newRow("shelf back to peaking") << "peaking";
}

void TestChartviewMath::totalCurveFollowsEveryEdit()
{
    QFETCH(QString, edit);
    // Band 0 starts as a shelf, so that the "peaking" row has a shape to change back. Each row
    // makes one edit through a setter and records the same change in expected.
    ChartEqBlock expected = sevenBandBlock();
    expected.shape[0] = ShelfShape;
    Chartview edited;
    edited.show();
    edited.loadEqBlock(expected);
    edited.selectBand(0);
    if (edit == "gain") {
        edited.setSelectedBandGain(7.5f);
        expected.gain[0] = 7.5f;
    } else if (edit == "q") {
        edited.setSelectedBandQ(3.2f);
        expected.q[0] = 3.2f;
    } else if (edit == "frequency") {
        edited.setSelectedBandFrequency(555);
        expected.freq[0] = 555;
    } else if (edit == "shelf") {
        edited.setBandShape(3, ShelfShape);
        expected.shape[3] = ShelfShape;
    } else {
        edited.setBandShape(0, 0);
        expected.shape[0] = 0;
    }
    Chartview fresh;
    fresh.show();
    fresh.loadEqBlock(expected);
    fresh.selectBand(0);
    QCOMPARE(edited.totalCurvePoints(), fresh.totalCurvePoints());
    const ChartEqBlock result = edited.eqBlock();
    // memcmp compares the whole block, so the setter must also change no field that the row does
    // not name.
    QVERIFY(std::memcmp(&expected, &result, sizeof expected) == 0);
}

void TestChartviewMath::crossoverFrequencyIsHeldInsideItsLimits()
{
    Chartview view;
    // The default high-pass range starts at 20 Hz, so 10 is raised to 20.
    view.setCrossoverFrequency(0, 10);
    QCOMPARE(view.eqBlock().highPassFreq, 20.0f);
    view.setHighPassLimits(20, 200);
    // After setHighPassLimits(20, 200), 300 Hz is held to 200.
    view.setCrossoverFrequency(0, 300);
    QCOMPARE(view.eqBlock().highPassFreq, 200.0f);
    view.setCrossoverFrequency(1, 25000);
    QCOMPARE(view.eqBlock().lowPassFreq, 20000.0f);
    // Index 2 names neither section, so both corners stay where they were.
    view.setCrossoverFrequency(2, 500);
    QCOMPARE(view.eqBlock().highPassFreq, 200.0f);
    QCOMPARE(view.eqBlock().lowPassFreq, 20000.0f);
}

void TestChartviewMath::bandFrequencyWritesOnlyLiveBands_data()
{
    QTest::addColumn<int>("bandCount");
    QTest::addColumn<int>("band");
    QTest::addColumn<bool>("written");
    QTest::newRow("live band") << 7 << 2 << true;
    QTest::newRow("last live band") << 7 << 6 << true;
    QTest::newRow("one past the live bands") << 7 << 7 << false;
    QTest::newRow("31 bands: one past is the gain of band 0") << 31 << 31 << false;
    QTest::newRow("negative") << 7 << -1 << false;
    // A bandCount of -1 counts as no live bands, so band 0 is not written.
    QTest::newRow("empty block") << -1 << 0 << false;
}

void TestChartviewMath::bandFrequencyWritesOnlyLiveBands()
{
    QFETCH(int, bandCount);
    QFETCH(int, band);
    QFETCH(bool, written);
    Chartview view;
    ChartEqBlock block{};
    for (int b = 0; b < ChartBandSlots; ++b) {
        block.freq[b] = 1000;
        block.gain[b] = 3;
        block.q[b] = 1;
    }
    block.bandCount = bandCount;
    view.loadEqBlock(block);
    const ChartEqBlock before = view.eqBlock();
    // 25 kHz is above the range; a write that happens must store 20000.
    view.setBandFrequency(band, 25000);
    ChartEqBlock expected = before;
    if (written)
        expected.freq[band] = 20000;
    const ChartEqBlock after = view.eqBlock();
    // For rows where nothing is written, comparing the whole block shows that not a byte changed,
    // not even next to the arrays.
    QVERIFY(std::memcmp(&after, &expected, sizeof after) == 0);
}

void TestChartviewMath::graphicModeKeepsBandFrequencies()
{
    Chartview view;
    view.loadEqBlock(sevenBandBlock());
    view.graphicMode = true;
    // In graphic mode neither setParametricBandFrequency nor setSelectedBandFrequency moves band 2
    // from 400 Hz. Back in parametric mode, 800.7 is stored as 800.
    view.setParametricBandFrequency(2, 700);
    QCOMPARE(view.eqBlock().freq[2], 400.0f);
    view.selectBand(2);
    view.setSelectedBandFrequency(800);
    QCOMPARE(view.eqBlock().freq[2], 400.0f);
    view.graphicMode = false;
    view.setSelectedBandFrequency(800.7f);
    QCOMPARE(view.eqBlock().freq[2], 800.0f);
    view.setRedrawEnabled(true);
}

void TestChartviewMath::loadHoldsLiveBandFrequenciesInRange()
{
    Chartview view;
    ChartEqBlock block = sevenBandBlock();
    // On load, a live band at 0 Hz is raised to 20 Hz and one at 30 kHz is lowered to 20 kHz.
    block.freq[0] = 0;
    block.freq[6] = 30000;
    block.freq[7] = 5; // not live: left alone
    view.loadEqBlock(block);
    QCOMPARE(view.eqBlock().freq[0], 20.0f);
    QCOMPARE(view.eqBlock().freq[6], 20000.0f);
    QCOMPARE(view.eqBlock().freq[7], 5.0f);
}

void TestChartviewMath::permilleNeedsACornerSelection()
{
    Chartview view;
    view.show();
    ChartEqBlock block = sevenBandBlock();
    block.highPassFreq = 200;
    view.loadEqBlock(block);
    view.setRedrawEnabled(true);
    // With no corner selected, setCrossoverPermille returns 0 and leaves 200 Hz. Reading still
    // works: 200 Hz is one of three decades from 20 Hz, so 1000/3 gives 333.
    QCOMPARE(view.setCrossoverPermille(0, 500), 0);
    QCOMPARE(view.eqBlock().highPassFreq, 200.0f);
    QCOMPARE(view.crossoverPermille(0), 333);
    view.selectBand(HighPassHandle);
    // With the high-pass handle selected, 0 and 1000 map to the range ends and the new frequency
    // is returned.
    QCOMPARE(view.setCrossoverPermille(0, 0), 20);
    QCOMPARE(view.setCrossoverPermille(0, 1000), 20000);
    view.setRedrawEnabled(true);
}

QTEST_MAIN(TestChartviewMath)
#include "test_chartview_math.moc"
