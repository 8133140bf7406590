// Loading and laying out one section in the text view, as each program does,
// beside Qt's own rich-text view (a QTextEdit given the same text as HTML) at
// the same width, timed in the same iteration:
//   reader:    a stored document (native form) -> LoadRVFFromStream, ApplyLoadedStyles, ScrollTo, Format
//   catalogue: a stored RTF document -> LoadFieldBytes
//   anchor:    QTextEdit::setHtml, the whole document laid out
// Both sides are shown in a window of the same size and both are timed until
// the event loop is idle, so both include the event processing and the
// painting of the first screen. The counters give the anchor's time and
// ours / anchor.
//
//   QT_QPA_PLATFORM=offscreen ./bench_richlayout

#include "platform/richtext/DBRichView.h"
#include "platform/system/MemoryStream.h"
#include "tools/makebook/ReaderDocument.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QStringEncoder>
#include <QTextDocument>
#include <QTextEdit>

#include <benchmark/benchmark.h>

namespace {

QByteArray Rtf1251(const QString &text)
{
    QStringEncoder enc("windows-1251");
    const QByteArray bytes = enc.encode(text);
    QByteArray out;
    out.reserve(bytes.size() * 4);
    for (char c : bytes) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x80 && c != '\\' && c != '{' && c != '}')
            out += c;
        else
            out += "\\'" + QByteArray::number(u, 16).rightJustified(2, '0');
    }
    return out;
}

struct Section {
    QByteArray rtf;
    QString html; // the same text, formatting and structure in plain HTML
};

// A section as word processors write them: headings, body paragraphs with
// bold and italic runs and links, and a small table now and then, until the
// RTF holds `bytes` bytes.
Section MakeSection(qsizetype bytes)
{
    const QStringList words = QStringLiteral(
        "проверьте уровень тормозной жидкости в бачке главного цилиндра и при необходимости "
        "долейте её до отметки MAX перед каждой поездкой осмотрите шины колёса и фары")
                                  .split(QLatin1Char(' '));
    Section s;
    QByteArray &rtf = s.rtf;
    QString &html = s.html;
    rtf = "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}"
          "{\\f1\\froman\\fcharset204 Times New Roman;}}"
          "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red200\\green80\\blue0;}\n";
    html = QStringLiteral("<html><body style=\"font-family:'Times New Roman'; font-size:12pt\">\n");
    int para = 0;
    while (rtf.size() < bytes) {
        if (para % 20 == 0) {
            const QString heading = QStringLiteral("Глава %1").arg(para / 20 + 1);
            rtf += "\\pard\\sb120\\sa60\\qc\\b\\f0\\fs28\\cf3 " + Rtf1251(heading) + "\\b0\\cf1\\par\n";
            html += QStringLiteral("<p align=\"center\" style=\"margin-top:8px; margin-bottom:4px; font-family:Arial; "
                                   "font-size:14pt; font-weight:bold; color:#c85000\">%1</p>\n")
                        .arg(heading);
        }
        if (para % 50 == 25) {
            html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"7\">\n");
            for (int r = 0; r < 4; ++r) {
                rtf += "\\trowd\\trgaph108\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx2500"
                       "\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx6000"
                       "\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx9000\n";
                html += QStringLiteral("<tr>");
                static const int widths[] = {167, 233, 200};
                for (int c = 0; c < 3; ++c) {
                    const QString word = words[(r * 3 + c) % words.size()];
                    rtf += "\\pard\\intbl\\f1\\fs20 " + Rtf1251(word) + "\\cell ";
                    html += QStringLiteral("<td width=\"%1\" style=\"font-size:10pt\">%2</td>").arg(widths[c]).arg(word);
                }
                rtf += "\\row\n";
                html += QStringLiteral("</tr>\n");
            }
            html += QStringLiteral("</table>\n");
        }
        rtf += "\\pard\\qj\\fi300\\sa60\\f1\\fs24 ";
        html += QStringLiteral("<p align=\"justify\" style=\"margin-top:0px; margin-bottom:4px; text-indent:20px\">");
        for (int w = 0; w < 45; ++w) {
            const QString word = words[(para * 7 + w) % words.size()];
            if (w == 10) {
                rtf += "{\\b " + Rtf1251(word) + "} ";
                html += QStringLiteral("<b>%1</b> ").arg(word);
            } else if (w == 20) {
                rtf += "{\\i " + Rtf1251(word) + "} ";
                html += QStringLiteral("<i>%1</i> ").arg(word);
            } else if (w == 30 && para % 3 == 0) {
                rtf += "{\\field{\\*\\fldinst HYPERLINK \"doc:" + QByteArray::number(para) + "\"}{\\fldrslt {\\ul\\cf2 "
                    + Rtf1251(word) + "}}} ";
                html += QStringLiteral("<a href=\"doc:%1\">%2</a> ").arg(para).arg(word);
            } else {
                rtf += Rtf1251(word) + ' ';
                html += word + QLatin1Char(' ');
            }
        }
        rtf += "\\par\n";
        html += QStringLiteral("</p>\n");
        ++para;
    }
    rtf += "}";
    html += QStringLiteral("</body></html>");
    return s;
}

void UntilIdle()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

// The anchor: Qt's own rich-text view, shown, given the same text; timed as
// ours is, from a short text until the view is laid out, painted and idle.
class Anchor {
public:
    explicit Anchor(qreal width)
    {
        window_.resize(600, 500);
        edit_.setParent(&window_);
        edit_.setReadOnly(true);
        edit_.setFrameStyle(QFrame::NoFrame);
        edit_.setGeometry(0, 0, 600, 500);
        // The same text width as our view's, whatever the margins.
        edit_.setLineWrapMode(QTextEdit::FixedPixelWidth);
        edit_.setLineWrapColumnOrWidth(int(width));
        window_.show();
        UntilIdle();
    }

    double LoadMs(const QString &html)
    {
        edit_.setPlainText(QStringLiteral("short"));
        UntilIdle();
        QElapsedTimer t;
        t.start();
        edit_.setHtml(html);
        UntilIdle();
        benchmark::DoNotOptimize(edit_.document()->documentLayout()->documentSize());
        return double(t.nsecsElapsed()) / 1e6;
    }

private:
    QWidget window_;
    QTextEdit edit_;
};

void Run(benchmark::State &state, bool reader)
{
    const qsizetype bytes = state.range(0);
    const Section section = MakeSection(bytes);
    const QByteArray stored = reader ? makebook::PrepareReaderDocument(section.rtf) : section.rtf;

    QWidget window;
    window.resize(600, 500);
    platform::TDBRichView view(&window);
    view.setGeometry(0, 0, 600, 500);
    if (!reader) {
        view.TextStyleMode = platform::TRVStyleMode::UseClosest;
        view.ParaStyleMode = platform::TRVStyleMode::AddIfNeeded;
    }
    window.show();
    UntilIdle();

    auto load = [&] {
        if (reader) {
            platform::TMemoryStream s(stored);
            view.LoadRVFFromStream(s);
            view.ApplyLoadedStyles();
            view.ScrollTo(0);
            view.Format();
        } else {
            view.LoadFieldBytes(stored);
        }
        UntilIdle();
    };
    // The anchor lays out at the width the view lays out at.
    load();
    const QString &html = section.html;
    const qreal width = view.document()->textWidth();
    Anchor anchor(width);

    double anchorTotal = 0;
    for (auto _ : state) {
        // Each load starts from a short section, as after an empty one.
        state.PauseTiming();
        view.LoadFieldBytes(QByteArray("short"));
        UntilIdle();
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        load();
        state.SetIterationTime(double(t.nsecsElapsed()) / 1e9);
        state.PauseTiming();
        anchorTotal += anchor.LoadMs(html);
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["anchor_ms"] = anchorTotal / n;
    state.counters["stored_KB"] = double(stored.size()) / 1024.0;
    state.counters["width"] = width;
}

void BM_ReaderSection(benchmark::State &state) { Run(state, true); }
void BM_CatalogSection(benchmark::State &state) { Run(state, false); }

BENCHMARK(BM_ReaderSection)->Arg(20 << 10)->Arg(2 << 20)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1);
BENCHMARK(BM_CatalogSection)->Arg(20 << 10)->Arg(2 << 20)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1);

} // namespace
