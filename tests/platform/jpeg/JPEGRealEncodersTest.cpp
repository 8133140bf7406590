// Pictures written by other encoders (libjpeg-turbo's cjpeg, Pillow) at test
// time decode whole under the checks against hostile input: baseline,
// progressive, optimised, greyscale, restart markers, arithmetic coding,
// chroma at full resolution, CMYK.

#include "platform/jpeg/EJPEGError.h"
#include "platform/jpeg/JPEGDecoder.h"

#include "JPEGFixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace platform;
using platform::testing::TestPicture;

namespace {

// Runs `program` (a path starting with '/' as given, any other name looked up on the PATH),
// writing its standard output to the file `output` when one is named; adds a test failure and
// returns false when the tool is absent, still runs after 60 seconds or exits non-zero.
bool RunTool(const QString &program, const QStringList &args, const QString &output = QString())
{
    const QString tool = program.startsWith(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program);
    if (tool.isEmpty() || !QFile::exists(tool)) {
        ADD_FAILURE() << program.toStdString() << " is missing (scripts/deps.sh installs it)";
        return false;
    }
    QProcess p;
    if (!output.isEmpty())
        p.setStandardOutputFile(output);
    p.start(tool, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

// Mean difference of grey levels (the decoded picture at full size).
double MeanGreyDifference(const QImage &a, const QImage &b)
{
    // Both pictures are turned into 8-bit grey, so a colour decode and the source compare level by
    // level; the sum runs over `a`'s size, so callers pass pictures of equal size.
    const QImage ga = a.convertToFormat(QImage::Format_Grayscale8);
    const QImage gb = b.convertToFormat(QImage::Format_Grayscale8);
    double sum = 0;
    for (int y = 0; y < ga.height(); ++y)
        for (int x = 0; x < ga.width(); ++x)
            sum += std::abs(int(ga.constScanLine(y)[x]) - int(gb.constScanLine(y)[x]));
    return sum / (double(ga.width()) * ga.height());
}

TEST(JPEGRealEncoders, EveryKindDecodesWhole)
{
    QTemporaryDir dir;
    // 301 x 203 is a multiple of neither 8 nor 16, so every encoder writes partial blocks at the
    // right and bottom edges.
    const QImage source = TestPicture(301, 203);
    const QString ppm = dir.filePath(QStringLiteral("source.ppm"));
    // Saved once as PPM, which both cjpeg and Pillow read as the shared source.
    ASSERT_TRUE(source.convertToFormat(QImage::Format_RGB888).save(ppm, "PPM"));

    QStringList files;
    const QList<QStringList> cjpegOptions = {
        {},
        {QStringLiteral("-progressive")},
        {QStringLiteral("-optimize"), QStringLiteral("-sample"), QStringLiteral("1x1")},
        {QStringLiteral("-grayscale")},
        {QStringLiteral("-restart"), QStringLiteral("1")},
        {QStringLiteral("-progressive"), QStringLiteral("-restart"), QStringLiteral("2B")},
        {QStringLiteral("-arithmetic")},
        {QStringLiteral("-progressive"), QStringLiteral("-arithmetic"), QStringLiteral("-grayscale")},
    };
    for (int i = 0; i < cjpegOptions.size(); ++i) {
        const QString out = dir.filePath(QStringLiteral("cjpeg%1.jpg").arg(i));
        // A missing or failing tool adds a failure but does not stop the test; the count at the
        // end shows the gap.
        if (RunTool(QStringLiteral("cjpeg"), cjpegOptions[i] + QStringList{ppm}, out))
            files << out;
    }
    // Pillow, from the system's Python.
    const QString script = QStringLiteral(
        "import sys\n"
        "from PIL import Image\n"
        "im = Image.open(sys.argv[1]); d = sys.argv[2]\n"
        "im.save(d + '/pil0.jpg')\n"
        "im.save(d + '/pil1.jpg', progressive=True, optimize=True, quality=90)\n"
        "im.save(d + '/pil2.jpg', subsampling=0, quality=95)\n"
        "im.convert('L').save(d + '/pil3.jpg', progressive=True)\n"
        "im.convert('CMYK').save(d + '/pil4.jpg')\n");
    // One script writes all five Pillow files, so its success stands for each of them.
    if (RunTool(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, ppm, dir.path()}))
        for (int i = 0; i < 5; ++i)
            files << dir.filePath(QStringLiteral("pil%1.jpg").arg(i));

    for (const QString &name : files) {
        SCOPED_TRACE(name.toStdString());
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        try {
            const QImage full = DecodeJPEG(bytes);
            ASSERT_EQ(full.size(), source.size());
            // Eight grey levels on average leave room for lossy coding and chroma subsampling
            // while catching a wrongly decoded picture.
            if (!name.endsWith(QLatin1String("pil4.jpg"))) { // CMYK: colours depend on the ink model
                EXPECT_LT(MeanGreyDifference(full, source), 8.0);
            }
            // At 1/8 each side rounds up: 301 / 8 = 37.6 gives 38, and 203 / 8 = 25.4 gives 26.
            EXPECT_EQ(DecodeJPEG(bytes, TJPEGScale::jsEighth).size(), QSize(38, 26));
        } catch (const EJPEGError &e) {
            ADD_FAILURE() << "refused: " << e.what();
        }
    }
    // Eight cjpeg variants plus five Pillow files give 13.
    EXPECT_EQ(files.size(), cjpegOptions.size() + 5);
}

} // namespace
