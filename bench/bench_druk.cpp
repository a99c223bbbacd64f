// Print engine speed: a 100-page markup document (5,000 lines with bold, fonts and rules) printed
// to PDF with DrukujTekst, side by side with QTextDocument::print of the same text as HTML; the same
// document recorded as preview page pictures (time per page).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>

#include "persistence/okna.h"
#include "persistence/srodowisko.h"
#include "print/czcionki.h"
#include "print/opcje.h"
#include "print/wydruk.h"

namespace {

struct Otoczenie {
    QTemporaryDir katalog;
    qor::OdpowiadaczSkryptowy odpowiadacz;
    Otoczenie()
    {
        static int argc = 1;
        static char nazwa[] = "bench_druk";
        static char* argv[] = {nazwa, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
        qor::srodowisko().ustawKorzen(katalog.path());
        qor::ustawOdpowiadacz(&odpowiadacz);
        qor::UstawDomyslneOpcjeDruku();
        qor::WczytajOpcjeDruku();
        qor::CzcionkaSlotu(qor::SlotCzcionki::TextFont).font = QFont(QStringLiteral("DejaVu Serif"), 10);
        qor::CzcionkaSlotu(qor::SlotCzcionki::TitleFont).font = QFont(QStringLiteral("DejaVu Sans"), 12);
        qor::UstawDrukarkiSystemu([] { return QStringList(); });
        qor::WybierzDrukarke(qor::kDrukarkaPdf);
    }
};

Otoczenie& otoczenie()
{
    static Otoczenie* o = new Otoczenie;
    return *o;
}

// 5,000 lines: a title line and a rule every 50 lines, bold words, the text font.
void Dokument(QString& znaczniki, QString& html)
{
    QStringList z, h;
    h << QStringLiteral("<html><body style=\"font-family:'DejaVu Serif'; font-size:10pt\">");
    for (int i = 0; i < 5000; ++i) {
        if (i % 50 == 0) {
            z << QStringLiteral("<titlefont>Rozdział %1</font><hr>").arg(i / 50 + 1);
            h << QStringLiteral("<p style=\"font-family:'DejaVu Sans'; font-size:12pt\">Rozdział %1</p><hr>").arg(i / 50 + 1);
        }
        const QString t = QStringLiteral("Pozycja %1: zapłata za fakturę <b>FV/%1/2024</b> z dnia 15 marca, kwota 1 234,56 zł").arg(i);
        z << QStringLiteral("<textfont>") + t;
        h << QStringLiteral("<p style=\"margin:0\">") + t + QStringLiteral("</p>");
    }
    h << QStringLiteral("</body></html>");
    znaczniki = z.join(QStringLiteral("\r\n"));
    html = h.join(QString());
}

void BM_DrukujTekstDoPdf(benchmark::State& s)
{
    Otoczenie& o = otoczenie();
    QString z, h;
    Dokument(z, h);
    qor::UstawPlikPdf(o.katalog.filePath(QStringLiteral("drukuj.pdf")));
    qor::Wydruk().odRazu = true;
    int strony = 0;
    for (auto _ : s) {
        qor::DrukujTekst(QStringLiteral("bench"), z);
        strony = qor::LiczbaStron();
    }
    qor::Wydruk().odRazu = false;
    s.counters["stron"] = strony;
    s.counters["stron/s"] = benchmark::Counter(double(strony) * s.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrukujTekstDoPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_QTextDocumentDoPdf(benchmark::State& s)
{
    Otoczenie& o = otoczenie();
    QString z, h;
    Dokument(z, h);
    int strony = 0;
    for (auto _ : s) {
        QPrinter p(QPrinter::HighResolution);
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setResolution(600);
        p.setPageSize(QPageSize(QPageSize::A4));
        p.setOutputFileName(o.katalog.filePath(QStringLiteral("qtextdocument.pdf")));
        QTextDocument d;
        d.setHtml(h);
        d.print(&p);
    }
    // The pages of the written file (the document's own page count knows nothing of the printer).
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {o.katalog.filePath(QStringLiteral("qtextdocument.pdf"))});
    if (info.waitForFinished(60000)) {
        const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info.readAllStandardOutput()));
        if (m.hasMatch()) strony = m.captured(1).toInt();
    }
    s.counters["stron"] = strony;
    s.counters["stron/s"] = benchmark::Counter(double(strony) * s.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_QTextDocumentDoPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ObrazyStronPodgladu(benchmark::State& s)
{
    Otoczenie& o = otoczenie();
    QString z, h;
    Dokument(z, h);
    o.odpowiadacz.ustawDomyslna(QString::fromLatin1(qor::RodzajOknaDrukowania), 5);
    int strony = 0;
    qor::UstawOknoPodgladu([&] { strony = int(qor::StronyWydruku().size()); });
    for (auto _ : s) qor::DrukujTekst(QStringLiteral("bench"), z);
    qor::UstawOknoPodgladu({});
    s.counters["stron"] = strony;
    s.counters["ms/strona"] = benchmark::Counter(double(strony) * s.iterations(),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ObrazyStronPodgladu)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
