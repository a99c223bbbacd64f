// qor drukuj, qor drukarki: the print engine from the command line. "drukuj" prints a markup text
// page by page with DrukujTekst into a PDF file, without any dialog; "drukarki" lists the printers.
#include <QFile>
#include <QGuiApplication>
#include <QPrinter>
#include <QStringDecoder>
#include <QTextStream>

#include "persistence/blad.h"
#include "persistence/kodowanie.h"
#include "polecenia.h"
#include "print/opcje.h"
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

int drukuj(Kontekst& k)
{
    QString wejscie, pdf, tytul = QStringLiteral("Wydruk z programu");
    bool dziurki = false;
    const QStringList& a = k.argumenty;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QString& s = a.at(i);
        if (s == QLatin1String("--pdf")) {
            if (++i >= a.size()) return k.zleArgumenty(QStringLiteral("--pdf wymaga nazwy pliku"));
            pdf = a.at(i);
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
    if (pdf.isEmpty()) return k.zleArgumenty(QStringLiteral("podaj plik wynikowy: --pdf PLIK"));
    QString tekst;
    if (!CzytajTekstWejscia(wejscie, tekst, k)) return 3;

    qor::UstawDomyslneOpcjeDruku();
    qor::WczytajOpcjeDruku();
    qor::WczytajOpcjeFaktur();
    qor::WybierzDrukarke(qor::kDrukarkaPdf);
    qor::UstawPlikPdf(pdf);
    qor::Wydruk().odRazu = true;
    try {
        qor::DrukujTekst(tytul, tekst, nullptr, dziurki);
    } catch (const qor::Blad& b) {
        QString t = b.tekst();
        if (t.startsWith(QLatin1Char('%'))) t.remove(0, 1);
        k.bledy << "qor: " << t.replace(QStringLiteral("\r\n"), QStringLiteral(" ")) << Qt::endl;
        return 3;
    }
    k.wyjscie << "stron: " << qor::LiczbaStron() << "\n";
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

Rejestracja r1{"drukuj", "PLIK|- --pdf WYJŚCIE [--tytul T] [--dziurki]",
               "drukuje tekst ze znacznikami wydruku (DrukujTekst) do pliku PDF, bez okna drukowania; wypisuje liczbę stron",
               drukuj};
Rejestracja r2{"drukarki", "", "wypisuje drukarki (z kolorem i rozmiarem papieru), na końcu drukarkę PDF", drukarki};

} // namespace
