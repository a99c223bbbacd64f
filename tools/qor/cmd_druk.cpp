// qor drukuj, qor drukarki: the print engine from the command line. "drukuj" prints a markup text
// page by page with DrukujTekst into a PDF file and/or writes the preview's pages as PNG files,
// without any dialog; "drukarki" lists the printers.
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QStringDecoder>
#include <QTextStream>

#include "persistence/blad.h"
#include "persistence/kodowanie.h"
#include "polecenia.h"
#include "print/kratki.h"
#include "print/opcje.h"
#include "print/podglad.h"
#include "print/tabele.h"
#include "print/wydruk.h"

using namespace qor::narzedzie;

namespace qor::narzedzie {

// A text file as the program reads it: UTF-8 when it is valid UTF-8, else Windows-1250; line ends
// become CR LF.
bool CzytajTekstWejscia(const QString& plik, QString& tekst, Kontekst& k)
{
    QByteArray dane;
    if (plik == QLatin1String("-")) {
        QFile we;
        if (!we.open(stdin, QIODevice::ReadOnly)) return false;
        dane = we.readAll();
    } else {
        QFile f(plik);
        if (!f.open(QIODevice::ReadOnly)) {
            k.bledy << "qor: nie można odczytać pliku \"" << plik << "\"" << Qt::endl;
            return false;
        }
        dane = f.readAll();
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    tekst = utf8.decode(dane);
    if (utf8.hasError()) tekst = qor::cp1250::dekoduj(dane);
    if (tekst.startsWith(QChar(0xFEFF))) tekst.remove(0, 1);
    tekst.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    tekst.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return true;
}

} // namespace qor::narzedzie

namespace {

// The print options as the program keeps them, the PDF printer writing to the given file, no dialog.
void UstawDrukDoPdf(const QString& pdf)
{
    qor::UstawDomyslneOpcjeDruku();
    qor::WczytajOpcjeDruku();
    qor::WczytajOpcjeFaktur();
    qor::WybierzDrukarke(qor::kDrukarkaPdf);
    qor::UstawPlikPdf(pdf);
    qor::Wydruk().odRazu = true;
}

// A print error on one line of the error output (without the message's form mark); exit code 3.
int ZglosBladDruku(Kontekst& k, const qor::Blad& b)
{
    QString t = b.tekst();
    if (t.startsWith(QLatin1Char('%'))) t.remove(0, 1);
    k.bledy << "qor: " << t.replace(QStringLiteral("\r\n"), QStringLiteral(" ")) << Qt::endl;
    return 3;
}

int drukuj(Kontekst& k)
{
    QString wejscie, pdf, podglad, tytul = QStringLiteral("Wydruk z programu");
    bool dziurki = false;
    const QStringList& a = k.argumenty;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QString& s = a.at(i);
        if (s == QLatin1String("--pdf")) {
            if (++i >= a.size()) return k.zleArgumenty(QStringLiteral("--pdf wymaga nazwy pliku"));
            pdf = a.at(i);
        } else if (s == QLatin1String("--podglad")) {
            if (++i >= a.size()) return k.zleArgumenty(QStringLiteral("--podglad wymaga nazwy folderu"));
            podglad = a.at(i);
        } else if (s == QLatin1String("--tytul")) {
            if (++i >= a.size()) return k.zleArgumenty(QStringLiteral("--tytul wymaga tekstu"));
            tytul = a.at(i);
        } else if (s == QLatin1String("--dziurki")) {
            dziurki = true;
        } else if (wejscie.isNull()) {
            wejscie = s;
        } else {
            return k.zleArgumenty(QStringLiteral("nieznany argument \"%1\"").arg(s));
        }
    }
    if (wejscie.isNull()) return k.zleArgumenty(QStringLiteral("podaj plik z tekstem do wydruku (albo - dla wejścia)"));
    if (pdf.isEmpty() && podglad.isEmpty())
        return k.zleArgumenty(QStringLiteral("podaj plik wynikowy: --pdf PLIK albo folder podglądu: --podglad FOLDER"));
    QString tekst;
    if (!CzytajTekstWejscia(wejscie, tekst, k)) return 3;

    UstawDrukDoPdf(pdf);
    if (!pdf.isEmpty()) {
        try {
            qor::DrukujTekst(tytul, tekst, nullptr, dziurki);
        } catch (const qor::Blad& b) {
            return ZglosBladDruku(k, b);
        }
        k.wyjscie << "stron: " << qor::LiczbaStron() << "\n";
    }
    if (!podglad.isEmpty()) {
        // The preview of the same job: the pages the preview window would show, one PNG each.
        QStringList pliki;
        QString blad;
        qor::Wydruk().odRazu = false;
        qor::Wydruk().odRazuDoPodgladu = true;
        qor::UstawOknoPodgladu([&] { pliki = qor::ModelPodgladu().zapiszPng(podglad, &blad); });
        try {
            qor::DrukujTekst(tytul, tekst, nullptr, dziurki);
        } catch (const qor::Blad& b) {
            qor::Wydruk().odRazuDoPodgladu = false;
            qor::UstawOknoPodgladu({});
            return ZglosBladDruku(k, b);
        }
        qor::Wydruk().odRazuDoPodgladu = false;
        qor::UstawOknoPodgladu({});
        if (pliki.isEmpty()) {
            k.bledy << "qor: " << blad.replace(QStringLiteral("\r\n"), QStringLiteral(" ")) << Qt::endl;
            return 3;
        }
        k.wyjscie << "stron podglądu: " << pliki.size() << "\n";
    }
    return 0;
}

int drukarki(Kontekst& k)
{
    if (!k.argumenty.isEmpty()) return k.zleArgumenty(QStringLiteral("polecenie nie ma argumentów"));
    const QString biezaca = qor::NazwaDrukarki();
    for (const QString& n : qor::ListaDrukarek()) {
        qor::WybierzDrukarke(n);
        k.wyjscie << n << "\t" << qor::OpisDrukarki() << "\n";
    }
    qor::WybierzDrukarke(biezaca);
    return 0;
}

// One CSV line into fields: "," or ";" (whichever the header line uses), double quotes around a
// field, "" inside quotes for a quote.
QStringList PolaCsv(const QString& linia, QChar separator)
{
    QStringList pola;
    QString pole;
    bool wCudzyslowie = false;
    for (qsizetype i = 0; i < linia.size(); ++i) {
        const QChar c = linia.at(i);
        if (wCudzyslowie) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < linia.size() && linia.at(i + 1) == QLatin1Char('"')) {
                    pole += c;
                    ++i;
                } else {
                    wCudzyslowie = false;
                }
            } else {
                pole += c;
            }
        } else if (c == QLatin1Char('"')) {
            wCudzyslowie = true;
        } else if (c == separator) {
            pola << pole;
            pole.clear();
        } else {
            pole += c;
        }
    }
    pola << pole;
    return pola;
}

// Plain text as a cell: markup characters as entities, the cell separator as a broken bar.
QString KomorkaZTekstu(QString t)
{
    t.replace(QLatin1Char('&'), QStringLiteral("&amp;")).replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    t.replace(QLatin1Char('>'), QStringLiteral("&gt;")).replace(QLatin1Char('|'), QChar(0xA6));
    return t;
}

int tabela(Kontekst& k)
{
    QString wejscie, pdf, tytul;
    int rozciagana = -2;
    const QStringList& a = k.argumenty;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QString& s = a.at(i);
        if (s == QLatin1String("--pdf")) {
            if (++i >= a.size()) return k.zleArgumenty(QStringLiteral("--pdf wymaga nazwy pliku"));
            pdf = a.at(i);
        } else if (s == QLatin1String("--tytul")) {
            if (++i >= a.size()) return k.zleArgumenty(QStringLiteral("--tytul wymaga tekstu"));
            tytul = a.at(i);
        } else if (s == QLatin1String("--rozciagana")) {
            bool ok = false;
            if (++i >= a.size() || (rozciagana = a.at(i).toInt(&ok) - 1, !ok) || rozciagana < 0)
                return k.zleArgumenty(QStringLiteral("--rozciagana wymaga numeru kolumny (od 1)"));
        } else if (wejscie.isNull()) {
            wejscie = s;
        } else {
            return k.zleArgumenty(QStringLiteral("nieznany argument \"%1\"").arg(s));
        }
    }
    if (wejscie.isNull()) return k.zleArgumenty(QStringLiteral("podaj plik CSV"));
    if (pdf.isEmpty()) return k.zleArgumenty(QStringLiteral("podaj plik wynikowy: --pdf PLIK"));
    QString tekst;
    if (!CzytajTekstWejscia(wejscie, tekst, k)) return 3;
    QStringList linie = tekst.split(QStringLiteral("\r\n"));
    while (!linie.isEmpty() && linie.last().trimmed().isEmpty()) linie.removeLast();
    if (linie.isEmpty()) {
        k.bledy << "qor: plik CSV jest pusty" << Qt::endl;
        return 3;
    }
    const QChar sep = linie.first().count(QLatin1Char(';')) > linie.first().count(QLatin1Char(',')) ? QLatin1Char(';') : QLatin1Char(',');
    QStringList wiersze;
    int kolumn = 0;
    QList<qsizetype> najdluzsze;
    for (const QString& l : linie) {
        QStringList pola = PolaCsv(l, sep);
        kolumn = std::max(kolumn, int(pola.size()));
        najdluzsze.resize(kolumn, 0);
        for (int c = 0; c < pola.size(); ++c) najdluzsze[c] = std::max(najdluzsze[c], pola[c].size());
        for (QString& p : pola) p = KomorkaZTekstu(p);
        wiersze << pola.join(QLatin1Char('|'));
    }
    if (wiersze.size() > 1) wiersze.first() = QStringLiteral("<b>") + wiersze.first().replace(QLatin1Char('|'), QStringLiteral("|<b>"));
    if (tytul.isEmpty()) tytul = QFileInfo(wejscie).fileName();

    UstawDrukDoPdf(pdf);
    qor::ZadanieTabeli z;
    z.wiersze = &wiersze;
    z.wierszNaglowka = wiersze.size() > 1;
    // By default the column with the longest text stretches.
    z.kolumnaRozciagana = rozciagana == -2 ? int(std::max_element(najdluzsze.begin(), najdluzsze.end()) - najdluzsze.begin()) : rozciagana;
    z.naglowek = QStringLiteral("<b>") + KomorkaZTekstu(tytul) + QStringLiteral("</b>");
    z.naglowekNaPierwszej = true;
    try {
        const qor::UkladTabeli u = qor::DrukujDokumentTabeli(tytul, z);
        k.wyjscie << "stron: " << u.strony << "\n";
    } catch (const qor::Blad& b) {
        // A refused table leaves no half-made file behind.
        if (qor::TrwaZadanieDruku()) qor::PorzucWydruk();
        return ZglosBladDruku(k, b);
    }
    return 0;
}

Rejestracja r3{"tabela", "PLIK.csv --pdf WYJŚCIE [--tytul T] [--rozciagana N]",
               "drukuje plik CSV jako tabelę z liniami (DrukujTabele) do pliku PDF: wiersz nagłówka, kolumna rozciągana "
               "(domyślnie ta z najdłuższym tekstem), podział na strony",
               tabela};

int arkusz(Kontekst& k)
{
    if (k.argumenty.size() != 2 || k.argumenty.first() != QLatin1String("--pdf"))
        return k.zleArgumenty(QStringLiteral("podaj plik wynikowy: --pdf PLIK"));
    UstawDrukDoPdf(k.argumenty.at(1));
    if (!qor::DrukujLinijkeIPasery()) {
        k.bledy << "qor: nie udało się wydrukować arkusza testowego" << Qt::endl;
        return 3;
    }
    return 0;
}

Rejestracja r4{"arkusz", "--pdf WYJŚCIE", "drukuje arkusz testowy drukarki (linijki, pasery, pasy kolorów) do pliku PDF", arkusz};

Rejestracja r1{"drukuj", "PLIK|- [--pdf WYJŚCIE] [--podglad FOLDER] [--tytul T] [--dziurki]",
               "drukuje tekst ze znacznikami wydruku (DrukujTekst) do pliku PDF, bez okna drukowania; z --podglad zapisuje "
               "strony podglądu jako pliki PNG (strona-0001.png, ...) w folderze; wypisuje liczbę stron",
               drukuj};
Rejestracja r2{"drukarki", "", "wypisuje drukarki (z kolorem i rozmiarem papieru), na końcu drukarkę PDF", drukarki};

} // namespace
