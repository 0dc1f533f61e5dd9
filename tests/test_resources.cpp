/*
 * Qt Test cases for the compiled resources: the two translation files, the icon font and the
 * bundled pictures. The entries table lists each context, source and English triple, and the
 * Chinese file is expected to map every source to itself. initTestCase loads both translators and
 * registers the icon font once; those members are shared by later slots, and any slot that
 * installs a translator removes it again so later lookups start clean. Picture checks load images
 * from resource paths and inspect sizes, transparent corners and pixel colours.
 */
#include "parameterstore.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPainterPath>
#include <QRawFont>
#include <QTranslator>
#include <QtTest>

namespace {

// Every entry of the two translation files: context, source text (which is
// also the Chinese translation) and English translation.
struct Entry {
    const char *context;
    const char *source;
    const char *english;
};

// The same source often appears under several contexts, sometimes with different English, so
// lookups always go through the context.
const Entry entries[] = {
    {"Effect", "回声低切：", "Echo-HP:"},
    {"Effect", "回声高切：", "Echo-LP:"},
    {"Effect", "效果模式：", "EFF-Mode: "},
    {"Effect", "混响低切：", "REV-HP:"},
    {"Effect", "混响高切：", "REV-LP:"},
    {"Form1", "Q值：", "Q:"},
    {"Form1", "增益：", "Gain:"},
    {"Form1", "标号", "Num"},
    {"Form1", "频率：", "Fre:"},
    {"MainControl", "中文", "Chinese"},
    {"MainControl", "效果", "EFF"},
    {"MainControl", "设备未连接", "Not Connected"},
    {"MainControl", "话筒", "MIC"},
    {"MainControl", "音乐", "MUS"},
    {"MainForm", "EQ-复位", "EQ-Reset"},
    {"MainForm", "EQ-直通", "EQ-BYPASS"},
    {"MainView", "中置输出", "CEN"},
    {"MainView", "效果", "EFF"},
    {"MainView", "超低音输出", "SUB"},
    {"MainView", "音乐", "Music"},
    {"MainView", "麦克风", "MIC"},
    {"Microphone", "话筒低切：", "MIC-HP:"},
    {"Microphone", "话筒反馈：", "MIC-FBS:"},
    {"Microphone", "话筒模式：", "MIC-Mode: "},
    {"Music", "音乐变调：", "Music-KEY:"},
    {"Music", "音乐模式：", "Mus-Mode: "},
    {"Music", "音乐输入：", "Music-Input:"},
    {"QLabel", "\n你确定要退出系统？\n", "\nWhether to exit the program!\n"},
    {"QLabel", "     设备连接完成！", "     Device connection complete!"},
    {"QLabel", " 上传数据到电脑", " Save To PC"},
    {"QLabel", " 导出数据到设备", " Recall From PC"},
    {"QLabel", " 系统设置", " System Set"},
    {"QLabel", "EQ-复位", "EQ-Reset"},
    {"QLabel", "EQ-直通", "EQ-BYPASS"},
    {"QLabel", "Q值：", "Q:"},
    {"QLabel", "USB接口已断开！", "USB Connection Error!"},
    {"QLabel", "中文", "Chinese"},
    {"QLabel", "中置输出", "CEN"},
    {"QLabel", "从电脑调用", "Recall From PC"},
    {"QLabel", "保存数据", "Save Data"},
    {"QLabel", "参数导入完成！", "Parameter import complete!"},
    {"QLabel", "参量", "PEQ"},
    {"QLabel", "取消", "cancel"},
    {"QLabel", "回声低切：", "Echo-HP:"},
    {"QLabel", "回声高切：", "Echo-LP:"},
    {"QLabel", "图示", "GEQ"},
    {"QLabel", "增益：", "Gain:"},
    {"QLabel", "存储到电脑", "Save To PC"},
    {"QLabel", "已连接", "Connected"},
    {"QLabel", "开机模式管理", "Mode Set"},
    {"QLabel", "打开数据", "Open Data"},
    {"QLabel", "效果", "EFF"},
    {"QLabel", "效果开机模式：", "Eff Mode:"},
    {"QLabel", "效果开机音量：", "Eff Min Vol:"},
    {"QLabel", "效果最大音量：", "Eff Max Vol:"},
    {"QLabel", "效果模式调用完成！", "Effect Mode Call complete!"},
    {"QLabel", "效果模式：", "Eff-Mode: "},
    {"QLabel", "数据保存中，出现未知错误!", "Data Error!"},
    {"QLabel", "数据保存完成", "Data saving completed"},
    {"QLabel", "数据错误，请核对数据!", "Data Error!"},
    {"QLabel", "标号", "Num"},
    {"QLabel", "此功能在联机状态下才可使用！", "This function is only available online!"},
    {"QLabel", "混响低切：", "REV-HP:"},
    {"QLabel", "混响高切：", "REV-LP:"},
    {"QLabel", "用户模式调用完成！", "User Mode Call complete!"},
    {"QLabel", "确定", "OK"},
    {"QLabel", "系统", "System"},
    {"QLabel", "系统设置", "System Set"},
    {"QLabel", "英文", "English"},
    {"QLabel", "设备已断开", "Disconnect"},
    {"QLabel", "设备未连接", "Not Connected"},
    {"QLabel", "设备没反应了！", "Device no response!"},
    {"QLabel", "话筒低切：", "MIC-HP:"},
    {"QLabel", "话筒反馈：", "MIC-FBX:"},
    {"QLabel", "话筒开机模式：", "Mic Mode:"},
    {"QLabel", "话筒开机音量：", "Mic Min Vol:"},
    {"QLabel", "话筒最大音量：", "Mic Max Vol:"},
    {"QLabel", "话筒模式调用完成！", "Microphone Mode Call complete!"},
    {"QLabel", "话筒模式：", "Mic-Mode: "},
    {"QLabel", "语言选择：", "Language:"},
    {"QLabel", "请检查网络状态以及设备状态，并重复当前操作以确保通讯正常！", "Please check the network status and device status!"},
    {"QLabel", "请检查设备状态以及USB接口是否松动，并重复当前操作以确保通讯正常！", "Please check the device status and whether the USB interface is loose!"},
    {"QLabel", "请稍后......", "Please later..."},
    {"QLabel", "调用完成！", "Call complete!"},
    {"QLabel", "超低低切：", "SUB-HP:"},
    {"QLabel", "超低音输出", "SUB"},
    {"QLabel", "超低高切：", "SUB-LP:"},
    {"QLabel", "连接完成！", "Connection Complete!"},
    {"QLabel", "连接设备失败！", "Connection failed!"},
    {"QLabel", "连接设备失败！请检查数据连接线是否接好，以及软件版本是否与设备配套！", "Connection failed!Please check whether the data connection is good!"},
    {"QLabel", "连接设备失败！请检查网络是否状态良好，以及软件版本是否与设备配套！", "Connection failed!Please check whether the network is in good condition!"},
    {"QLabel", "错误提示", "error"},
    {"QLabel", "错误文本", "error"},
    {"QLabel", "静音：", "Mute:"},
    {"QLabel", "面板锁：", "Lock:"},
    {"QLabel", "音乐", "Music"},
    {"QLabel", "音乐变调：", "Music-KEY:"},
    {"QLabel", "音乐开机模式：", "Mus Mode:"},
    {"QLabel", "音乐开机音量：", "Mus Min Vol:"},
    {"QLabel", "音乐最大音量：", "Mus Max Vol:"},
    {"QLabel", "音乐模式调用完成！", "Music Mode Call complete!"},
    {"QLabel", "音乐模式：", "Mus-Mode: "},
    {"QLabel", "音乐输入：", "Music-Input:"},
    {"QLabel", "音量管理", "Volume Set"},
    {"QLabel", "频率：", "Fre:"},
    {"QLabel", "麦克风", "MIC"},
    {"SubwooferOut", "超低低切：", "SUB-HP:"},
    {"SubwooferOut", "超低高切：", "SUB-LP:"},
    {"SystemControl", "开机模式管理", "Mode Set"},
    {"SystemControl", "效果开机模式：", "Eff Mode:"},
    {"SystemControl", "效果开机音量：", "Eff Min Vol:"},
    {"SystemControl", "效果最大音量：", "Eff Max Vol:"},
    {"SystemControl", "话筒开机模式：", "Mic Mode:"},
    {"SystemControl", "话筒开机音量：", "Mic Min Vol:"},
    {"SystemControl", "话筒最大音量：", "Mic Max Vol:"},
    {"SystemControl", "语言选择：", "Language:"},
    {"SystemControl", "静音：", "Mute:"},
    {"SystemControl", "面板锁：", "Lock:"},
    {"SystemControl", "音乐开机模式：", "Mus Mode:"},
    {"SystemControl", "音乐开机音量：", "Mus Min Vol:"},
    {"SystemControl", "音乐最大音量：", "Mus Max Vol:"},
    {"SystemControl", "音量管理", "Volume Set"},
    {"TestForm", "音乐模式：", "MUS-Mode:"},
    {"TestForm", "音乐输入：", "MUS-Input:"},
};

// Both files are checked for texts that have no entry.
const char *const languageFiles[] = {":/language/ch.qm", ":/language/en.qm"};

// Expected pixel size of each bundled picture, used as data by pictureLoadsAtItsSize.
void addPictureRows()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");
    QTest::newRow("error1") << ":/Image/img/error1.png" << QSize(256, 256);
    QTest::newRow("devices1") << ":/Image/img/devices1.png" << QSize(512, 512);
    QTest::newRow("on") << ":/Image/img/on.png" << QSize(48, 48);
    QTest::newRow("off") << ":/Image/img/off.png" << QSize(48, 48);
    QTest::newRow("false") << ":/Image/img/false.png" << QSize(1974, 450);
    QTest::newRow("true") << ":/Image/img/true.png" << QSize(2650, 622);
    QTest::newRow("white_min") << ":/Image/img/white_min.png" << QSize(12, 12);
    QTest::newRow("white_max") << ":/Image/img/white_max.png" << QSize(12, 12);
    QTest::newRow("white_restore") << ":/Image/img/white_restore.png" << QSize(12, 12);
    QTest::newRow("white_close") << ":/Image/img/white_close.png" << QSize(12, 12);
    QTest::newRow("logo") << ":/Image/img/logo.ico" << QSize(48, 48);
}

bool cornersTransparent(const QImage &image)
{
    // Only the four corner pixels are read, so an opaque background or a lost alpha channel fails
    // without scanning every pixel.
    const int r = image.width() - 1, b = image.height() - 1;
    return qAlpha(image.pixel(0, 0)) == 0 && qAlpha(image.pixel(r, 0)) == 0
        && qAlpha(image.pixel(0, b)) == 0 && qAlpha(image.pixel(r, b)) == 0;
}

} // namespace

class TestResources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Loaded once for the whole run; later slots query these translators directly or install
        // and remove them.
        QVERIFY(chinese.load(":/language/ch.qm"));
        QVERIFY(english.load(":/language/en.qm"));
        iconFontId = QFontDatabase::addApplicationFont(":/form/form/iconfont.ttf");
        // -1 means the font data could not be registered; the id is kept for the family lookup in
        // iconFontIsOurs.
        QVERIFY(iconFontId != -1);
    }

    void everyEntryTranslates_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("translation");
        int number = 0;
        for (const Entry &e : entries) {
            ++number;
            // Rows are named by position and context because many sources repeat across contexts.
            QTest::addRow("%d %s", number, e.context)
                << QString::fromUtf8(e.context) << QString::fromUtf8(e.source) << QString::fromUtf8(e.english);
        }
        // Pins the table at 124 entries, so an added or dropped line fails here.
        QCOMPARE(number, 124);
    }

    // A miss gives a null string from the translator itself, so a Chinese
    // translation equal to its source proves the entry is really there.
    void everyEntryTranslates()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, translation);
        const QByteArray ctx = context.toUtf8(), src = source.toUtf8();
        // The translator is queried directly, without being installed, so no fallback to the
        // source text can hide a missing entry.
        QCOMPARE(english.translate(ctx, src), translation);
        QCOMPARE(chinese.translate(ctx, src), source);
    }

    void textWithoutEntryStaysAsWritten_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("text");
        for (const char *file : languageFiles) {
            // Texts absent from both files, plus a known source under a context that has no entry
            // for it.
            QTest::addRow("%s exciter", file) << file << "Music" << "EXCITER:  ";
            QTest::addRow("%s centre input", file) << file << "QLabel" << "EFF IN C:";
            QTest::addRow("%s form title", file) << file << "PromptDialog" << "Dialog";
            QTest::addRow("%s wrong context", file) << file << "Effect" << "音乐";
        }
    }

    void textWithoutEntryStaysAsWritten()
    {
        QFETCH(QString, file);
        QFETCH(QString, context);
        QFETCH(QString, text);
        QTranslator translator;
        QVERIFY(translator.load(file));
        QVERIFY(QCoreApplication::installTranslator(&translator));
        const QByteArray ctx = context.toUtf8(), src = text.toUtf8();
        // Through the application the text comes back unchanged, while the translator alone
        // returns a null string, which shows there is no entry rather than one equal to the text.
        QCOMPARE(QCoreApplication::translate(ctx, src), text);
        QVERIFY(translator.translate(ctx, src).isNull());
        // Removed so the next row and the later slots see no leftover translator.
        QCoreApplication::removeTranslator(&translator);
    }

    void installedEnglishFollowsContext()
    {
        QVERIFY(QCoreApplication::installTranslator(&english));
        // The same source gets different English per context: MUS here and Music in MainView, and
        // MIC-FBS versus MIC-FBX below.
        QCOMPARE(QCoreApplication::translate("MainControl", "音乐"), QStringLiteral("MUS"));
        QCOMPARE(QCoreApplication::translate("MainView", "音乐"), QStringLiteral("Music"));
        QCOMPARE(QCoreApplication::translate("Microphone", "话筒反馈："), QStringLiteral("MIC-FBS:"));
        QCOMPARE(QCoreApplication::translate("QLabel", "话筒反馈："), QStringLiteral("MIC-FBX:"));
        QCoreApplication::removeTranslator(&english);
    }

    void iconFontIsOurs()
    {
        // The file registers exactly one family.
        QCOMPARE(QFontDatabase::applicationFontFamilies(iconFontId), QStringList{"iconfont"});
        QVERIFY(QFontDatabase().styles("iconfont").contains("Regular"));
        // a letter it lacks shows the glyphs come from this font, not a fallback
        const QRawFont raw = QRawFont::fromFont(QFont("iconfont", 24));
        QCOMPARE(raw.familyName(), QStringLiteral("iconfont"));
        QVERIFY(!raw.supportsCharacter(QChar('a')));
    }

    void iconFontHasGlyph_data()
    {
        QTest::addColumn<int>("codePoint");
        // The code points the font must contain, most of them in the Unicode private use area from
        // U+E000.
        for (int cp : {0x0078, 0xE54B, 0xE604, 0xE60E, 0xE614, 0xE61C, 0xE623, 0xE624, 0xE62F, 0xE635,
                       0xE63D, 0xE65F, 0xE672, 0xE67B, 0xE6BC, 0xE71E, 0xE73C, 0xE784, 0xE80C})
            QTest::addRow("U+%04X", cp) << cp;
    }

    void iconFontHasGlyph()
    {
        QFETCH(int, codePoint);
        QFont font("iconfont");
        font.setPixelSize(100);
        // Three independent checks: the metrics, the raw font and the drawn outline.
        QVERIFY(QFontMetrics(font).inFont(QChar(codePoint)));
        QVERIFY(QRawFont::fromFont(font).supportsCharacter(QChar(codePoint)));
        QPainterPath outline;
        outline.addText(0, 0, font, QString(QChar(codePoint)));
        // At a 100 px size an outline wider and taller than 10 px rules out a blank glyph.
        QVERIFY(outline.boundingRect().width() > 10);
        QVERIFY(outline.boundingRect().height() > 10);
    }

    void parameterStoreLoadsIconFont()
    {
        // The check only needs the family name that initDefaults leaves in the global iconFont.
        initDefaults();
        QCOMPARE(iconFont.family(), QStringLiteral("iconfont"));
    }

    void pictureLoadsAtItsSize_data() { addPictureRows(); }

    void pictureLoadsAtItsSize()
    {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        const QImage image(path);
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), size);
        // Every picture must carry alpha and have transparent corners.
        QVERIFY(image.hasAlphaChannel());
        QVERIFY(cornersTransparent(image));
    }

    void titleGlyphIsWhiteOnTransparent_data()
    {
        QTest::addColumn<QString>("path");
        for (const char *name : {"white_min", "white_max", "white_restore", "white_close"})
            QTest::newRow(name) << QStringLiteral(":/Image/img/%1.png").arg(name);
    }

    void titleGlyphIsWhiteOnTransparent()
    {
        QFETCH(QString, path);
        // Converted so pixel() returns non-premultiplied ARGB for any source format.
        const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                if (qAlpha(p) == 0)
                    continue;
                // Any visible pixel must have white colour channels; OR-ing in full alpha ignores
                // its transparency, so partly transparent white edges pass.
                QCOMPARE(p | 0xff000000u, 0xffffffffu);
                opaque += qAlpha(p) == 255;
            }
        // At least 10 fully opaque pixels, so an empty picture does not pass.
        QVERIFY(opaque >= 10);
    }

    void linkIndicatorIsBlueWhenOnAndGreyWhenOff()
    {
        const QImage on = QImage(":/Image/img/on.png").convertToFormat(QImage::Format_ARGB32);
        const QImage off = QImage(":/Image/img/off.png").convertToFormat(QImage::Format_ARGB32);
        int blue = 0, coloured = 0;
        // Both pictures are 48×48, as pictureLoadsAtItsSize checks.
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x) {
                const QRgb p = on.pixel(x, y), q = off.pixel(x, y);
                // A mostly opaque on pixel counts as blue when blue exceeds red by more than 60;
                // any visible off pixel with unequal channels counts as coloured, so off must be
                // pure grey.
                blue += qAlpha(p) > 128 && qBlue(p) > qRed(p) + 60;
                coloured += qAlpha(q) > 0 && (qRed(q) != qGreen(q) || qGreen(q) != qBlue(q));
            }
        QVERIFY(blue > 100);
        QCOMPARE(coloured, 0);
    }

    void logoHoldsSixImagesOfThreeSizes()
    {
        QImageReader reader(":/Image/img/logo.ico");
        // Six images in the icon file, two for each of the sizes 16, 32 and 48.
        QCOMPARE(reader.imageCount(), 6);
        QMap<int, int> perSize;
        for (int i = 0; i < 6; ++i) {
            QVERIFY(reader.jumpToImage(i));
            const QImage image = reader.read();
            // QVERIFY2 prints the reader's error when an image fails to decode.
            QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
            QCOMPARE(image.width(), image.height());
            QVERIFY(cornersTransparent(image.convertToFormat(QImage::Format_ARGB32)));
            ++perSize[image.width()];
        }
        QCOMPARE(perSize, (QMap<int, int>{{16, 2}, {32, 2}, {48, 2}}));
        // QIcon reads the same file and must offer each of the three sizes.
        const QList<QSize> sizes = QIcon(":/Image/img/logo.ico").availableSizes();
        for (int side : {16, 32, 48})
            QVERIFY(sizes.contains(QSize(side, side)));
    }

private:
    // Member translators outlive any installation made in the slots.
    QTranslator chinese;
    QTranslator english;
    // Stays -1 until initTestCase registers the font.
    int iconFontId = -1;
};

// QTEST_MAIN provides the GUI application that fonts, raw fonts and icons need.
QTEST_MAIN(TestResources)
#include "test_resources.moc"
