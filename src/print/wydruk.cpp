#include "print/wydruk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <memory>
#include <vector>

#include "persistence/blad.h"
#include "persistence/komunikaty.h"
#include "persistence/obsluga_splash.h"
#include "persistence/okna.h"
#include "persistence/srodowisko.h"
#include "persistence/zaokraglenie.h"
#include "persistence/zapis.h"
#include "print/czcionki.h"
#include "print/nagranie.h"
#include "print/opcje.h"
#include "print/rysujhtml.h"
#include "print/znaczniki.h"

namespace qor {
namespace {

const QString kPrzerwano = QStringLiteral("Przerwano drukowanie.");
const QString kZajeta = QStringLiteral(
    "Drukarka twierdzi, że już drukuje.\r\nPrawdopodobnie jest jakiś problem ze sterownikiem drukarki. Gdy uruchomisz "
    "program ponownie, powinno być wszystko ok.");

struct StanPlotna {
    bool zapisany = false;
    Qt::BGMode trybTla = Qt::TransparentMode;
    QBrush tlo, pedzel;
    QPen pioro;
    QFont czcionka;
};

struct Silnik {
    StanWydruku stan;
    GeometriaStrony geometria;
    std::unique_ptr<QPrinter> drukarka;
    QString nazwaDrukarki;
    QString plikPdf;                            // set by the caller: the "PDF" printer writes here
    QString plikPdfZapytany;                    // asked for one job
    std::unique_ptr<QTemporaryFile> tymczasowy; // the PDF being written
    bool ofertaPdf = true;
    std::function<QStringList()> drukarkiSystemu;
    std::function<void()> oknoPodgladu;
    QPainter plotno;
    std::vector<std::unique_ptr<NagranieStrony>> strony; // page pictures of the sheet
    // The device the pictures are recorded on: the sheet in pixels of the job's resolution (the
    // printer's for a preview, 96 dpi for capture-only) and where the canvas origin lies on it.
    QSize rozmiarStron;
    int dpiStron = 96;
    QPoint poczatekStron;
    int biezaca = 0;
    int stronaDrukarki = 0;
    QPicture obrazStrony;
    StanPlotna zapis;
};

Silnik& s()
{
    static Silnik* silnik = new Silnik; // never freed: fonts and printers must not outlive the application
    return *silnik;
}

QStringList drukarkiZSystemu()
{
    if (s().drukarkiSystemu) return s().drukarkiSystemu();
    return QPrinterInfo::availablePrinterNames();
}

void przygotujDrukarke(QPrinter& d, const QString& nazwa)
{
    if (nazwa == kDrukarkaPdf) {
        d.setOutputFormat(QPrinter::PdfFormat);
        d.setResolution(600);
        d.setFullPage(false);
        d.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    } else {
        d.setOutputFormat(QPrinter::NativeFormat);
        d.setPrinterName(nazwa);
    }
}

// A printer whose document could not start, or was left open, is replaced by a fresh QPrinter of
// the same name, sheet and orientation: Qt keeps the state of a failed document in the printer
// ("active" for good), and every later job would find the printer busy.
void odnowDrukarke()
{
    Silnik& e = s();
    if (!e.drukarka) return;
    const QPageSize arkusz = e.drukarka->pageLayout().pageSize();
    const QPageLayout::Orientation orientacja = e.drukarka->pageLayout().orientation();
    e.drukarka = std::make_unique<QPrinter>(QPrinter::HighResolution);
    e.drukarka->setPageSize(arkusz);
    przygotujDrukarke(*e.drukarka, e.nazwaDrukarki);
    e.drukarka->setPageOrientation(orientacja);
}

void wypelnijBialym(QPainter& p, const QSize& rozmiar) { p.fillRect(QRect(QPoint(0, 0), rozmiar), Qt::white); }

void przygotujPlotno()
{
    QPainter& p = s().plotno;
    p.setBackgroundMode(Qt::TransparentMode);
    p.setBrush(QBrush(Qt::white, Qt::SolidPattern));
    p.setPen(QPen(Qt::black, 0, Qt::SolidLine));
    p.setFont(CzcionkaSlotu(s().stan.faktura ? SlotCzcionki::FakturaTextFont : SlotCzcionki::TextFont).font);
}

StanPlotna stanPlotna(QPainter& p)
{
    StanPlotna z;
    z.zapisany = true;
    z.trybTla = p.backgroundMode();
    z.tlo = p.background();
    z.pedzel = p.brush();
    z.pioro = p.pen();
    z.czcionka = p.font();
    return z;
}

void ustawStanPlotna(QPainter& p, const StanPlotna& z)
{
    p.setBackgroundMode(z.trybTla);
    p.setBackground(z.tlo);
    p.setBrush(z.pedzel);
    p.setPen(z.pioro);
    p.setFont(z.czcionka);
}

// Ends the painter on the page picture; the texts it took straight join it.
void zakonczObrazStrony()
{
    Silnik& e = s();
    if (e.plotno.isActive()) e.plotno.end();
    if (!e.strony.empty()) e.strony.back()->zakonczNagranie();
}

void nowyObrazStrony()
{
    Silnik& e = s();
    e.strony.push_back(std::make_unique<NagranieStrony>(e.rozmiarStron, e.dpiStron));
    e.plotno.begin(e.strony.back().get());
    wypelnijBialym(e.plotno, e.rozmiarStron);
}

// The device of the page pictures for the geometry in force: a preview records the printer's own
// sheet at the printer's resolution, so its pages are laid out with the very metrics the printer
// uses; capture-only records at 96 dpi.
void ustawUrzadzenieStron()
{
    Silnik& e = s();
    const GeometriaStrony& g = e.geometria;
    e.rozmiarStron = QSize(g.szerokoscFizyczna, g.wysokoscFizyczna);
    e.dpiStron = g.dpiY;
    e.poczatekStron = QPoint(g.przesuniecieX, g.przesuniecieY);
}

// The file the "PDF" printer writes into for this job: a temporary file next to nothing the user
// sees; the finished document replaces the target whole (ZapiszCalyPlik).
void przygotujPlikPdf()
{
    Silnik& e = s();
    if (!JestDrukarkaPdf()) return;
    QString cel = e.plikPdf;
    if (cel.isEmpty()) {
        // The name proposed is the job's title, without the characters a file name cannot hold.
        QString nazwa = e.drukarka ? e.drukarka->docName() : QString();
        for (QChar& c : nazwa)
            if (QStringView(u"/\\:*?\"<>|").contains(c) || c.category() == QChar::Other_Control) c = u'_';
        nazwa = nazwa.trimmed();
        if (nazwa.isEmpty()) nazwa = QStringLiteral("wydruk");
        const QVariant odp = zapytaj({QStringLiteral("zapiszPlik"),
                                      {{QStringLiteral("tytul"), QStringLiteral("Zapisz wydruk do pliku PDF")},
                                       {QStringLiteral("nazwa"), nazwa + QStringLiteral(".pdf")},
                                       {QStringLiteral("filtr"), QStringLiteral("dokument PDF (*.pdf)")},
                                       {QStringLiteral("rozszerzenie"), QStringLiteral("pdf")},
                                       {QStringLiteral("katalog"), srodowisko().folderDokumentow()}}});
        cel = odp.isValid() ? odp.toString() : QString();
        if (cel.isEmpty()) throw Blad(kPrzerwano);
        if (!cel.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) cel += QStringLiteral(".pdf");
        e.plikPdfZapytany = cel;
    }
    QDir().mkpath(srodowisko().folderTymczasowy());
    e.tymczasowy = std::make_unique<QTemporaryFile>(srodowisko().folderTymczasowy() + QStringLiteral("/wydruk-XXXXXX.pdf"));
    if (!e.tymczasowy->open()) {
        e.tymczasowy.reset();
        throw Blad(QStringLiteral("%Nie można utworzyć pliku wydruku.\r\n") + QDir::toNativeSeparators(cel));
    }
    e.tymczasowy->close();
    e.drukarka->setOutputFileName(e.tymczasowy->fileName());
}

// After the document ended: the PDF replaces its target whole, or not at all.
void zakonczPlikPdf()
{
    Silnik& e = s();
    if (!e.tymczasowy) return;
    const QString cel = e.plikPdf.isEmpty() ? e.plikPdfZapytany : e.plikPdf;
    e.plikPdfZapytany.clear();
    QFile f(e.tymczasowy->fileName());
    QByteArray dane;
    if (f.open(QIODevice::ReadOnly)) dane = f.readAll();
    e.tymczasowy.reset();
    QString blad;
    if (dane.isEmpty() || !ZapiszCalyPlik(cel, dane, &blad))
        throw Blad(QStringLiteral("%Nie udało się zapisać wydruku do pliku.\r\n") + QDir::toNativeSeparators(cel) +
                   (blad.isEmpty() ? QString() : QStringLiteral("\r\n") + blad));
}

void zwolnijObrazy(bool zachowajPierwszy)
{
    Silnik& e = s();
    zakonczObrazStrony();
    if (zachowajPierwszy && !e.strony.empty()) e.obrazStrony = *e.strony.front();
    e.strony.clear();
    e.biezaca = 0;
}

// Ends whatever job the program itself left open (a document that failed half-way).
void porzucZadanie()
{
    Silnik& e = s();
    if (e.plotno.isActive()) e.plotno.end();
    e.tymczasowy.reset();
    e.plikPdfZapytany.clear();
    zwolnijObrazy(false);
    e.stan.drukuje = e.stan.podglad = e.stan.doPodgladu = false;
}

void rysujNumerStrony(int numer)
{
    const GeometriaStrony& g = s().geometria;
    const QRect r(g.tekstPrawy, g.tekstDolny, MmNaPikseleX(100), MmNaPikseleY(100));
    RysujHtml(s().plotno, QString::number(numer), r);
}

} // namespace

// ---- geometry -------------------------------------------------------------------------------

OpisUrzadzenia OpiszDrukarke(const QPrinter& d)
{
    OpisUrzadzenia u;
    const int res = d.resolution();
    u.dpiX = u.dpiY = res;
    // From millimetres (Qt's pixel rectangles go through whole points: A4 would be 209.9 mm wide).
    const QPageLayout uklad = d.pageLayout();
    const QRectF pelny = uklad.fullRect(QPageLayout::Millimeter);
    const QRectF druk = d.fullPage() ? pelny : uklad.paintRect(QPageLayout::Millimeter);
    auto px = [res](double mm) { return ZaokraglijInt(mm * res / 25.4); };
    u.przesuniecieX = px(druk.left() - pelny.left());
    u.przesuniecieY = px(druk.top() - pelny.top());
    u.szerokoscFizyczna = px(pelny.width());
    u.wysokoscFizyczna = px(pelny.height());
    u.szerokoscDrukowalna = std::min(px(druk.width()), u.szerokoscFizyczna - u.przesuniecieX);
    u.wysokoscDrukowalna = std::min(px(druk.height()), u.wysokoscFizyczna - u.przesuniecieY);
    return u;
}

GeometriaStrony ObliczGeometrie(const OpisUrzadzenia& we, const ZasadyMarginesow& z, bool podglad)
{
    GeometriaStrony g;
    OpisUrzadzenia u = we;
    if (u.dpiX <= 0) u.dpiX = 96;
    if (u.dpiY <= 0) u.dpiY = 96;
    g.skalaPodgladuX = ZaokraglijInt(96.0 * 10000.0 / u.dpiX);
    g.skalaPodgladuY = ZaokraglijInt(96.0 * 10000.0 / u.dpiY);
    if (podglad) {
        const double sx = 96.0 / u.dpiX, sy = 96.0 / u.dpiY;
        u.przesuniecieX = ZaokraglijInt(u.przesuniecieX * sx);
        u.przesuniecieY = ZaokraglijInt(u.przesuniecieY * sy);
        u.szerokoscFizyczna = ZaokraglijInt(u.szerokoscFizyczna * sx);
        u.wysokoscFizyczna = ZaokraglijInt(u.wysokoscFizyczna * sy);
        u.szerokoscDrukowalna = ZaokraglijInt(u.szerokoscDrukowalna * sx);
        u.wysokoscDrukowalna = ZaokraglijInt(u.wysokoscDrukowalna * sy);
        u.dpiX = u.dpiY = 96;
    }
    g.dpiX = u.dpiX;
    g.dpiY = u.dpiY;
    g.przesuniecieX = u.przesuniecieX;
    g.przesuniecieY = u.przesuniecieY;
    g.szerokoscFizyczna = u.szerokoscFizyczna;
    g.wysokoscFizyczna = u.wysokoscFizyczna;
    g.niedrukLewy = u.przesuniecieX;
    g.niedrukGorny = u.przesuniecieY;
    g.niedrukPrawy = u.szerokoscFizyczna - u.szerokoscDrukowalna - u.przesuniecieX;
    g.niedrukDolny = u.wysokoscFizyczna - u.wysokoscDrukowalna - u.przesuniecieY;
    g.marginesLewy = g.niedrukLewy;
    g.marginesGorny = g.niedrukGorny;
    g.marginesPrawy = g.niedrukPrawy;
    g.marginesDolny = g.niedrukDolny;

    auto mmX = [&](int mm) { return ZaokraglijInt(mm * 10.0 * g.dpiX / 254.0); };
    auto mmY = [&](int mm) { return ZaokraglijInt(mm * 10.0 * g.dpiY / 254.0); };
    auto podnies = [](int& m, int co) { m = std::max(m, co); };
    bool regula = false;
    if (!z.faktura && !z.zapamietane) {
        podnies(g.marginesLewy, g.dpiX / 2);
        podnies(g.marginesPrawy, g.dpiX / 2);
        podnies(g.marginesGorny, g.dpiY / 2);
        podnies(g.marginesDolny, g.dpiY / 2);
        regula = true;
    } else if (!z.faktura && !z.ignorujZapamietane) {
        const TOpcjeDruku& o = OpcjeDruku();
        podnies(g.marginesGorny, mmY(o.gornyMargines));
        podnies(g.marginesDolny, mmY(o.dolnyMargines));
        podnies(g.marginesLewy, mmX(o.lewyMargines));
        podnies(g.marginesPrawy, mmX(o.prawyMargines));
        regula = true;
    } else if (z.faktura && !z.ignorujZapamietane) {
        const TOpcjeFaktur& o = OpcjeFaktur();
        podnies(g.marginesGorny, mmY(o.gornyMargines));
        podnies(g.marginesDolny, mmY(o.dolnyMargines));
        podnies(g.marginesLewy, mmX(o.lewyMargines));
        podnies(g.marginesPrawy, mmX(o.prawyMargines));
        regula = true;
    }
    if (regula && z.dziurki) podnies(g.marginesLewy, ZaokraglijInt(g.dpiX * 0.8));

    g.tekstLewy = g.marginesLewy - g.przesuniecieX;
    g.tekstGorny = g.marginesGorny - g.przesuniecieY;
    g.tekstPrawy = g.szerokoscFizyczna - g.marginesPrawy - g.przesuniecieX;
    g.tekstDolny = g.wysokoscFizyczna - g.marginesDolny - g.przesuniecieY;
    g.arkuszLewy = -g.przesuniecieX;
    g.arkuszGorny = -g.przesuniecieY;
    g.arkuszPrawy = g.szerokoscFizyczna - g.przesuniecieX;
    g.arkuszDolny = g.wysokoscFizyczna - g.przesuniecieY;
    g.srodekX = (g.tekstLewy + g.tekstPrawy) / 2;
    g.srodekY = (g.tekstGorny + g.tekstDolny) / 2;
    g.szerokoscTekstu = g.tekstPrawy - g.tekstLewy;
    g.wysokoscTekstu = g.tekstDolny - g.tekstGorny;
    g.obszarDrukowalny = QRect(QPoint(u.przesuniecieX, u.przesuniecieY), QSize(u.szerokoscDrukowalna, u.wysokoscDrukowalna));
    g.arkusz = QRect(0, 0, u.szerokoscFizyczna, u.wysokoscFizyczna);
    return g;
}

GeometriaStrony& Geometria() { return s().geometria; }

void UstawGeometrieStrony()
{
    const StanWydruku& st = s().stan;
    ZasadyMarginesow z{st.faktura, st.zapamietaneMarginesy, st.dziurki, st.ignorujZapamietaneMarginesy};
    // A preview takes the printer's geometry as it is: page k of the preview is page k on paper.
    // Only capture-only pictures (a picture for the caller, never printed) are made at 96 dpi.
    s().geometria = ObliczGeometrie(OpiszDrukarke(Drukarka()), z, st.tylkoPrzechwyc && !st.doPodgladu);
}

int MmNaPikseleX(int v) { return ZaokraglijInt(double(v) * s().geometria.dpiX / 254.0); }
int MmNaPikseleY(int v) { return ZaokraglijInt(double(v) * s().geometria.dpiY / 254.0); }
int MmNaPikseleXArkusza(int v) { return MmNaPikseleX(v) - s().geometria.przesuniecieX; }

// ---- printers -------------------------------------------------------------------------------

QPrinter& Drukarka()
{
    Silnik& e = s();
    if (!e.drukarka) {
        e.drukarka = std::make_unique<QPrinter>(QPrinter::HighResolution);
        e.drukarka->setPageSize(QPageSize(QPageSize::A4));
        const QStringList systemowe = drukarkiZSystemu();
        QString nazwa;
        if (!e.drukarkiSystemu) {
            const QPrinterInfo domyslna = QPrinterInfo::defaultPrinter();
            if (!domyslna.isNull()) nazwa = domyslna.printerName();
        }
        if (nazwa.isEmpty() && !systemowe.isEmpty()) nazwa = systemowe.first();
        if (nazwa.isEmpty()) nazwa = kDrukarkaPdf;
        e.nazwaDrukarki = nazwa;
        przygotujDrukarke(*e.drukarka, nazwa);
    }
    return *e.drukarka;
}

QStringList ListaDrukarek()
{
    QStringList l = drukarkiZSystemu();
    if (s().ofertaPdf && !l.contains(kDrukarkaPdf)) l << kDrukarkaPdf;
    return l;
}

QString NazwaDrukarki()
{
    Drukarka();
    return s().nazwaDrukarki;
}

void WybierzDrukarke(const QString& nazwa)
{
    QPrinter& d = Drukarka();
    if (nazwa.isEmpty() || nazwa == s().nazwaDrukarki) return;
    s().nazwaDrukarki = nazwa;
    przygotujDrukarke(d, nazwa);
}

bool JestDrukarkaPdf() { return NazwaDrukarki() == kDrukarkaPdf; }
void UstawPlikPdf(const QString& plik) { s().plikPdf = plik; }
QString PlikPdf() { return s().plikPdf; }

bool DrukarkaKolorowa()
{
    QPrinter& d = Drukarka();
    if (JestDrukarkaPdf()) return true;
    const QPrinterInfo info(d);
    if (!info.isNull()) return info.supportedColorModes().contains(QPrinter::Color);
    return d.depth() > 1;
}

QString OpisDrukarki()
{
    const OpisUrzadzenia u = OpiszDrukarke(Drukarka());
    const int mmX = ZaokraglijInt(u.szerokoscFizyczna * 25.4 / u.dpiX);
    const int mmY = ZaokraglijInt(u.wysokoscFizyczna * 25.4 / u.dpiY);
    return QStringLiteral("%1,  papier %2x%3 mm")
        .arg(DrukarkaKolorowa() ? QStringLiteral("może drukować w kolorze") : QStringLiteral("drukarka czarno-biała!"))
        .arg(mmX)
        .arg(mmY);
}

void UstawDrukarkiSystemu(std::function<QStringList()> f)
{
    s().drukarkiSystemu = std::move(f);
    if (s().drukarka) {
        const QStringList l = ListaDrukarek();
        if (!l.contains(s().nazwaDrukarki)) {
            const QString n = l.isEmpty() ? kDrukarkaPdf : l.first();
            s().nazwaDrukarki = n;
            przygotujDrukarke(*s().drukarka, n);
        }
    }
}

void UstawOfertePdf(bool oferuj) { s().ofertaPdf = oferuj; }
bool JestJakasDrukarka() { return !ListaDrukarek().isEmpty(); }

// ---- the job --------------------------------------------------------------------------------

StanWydruku& Wydruk() { return s().stan; }
bool TrwaWydruk() { return s().stan.drukuje; }
bool TrwaZadanieDruku() { return s().stan.drukuje || s().stan.podglad; }

QSize RozmiarStronyPodgladu()
{
    const Silnik& e = s();
    if (!e.strony.empty() && e.dpiStron > 0)
        return QSize(ZaokraglijInt(e.rozmiarStron.width() * 96.0 / e.dpiStron), ZaokraglijInt(e.rozmiarStron.height() * 96.0 / e.dpiStron));
    const OpisUrzadzenia u = OpiszDrukarke(Drukarka());
    return QSize(ZaokraglijInt(u.szerokoscFizyczna * 96.0 / u.dpiX), ZaokraglijInt(u.wysokoscFizyczna * 96.0 / u.dpiY));
}

bool OknoDrukowania(const QString& tytul)
{
    Drukarka().setDocName(tytul);
    const QVariant odp = zapytaj({QString::fromLatin1(RodzajOknaDrukowania),
                                  {{QStringLiteral("tytul"), tytul}, {QStringLiteral("uproszczone"), false}}});
    const int wynik = odp.isValid() ? odp.toInt() : 2;
    if (wynik == 1) return true;
    if (wynik == 5 || wynik == 4) {
        s().stan.doPodgladu = true;
        return true;
    }
    return false;
}

bool OknoDrukowaniaUproszczone(const QString& tytul)
{
    Drukarka().setDocName(tytul);
    const QVariant odp = zapytaj({QString::fromLatin1(RodzajOknaDrukowania),
                                  {{QStringLiteral("tytul"), tytul}, {QStringLiteral("uproszczone"), true}}});
    const int wynik = odp.isValid() ? odp.toInt() : 2;
    s().stan.doPodgladu = wynik == 5 || wynik == 4;
    return wynik == 1 || s().stan.doPodgladu;
}

void UstawOknoPodgladu(std::function<void()> okno) { s().oknoPodgladu = std::move(okno); }

bool RozpocznijWydruk(const QString& tytul, bool dziurki, bool faktura, bool zapamietaneMarginesy)
{
    Silnik& e = s();
    StanWydruku& st = e.stan;
    // Busy check: a job the program left open (a document that failed half-way) is ended first;
    // a printer that still reports a document of its own stops the new one.
    if (e.plotno.isActive() || st.drukuje || st.podglad) porzucZadanie();
    if (Drukarka().printerState() == QPrinter::Active) {
        // The document the printer reports is ended with it; the next job finds it ready.
        odnowDrukarke();
        throw Blad(kZajeta);
    }
    st.wydrukowano = false;
    st.przerwano = false;
    st.faktura = faktura;
    st.zapamietaneMarginesy = zapamietaneMarginesy;
    st.dziurki = dziurki;
    st.tytul = tytul;
    st.doPodgladu = false;
    UstawKursor(Kursor::Zajety);
    UstawGeometrieStrony();
    if (st.odRazuDoPodgladu && !st.tylkoPrzechwyc) {
        st.doPodgladu = true;
    } else if (!st.odRazu && !st.tylkoPrzechwyc) {
        if (!OknoDrukowania(tytul)) {
            UstawKursor(Kursor::Normalny);
            st.doPodgladu = false;
            throw Blad(kPrzerwano);
        }
    }
    if (st.doPodgladu || st.tylkoPrzechwyc) {
        st.podglad = true;
        UstawGeometrieStrony();
        ustawUrzadzenieStron();
        e.strony.clear();
        e.biezaca = 0;
        nowyObrazStrony();
    } else {
        Drukarka().setDocName(tytul);
        try {
            przygotujPlikPdf();
        } catch (...) {
            UstawKursor(Kursor::Normalny);
            throw;
        }
        if (!e.plotno.begin(&Drukarka())) {
            e.tymczasowy.reset();
            e.plikPdfZapytany.clear();
            odnowDrukarke();
            UstawKursor(Kursor::Normalny);
            throw Blad(QStringLiteral("%Nie udało się rozpocząć drukowania na drukarce ") + NazwaDrukarki() + QStringLiteral("."));
        }
        st.drukuje = true;
        e.stronaDrukarki = 1;
        UstawGeometrieStrony();
    }
    przygotujPlotno();
    ZnakiDziurkacza();
    return true;
}

void NowaStronaWydruku()
{
    Silnik& e = s();
    if (!e.plotno.isActive()) return;
    if (e.stan.podglad) {
        const StanPlotna z = stanPlotna(e.plotno);
        zakonczObrazStrony();
        nowyObrazStrony();
        e.biezaca = int(e.strony.size()) - 1;
        ustawStanPlotna(e.plotno, z);
    } else {
        if (!Drukarka().newPage()) e.stan.przerwano = true;
        ++e.stronaDrukarki;
    }
    ZnakiDziurkacza();
}

void ZakonczWydruk()
{
    Silnik& e = s();
    StanWydruku& st = e.stan;
    std::exception_ptr blad;
    if (st.podglad) {
        UstawKursor(Kursor::Normalny);
        zakonczObrazStrony();
        e.biezaca = 0;
        if (!st.tylkoPrzechwyc && e.oknoPodgladu) {
            try {
                e.oknoPodgladu();
            } catch (const Blad& b) {
                Komunikat(b.tekst().startsWith(QLatin1Char('%')) ? b.tekst() : QStringLiteral("%") + b.tekst());
            } catch (const std::exception& x) {
                Komunikat(QStringLiteral("%") + QString::fromLocal8Bit(x.what()));
            }
        }
        zwolnijObrazy(st.tylkoPrzechwyc);
    } else if (st.drukuje) {
        if (e.plotno.isActive()) e.plotno.end();
        if (Drukarka().printerState() == QPrinter::Aborted) st.przerwano = true;
        try {
            zakonczPlikPdf();
            st.wydrukowano = !st.przerwano;
        } catch (...) {
            blad = std::current_exception();
        }
    }
    st.drukuje = st.podglad = false;
    UstawKursor(Kursor::Normalny);
    st.ignorujZapamietaneMarginesy = false;
    if (blad) std::rethrow_exception(blad);
}

void PorzucWydruk()
{
    // The "PDF" printer wrote only into its temporary file, which goes.
    porzucZadanie();
    UstawKursor(Kursor::Normalny);
    s().stan.ignorujZapamietaneMarginesy = false;
}

int LiczbaStron() { return s().stan.podglad ? int(s().strony.size()) : s().stronaDrukarki; }
QPainter& Plotno() { return s().plotno; }

QList<const QPicture*> StronyWydruku()
{
    QList<const QPicture*> l;
    for (const auto& p : s().strony) l << p.get();
    return l;
}

int BiezacaStrona() { return s().biezaca; }
void UstawBiezacaStrone(int i)
{
    if (i >= 0 && i < int(s().strony.size())) s().biezaca = i;
}
const QPicture& ObrazStrony() { return s().obrazStrony; }

namespace {

// Plays a page picture in the painter's coordinates as they are. QPicture::play scales what it
// plays by the device's resolution over the screen's (it takes every picture for a screen
// picture); the pictures here are of their own resolution, so that scale is taken back.
void odtworzStrone(QPainter& p, const QPicture& strona)
{
    QPaintDevice* u = p.device();
    static const int ekran = QPicture().logicalDpiX(), ekranY = QPicture().logicalDpiY();
    if (u && u->logicalDpiX() > 0 && u->logicalDpiY() > 0) p.scale(double(ekran) / u->logicalDpiX(), double(ekranY) / u->logicalDpiY());
    p.drawPicture(0, 0, strona);
}

} // namespace

void RysujStronePodgladu(QPainter& p, const QPicture& strona, const QRectF& cel)
{
    const Silnik& e = s();
    if (e.rozmiarStron.isEmpty()) return;
    p.save();
    p.translate(cel.topLeft());
    p.scale(cel.width() / e.rozmiarStron.width(), cel.height() / e.rozmiarStron.height());
    p.translate(e.poczatekStron);
    odtworzStrone(p, strona);
    p.restore();
}

WyborDruku OknoDrukuSystemowego(bool* anulowano)
{
    const Silnik& e = s();
    WyborDruku w;
    const int n = int(e.strony.size());
    QString plik = e.plikPdf;
    if (plik.isEmpty()) {
        QString nazwa = e.stan.tytul.trimmed();
        static const QRegularExpression zle(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
        nazwa.replace(zle, QStringLiteral("_"));
        if (nazwa.isEmpty()) nazwa = QStringLiteral("Wydruk");
        plik = srodowisko().folderDokumentow() + QLatin1Char('/') + nazwa + QStringLiteral(".pdf");
    }
    const QVariant odp = zapytaj({QString::fromLatin1(RodzajOknaDrukuSystemowego),
                                  {{QStringLiteral("tytul"), QStringLiteral("PW-") + e.stan.tytul},
                                   {QStringLiteral("drukarka"), NazwaDrukarki()},
                                   {QStringLiteral("plik"), plik},
                                   {QStringLiteral("kopie"), 1},
                                   {QStringLiteral("liczbaStron"), n}}});
    const QVariantMap m = odp.toMap();
    if (anulowano) *anulowano = !odp.isValid() || m.isEmpty();
    if (m.isEmpty()) return w;
    w.drukarka = m.value(QStringLiteral("drukarka")).toString();
    w.plik = m.value(QStringLiteral("plik")).toString();
    w.kopie = std::max(1, m.value(QStringLiteral("kopie"), 1).toInt());
    w.odStrony = m.value(QStringLiteral("odStrony"), 0).toInt();
    w.doStrony = m.value(QStringLiteral("doStrony"), 0).toInt();
    return w;
}

bool DrukujStronyPodgladu(const WyborDruku& w)
{
    Silnik& e = s();
    const int n = int(e.strony.size());
    if (n == 0 || e.rozmiarStron.isEmpty()) return false;
    const int od = std::clamp(w.odStrony > 0 ? w.odStrony : 1, 1, n);
    const int doS = std::clamp(w.doStrony > 0 ? w.doStrony : n, od, n);
    const QString tytul = QStringLiteral("PW-") + e.stan.tytul;

    // "Print to file": a PDF of the recorded sheets, written whole through a temporary file.
    std::unique_ptr<QPrinter> doPliku;
    std::unique_ptr<QTemporaryFile> tymczasowy;
    QPrinter* d = nullptr;
    if (!w.plik.isEmpty()) {
        doPliku = std::make_unique<QPrinter>(QPrinter::HighResolution);
        doPliku->setOutputFormat(QPrinter::PdfFormat);
        doPliku->setResolution(e.dpiStron);
        doPliku->setPageSize(QPageSize(QSizeF(e.rozmiarStron.width() * 25.4 / e.dpiStron, e.rozmiarStron.height() * 25.4 / e.dpiStron),
                                       QPageSize::Millimeter));
        doPliku->setFullPage(false);
        doPliku->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        QDir().mkpath(srodowisko().folderTymczasowy());
        tymczasowy = std::make_unique<QTemporaryFile>(srodowisko().folderTymczasowy() + QStringLiteral("/wydruk-XXXXXX.pdf"));
        if (!tymczasowy->open()) throw Blad(QStringLiteral("%Nie można utworzyć pliku wydruku.\r\n") + QDir::toNativeSeparators(w.plik));
        tymczasowy->close();
        doPliku->setOutputFileName(tymczasowy->fileName());
        d = doPliku.get();
    } else {
        // The printer chosen in the dialog becomes the program's printer and prints the pages.
        if (!w.drukarka.isEmpty() && w.drukarka != e.nazwaDrukarki) {
            Drukarka();
            e.nazwaDrukarki = w.drukarka;
            if (Drukarka().printerName() != w.drukarka || w.drukarka == kDrukarkaPdf) przygotujDrukarke(Drukarka(), w.drukarka);
        }
        d = &Drukarka();
        if (JestDrukarkaPdf()) {
            // The built-in printer without a file to write: nothing to print to.
            if (e.plikPdf.isEmpty()) throw Blad(kPrzerwano);
            return DrukujStronyPodgladu({QString(), e.plikPdf, w.kopie, w.odStrony, w.doStrony});
        }
        d->setOutputFileName(QString());
    }
    d->setDocName(tytul);
    // Copies: the print system makes them when it can; otherwise the pages go out that many times.
    int przebiegi = w.kopie;
    d->setCopyCount(w.kopie);
    if (d->supportsMultipleCopies() && d->copyCount() == w.kopie) przebiegi = 1;
    else d->setCopyCount(1);

    QPainter p;
    if (!p.begin(d)) {
        const QString nazwa = doPliku ? QDir::toNativeSeparators(w.plik) : NazwaDrukarki();
        if (!doPliku) odnowDrukarke();
        throw Blad(QStringLiteral("%Nie udało się rozpocząć drukowania na drukarce ") + nazwa + QStringLiteral("."));
    }
    // The recorded sheet onto the target's sheet: the same printer is the identity; another one
    // gets it scaled to its resolution and placed on its sheet.
    const OpisUrzadzenia cel = OpiszDrukarke(*d);
    bool ok = true;
    bool pierwsza = true;
    for (int k = 0; k < przebiegi && ok; ++k) {
        for (int i = od - 1; i < doS; ++i) {
            if (!pierwsza && !d->newPage()) {
                ok = false;
                break;
            }
            pierwsza = false;
            p.save();
            p.translate(-cel.przesuniecieX, -cel.przesuniecieY);
            p.scale(double(cel.dpiX) / e.dpiStron, double(cel.dpiY) / e.dpiStron);
            p.translate(e.poczatekStron);
            odtworzStrone(p, *e.strony[size_t(i)]);
            p.restore();
        }
    }
    p.end();
    if (d->printerState() == QPrinter::Aborted) ok = false;
    if (tymczasowy) {
        QFile f(tymczasowy->fileName());
        QByteArray dane;
        if (f.open(QIODevice::ReadOnly)) dane = f.readAll();
        f.close();
        tymczasowy.reset();
        QString blad;
        if (dane.isEmpty() || !ZapiszCalyPlik(w.plik, dane, &blad))
            throw Blad(QStringLiteral("%Nie udało się zapisać wydruku do pliku.\r\n") + QDir::toNativeSeparators(w.plik) +
                       (blad.isEmpty() ? QString() : QStringLiteral("\r\n") + blad));
    }
    e.stan.doPodgladu = false;
    e.stan.wydrukowano = ok;
    return ok;
}

// ---- drawing operations ----------------------------------------------------------------------

int FlagiQt(int f)
{
    int q = 0;
    if (f & TekstPrawo) q |= Qt::AlignRight;
    else if (f & TekstSrodek) q |= Qt::AlignHCenter;
    else q |= Qt::AlignLeft;
    if (f & TekstDol) q |= Qt::AlignBottom;
    else if (f & TekstPionowoSrodek) q |= Qt::AlignVCenter;
    else q |= Qt::AlignTop;
    if (f & TekstZawijaj) q |= Qt::TextWordWrap;
    if (f & TekstJednaLinia) q |= Qt::TextSingleLine;
    if (f & TekstBezObcinania) q |= Qt::TextDontClip;
    // No prefix: Qt draws "&" as it is unless mnemonics are asked for.
    return q;
}

void ZachowajStanPlotna() { s().zapis = stanPlotna(s().plotno); }
void PrzywrocStanPlotna()
{
    if (s().zapis.zapisany) ustawStanPlotna(s().plotno, s().zapis);
}

namespace {

void wybierzCzcionke(QPainter& p, const QFont* czcionka, int rozmiar)
{
    if (czcionka) p.setFont(*czcionka);
    if (rozmiar > 0) {
        QFont f = p.font();
        f.setPointSize(rozmiar);
        p.setFont(f);
    }
}

QString rozwin(const QString& tekst, bool zachowajLinie)
{
    QString t = tekst;
    RozwinZnaczniki(t, zachowajLinie, s().stan.faktura);
    const GeometriaStrony& g = s().geometria;
    PrzeliczWciecia(t, g.dpiX, g.tekstLewy, g.tekstPrawy);
    return t;
}

} // namespace

bool DrukujTekst(const QString& tytul, const QString& tekst, const QFont* czcionka, bool dziurki, int start, int odstep, int rozmiar)
{
    Silnik& e = s();
    const bool wlasne = start == 0;
    if (wlasne) RozpocznijWydruk(tytul, dziurki, false, true);
    if (!e.plotno.isActive()) return false;
    QPainter& p = e.plotno;
    wybierzCzcionke(p, czcionka, rozmiar);
    const GeometriaStrony& g = e.geometria;
    QRect r = g.obszarTekstu();
    if (start > 0) r.setTop(start);

    QString t = tekst;
    RozwinZnaczniki(t, false, e.stan.faktura);
    t.replace(QStringLiteral("<br>"), QStringLiteral("\r\n"), Qt::CaseInsensitive);
    PrzeliczWciecia(t, g.dpiX, g.tekstLewy, g.tekstPrawy);
    const QStringList linie = t.split(QStringLiteral("\r\n"));
    WyrownanieWierszy wyrownanie;
    const int odstepPx = MmNaPikseleY(odstep);
    for (const QString& surowa : linie) {
        const QString linia = wyrownanie.wiersz(surowa);
        if (linia.compare(QLatin1String("<half>"), Qt::CaseInsensitive) == 0 ||
            linia.compare(QLatin1String("</half>"), Qt::CaseInsensitive) == 0)
            continue;
        // Measured once: the line is drawn from this layout (a new page keeps the width and font).
        const UlozenieHtml ulozenie = UlozHtml(p, linia, r);
        const int h = ulozenie.wynik().wysokosc;
        const bool polowa = linia.compare(QLatin1String("<halfpage>"), Qt::CaseInsensitive) == 0;
        const int srodek = (g.tekstGorny + g.tekstDolny) / 2;
        // Below the middle the lower half is taken already: the text goes on at the top of a new
        // page instead of jumping back up over the lines printed there.
        const bool nowaStrona = linia.compare(QLatin1String("<newpage>"), Qt::CaseInsensitive) == 0 || (polowa && r.top() > srodek);
        if (r.top() + h > g.tekstDolny || nowaStrona) {
            ZachowajStanPlotna();
            NowaStronaWydruku();
            PrzywrocStanPlotna();
            r = g.obszarTekstu();
            rysujNumerStrony(LiczbaStron());
        } else if (polowa) {
            r.setTop(srodek);
            p.save();
            p.setPen(QPen(Qt::black, 0, Qt::DashLine));
            p.drawLine(r.left(), r.top(), r.right(), r.top());
            p.restore();
            r.setTop(r.top() + MmNaPikseleY(10));
        }
        if (r.top() <= r.bottom()) RysujHtml(p, ulozenie, r);
        r.setTop(r.top() + odstepPx + h);
    }
    if (!wlasne) return false;
    const bool doPodgladu = e.stan.doPodgladu;
    ZakonczWydruk();
    return e.stan.wydrukowano && !doPodgladu;
}

int DrukujAkapit(int* pozycja, const QString& tekst, QRect r, int wyrownanie, int rozmiar, const QFont* czcionka)
{
    QPainter& p = s().plotno;
    ZachowajStanPlotna();
    wybierzCzcionke(p, czcionka, rozmiar);
    if (pozycja) r.setTop(*pozycja);
    const int h = DrukujWyrownany(tekst, r, nullptr, wyrownanie, 0);
    PrzywrocStanPlotna();
    if (pozycja) {
        *pozycja += h;
        return *pozycja;
    }
    return r.top() + h;
}

int DrukujWyrownany(const QString& tekst, QRect r, const QFont* czcionka, int wyrownanie, int rozmiar)
{
    QPainter& p = s().plotno;
    const QFont przed = p.font();
    wybierzCzcionke(p, czcionka, rozmiar);
    const QString t = rozwin(tekst, true);
    const UlozenieHtml ulozenie = UlozHtml(p, t, r);
    const int h = ulozenie.wynik().wysokosc;
    QRect cel = r;
    if (wyrownanie == 1) cel.moveTop((r.top() + r.bottom()) / 2 - h / 2);
    else if (wyrownanie == 2) cel.moveTop(r.bottom() - h);
    cel.setHeight(std::max(cel.height(), h));
    RysujHtml(p, ulozenie, cel);
    p.setFont(przed);
    return h;
}

void DrukujDwieKolumny(int* pozycja, const QString& lewy, const QString& prawy, bool prawyDoPrawej, bool zaLewym, int wyrownanieLewego,
                       int rozmiar, const QFont* czcionka, int procent, QRect r)
{
    procent = std::clamp(procent, 20, 80);
    const int podzial = r.left() + r.width() * procent / 100;
    const int gora = pozycja ? *pozycja : r.top();
    QRect rl(QPoint(r.left(), gora), QPoint(podzial - MmNaPikseleX(50), r.bottom()));
    const int hl = DrukujWyrownany(lewy, rl, czcionka, wyrownanieLewego, rozmiar);
    QRect rp(QPoint(podzial, gora), QPoint(r.right(), r.bottom()));
    int wyrownaniePrawego = 0;
    if (zaLewym) {
        rp.setBottom(gora + hl);
        wyrownaniePrawego = wyrownanieLewego;
    }
    const QString tp = prawyDoPrawej ? QStringLiteral("<right>") + prawy : prawy;
    const int hp = DrukujWyrownany(tp, rp, czcionka, wyrownaniePrawego, rozmiar);
    if (pozycja) *pozycja += (zaLewym || hp < hl) ? hl : hp;
}

void DrukujLinie(int* pozycja, int lewyX, int odstepPrzed, int grubosc, int prawyX, int odstepPo, int y)
{
    QPainter& p = s().plotno;
    const QPen przed = p.pen();
    QPen pioro = przed;
    pioro.setWidth(std::max(0, grubosc));
    p.setPen(pioro);
    p.drawLine(lewyX, y, prawyX, y);
    p.setPen(przed);
    if (pozycja) *pozycja += MmNaPikseleY(odstepPrzed) + MmNaPikseleY(odstepPo);
}

namespace {

QSize wRamce(int* pozycja, int x, int y, int format, const QString& tekst, int prawyX, int dol, bool cala, bool mierz)
{
    Silnik& e = s();
    QPainter& p = e.plotno;
    // The printer reported the job aborted: nothing more is drawn (the preview still draws).
    if (e.stan.drukuje && (e.stan.przerwano || Drukarka().printerState() == QPrinter::Aborted)) return QSize();
    const int flagi = FlagiQt(format);
    QRect box;
    if (cala) {
        box = QRect(QPoint(x, y), QPoint(prawyX, dol));
    } else {
        const int wys = mierz ? 5 * Geometria().dpiY : 2 * Geometria().dpiY;
        const bool odDolu = (format & TekstDol) || (mierz && (format & TekstPionowoSrodek));
        box = odDolu ? QRect(QPoint(x, y - wys), QPoint(prawyX, y)) : QRect(QPoint(x, y), QPoint(prawyX, y + wys));
    }
    int qflagi = flagi;
    if (mierz) qflagi |= Qt::TextDontClip;
    QSize rozmiar;
    const QRect potrzebny = p.boundingRect(box, qflagi, tekst);
    if (!(format & TekstTylkoOblicz)) p.drawText(box, qflagi, tekst);
    rozmiar = mierz ? potrzebny.size() : QSize(box.width(), potrzebny.height());
    if (pozycja) *pozycja += rozmiar.height();
    return rozmiar;
}

} // namespace

QSize DrukujWRamce(int* pozycja, int x, int y, const QFont* czcionka, int format, const QString& tekst, int prawyX)
{
    QPainter& p = s().plotno;
    const QFont przed = p.font();
    wybierzCzcionke(p, czcionka, 0);
    const QSize w = wRamce(pozycja, x, y, format, tekst.isEmpty() ? QStringLiteral(" ") : tekst, prawyX, 0, false, true);
    p.setFont(przed);
    return w;
}

QSize DrukujWRamce(int* pozycja, int x, int y, const QFont* czcionka, int format, const QString& tekst, int prawyX, int dol)
{
    QPainter& p = s().plotno;
    const QFont przed = p.font();
    wybierzCzcionke(p, czcionka, 0);
    const QSize w = wRamce(pozycja, x, y, format, tekst.isEmpty() ? QStringLiteral("-") : tekst, prawyX, dol, true, true);
    p.setFont(przed);
    return w;
}

QSize DrukujWRamceRozmiar(int* pozycja, int x, int y, int rozmiar, int format, const QString& tekst, int prawyX)
{
    QPainter& p = s().plotno;
    const QFont przed = p.font();
    wybierzCzcionke(p, nullptr, rozmiar);
    const QSize w = wRamce(pozycja, x, y, format, tekst, prawyX, 0, false, false);
    p.setFont(przed);
    return w;
}

void DrukujPionowo(QRect r, const QString& tekst, int rozmiar, const QFont* czcionka)
{
    QPainter& p = s().plotno;
    p.save();
    wybierzCzcionke(p, czcionka, rozmiar);
    p.translate(r.left(), r.bottom());
    p.rotate(-90);
    const QFontMetrics m(p.font(), p.device());
    p.drawText(0, -m.descent(), tekst);
    p.restore();
}

int WypiszLinie(int x, int y, const QString& tekst)
{
    QPainter& p = s().plotno;
    const QFontMetrics m(p.font(), p.device());
    p.drawText(x, y + m.ascent(), tekst);
    const int h = m.height() + m.leading();
    return h > 0 ? h : std::abs(p.font().pixelSize());
}

void ZnakiDziurkacza()
{
    Silnik& e = s();
    if (!e.stan.dziurki || !OpcjeDruku().dziurkiDziurkacza || !e.plotno.isActive()) return;
    QPainter& p = e.plotno;
    const GeometriaStrony& g = e.geometria;
    p.save();
    p.setPen(QPen(Qt::black, 0));
    p.setBrush(Qt::NoBrush);
    const int c = g.arkuszGorny + g.wysokoscFizyczna / 2;
    const int x = MmNaPikseleXArkusza(120);
    for (int dy : {-MmNaPikseleY(400), MmNaPikseleY(410)}) {
        const int y = c + dy;
        p.drawEllipse(QRect(QPoint(x - MmNaPikseleX(20), y - MmNaPikseleY(20)), QPoint(x + MmNaPikseleX(30), y + MmNaPikseleY(30))));
    }
    for (int dy : {-MmNaPikseleY(495), 0, MmNaPikseleY(495)}) p.drawLine(MmNaPikseleXArkusza(40), c + dy, MmNaPikseleXArkusza(50), c + dy);
    p.restore();
}

} // namespace qor
