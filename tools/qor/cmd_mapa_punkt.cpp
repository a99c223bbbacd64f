// qor mapa-punkt: the county under points of the map, as the program's hit test finds it, for
// tools and tests that ask the map without a window.
//
// Reads lines "x y" (bitmap pixels at 1:1) on standard input and prints for each, on its own line,
// the county's Nazwa, "|" and its voivodeship's Nazwa, or "-" for none. Every part of a county
// made of several pieces counts (czesci.dat). A line that is not two whole numbers prints "-" and
// is reported on standard error; the status is then 2.
#include <QTextStream>
#include <cstdio>

#include "map/model/bitmapa.h"
#include "map/model/obszary.h"
#include "map/model/powiaty.h"
#include "polecenia.h"

namespace qor::narzedzie {
namespace {

int MapaPunkt(Kontekst& k)
{
    if (!k.argumenty.isEmpty())
        return k.zleArgumenty(
            QStringLiteral("polecenie nie ma argumentów; podaj na wejściu wiersze „x y”, np. echo 400 300 | qor mapa-punkt"));
    RejestrujTypyPowiatow();
    NowaListaWojewodztw();
    const QString plik = PlikWojewodztw();
    bool dobrze = false;
    try {
        dobrze = Wojewodztwa->LoadFromFile(plik, false) && Wojewodztwa->Count() > 0;
    } catch (const std::exception&) {
        dobrze = false;
    }
    if (!dobrze) {
        k.bledy << "qor: nie udało się odczytać pliku " << plik << Qt::endl;
        return 3;
    }
    const QImage bitmapa = mapa::BitmapaMapy();
    if (bitmapa.isNull()) {
        k.bledy << "qor: brak bitmapy mapy" << Qt::endl;
        return 3;
    }
    mapa::TObszaryMapy obszary;
    obszary.Zbuduj(bitmapa);

    QTextStream wejscie(stdin);
    wejscie.setEncoding(QStringConverter::Utf8);
    int status = 0;
    qint64 numer = 0;
    QString linia;
    while (wejscie.readLineInto(&linia)) {
        ++numer;
        const QStringList pola = linia.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        bool okX = false, okY = false;
        const int x = pola.size() == 2 ? pola[0].toInt(&okX) : 0;
        const int y = pola.size() == 2 ? pola[1].toInt(&okY) : 0;
        if (!okX || !okY) {
            k.bledy << "qor: wiersz " << numer << " nie jest parą liczb całkowitych „x y”: " << linia << Qt::endl;
            k.wyjscie << "-\n";
            status = 2;
            continue;
        }
        const TPowiat* p = obszary.PowiatW(x, y);
        if (p && p->Wojewodztwo) k.wyjscie << p->Nazwa << '|' << p->Wojewodztwo->Nazwa << '\n';
        else k.wyjscie << "-\n";
    }
    k.wyjscie.flush();
    return status;
}

Rejestracja r{"mapa-punkt", "< wiersze \"x y\"",
              "Powiat pod każdym punktem mapy (piksele bitmapy w skali 1:1) z wejścia: Nazwa|województwo albo -", MapaPunkt};

} // namespace
} // namespace qor::narzedzie
