// Print engine speed: a 100-page markup document (5,000 lines with bold, fonts and rules) printed
// to PDF with DrukujTekst, side by side with QTextDocument::print of the same text as HTML; the same
// document recorded as preview page pictures (time per page; "stron" equals the PDF's pages, the
// preview being laid out on the printer's own geometry). Times and pages per second are wall-clock.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QPicture>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>

#include "persistence/okna.h"
#include "persistence/srodowisko.h"
#include "print/czcionki.h"
#include "print/opcje.h"
#include "print/okna/dprinter.h"
#include "print/tabele.h"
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
BENCHMARK(BM_DrukujTekstDoPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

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
BENCHMARK(BM_QTextDocumentDoPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_ObrazyStronPodgladu(benchmark::State& s)
{
    Otoczenie& o = otoczenie();
    QString z, h;
    Dokument(z, h);
    o.odpowiadacz.ustawDomyslna(QString::fromLatin1(qor::RodzajOknaDrukowania), 5);
    int strony = 0;
    double bajty = 0;
    qor::UstawOknoPodgladu([&] {
        const auto l = qor::StronyWydruku();
        strony = int(l.size());
        bajty = 0;
        for (const QPicture* p : l) bajty += p->size();
    });
    for (auto _ : s) qor::DrukujTekst(QStringLiteral("bench"), z);
    qor::UstawOknoPodgladu({});
    s.counters["stron"] = strony;
    s.counters["stron/s"] = benchmark::Counter(double(strony) * s.iterations(), benchmark::Counter::kIsRate);
    s.counters["KB/strona"] = strony ? bajty / strony / 1024.0 : 0;
    s.counters["ms/strona"] = benchmark::Counter(double(strony) * s.iterations(),
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ObrazyStronPodgladu)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

QStringList WierszeTabeli(int n)
{
    QStringList w = {QStringLiteral("Lp|Data|Numer|Kontrahent|Netto|VAT|Brutto|Uwagi")};
    for (int i = 1; i <= n; ++i)
        w << QStringLiteral("%1|2024-03-%2|FV/%1/2024|Firma Handlowa nr %1 sp. z o.o.|%1,00|23%|%1,23|<right>uwaga %1")
                 .arg(i)
                 .arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
    return w;
}

// A 2,000-row, 8-column table to PDF (the whole job: layout, drawing, the file).
void BM_TabelaDoPdf(benchmark::State& s)
{
    Otoczenie& o = otoczenie();
    qor::UstawPlikPdf(o.katalog.filePath(QStringLiteral("tabela.pdf")));
    qor::Wydruk().odRazu = true;
    int strony = 0;
    for (auto _ : s) {
        QStringList w = WierszeTabeli(int(s.range(0)));
        qor::ZadanieTabeli z;
        z.wiersze = &w;
        z.kolumnaRozciagana = 3;
        z.wierszNaglowka = true;
        strony = qor::DrukujDokumentTabeli(QStringLiteral("bench"), z).strony;
    }
    qor::Wydruk().odRazu = false;
    s.counters["stron"] = strony;
    s.counters["stron/s"] = benchmark::Counter(double(strony) * s.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TabelaDoPdf)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The layout and drawing of the table into page pictures, for 500, 1,000 and 2,000 rows.
void BM_UkladTabeli(benchmark::State& s)
{
    otoczenie();
    qor::Wydruk().tylkoPrzechwyc = true;
    for (auto _ : s) {
        QStringList w = WierszeTabeli(int(s.range(0)));
        qor::RozpocznijWydruk(QStringLiteral("bench"), false, false, true);
        qor::ZadanieTabeli z;
        z.wiersze = &w;
        z.prostokat = qor::Geometria().obszarTekstu();
        z.kolumnaRozciagana = 3;
        z.liniePoziome = z.linieWewnetrzne = z.linieZewnetrzne = true;
        qor::DrukujTabele(z);
        qor::ZakonczWydruk();
    }
    qor::Wydruk().tylkoPrzechwyc = false;
    s.SetComplexityN(s.range(0));
}
BENCHMARK(BM_UkladTabeli)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// Paging in the preview of a 100-page document: the next page and its painting at 100 %.
void BM_StronicowaniePodgladu(benchmark::State& s)
{
    Otoczenie& o = otoczenie();
    QString z, h;
    Dokument(z, h);
    o.odpowiadacz.ustawDomyslna(QString::fromLatin1(qor::RodzajOknaDrukowania), 5);
    qor::UstawOknoPodgladu([&] {
        qor::druk::TeDPrinter okno;
        okno.resize(1000, 800);
        QImage obraz(okno.ui().pb->size(), QImage::Format_RGB32);
        for (auto _ : s) {
            if (okno.model().biezaca() + 1 >= okno.model().liczbaStron()) qor::UstawBiezacaStrone(0);
            okno.model().nastepna();
            okno.ui().pb->render(&obraz);
        }
    });
    qor::DrukujTekst(QStringLiteral("bench"), z);
    qor::UstawOknoPodgladu({});
}
BENCHMARK(BM_StronicowaniePodgladu)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
