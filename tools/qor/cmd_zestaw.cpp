// qor zestaw: data sets for scripts. "zapisz" packs the files of every user-data kind of the data
// folder into a data set (the packing of SaveAll; the files are not written again); "otworz" opens
// one (OpenDataSet) and prints how many files were read and missing. Questions are answered by
// flags instead of being asked.
#include <QFileInfo>
#include <memory>
#include <vector>

#include "app/zamiana_plikow.h"
#include "app/zestawy.h"
#include "persistence/generyczne.h"
#include "persistence/listy.h"
#include "persistence/okna.h"
#include "persistence/pliki_danych.h"
#include "persistence/rejestr_typow.h"
#include "persistence/strumien.h"
#include "polecenia.h"

namespace qor::narzedzie {
namespace {

// The user-data lists whose files exist, opened as the program opens them.
std::vector<std::unique_ptr<tQorList>> otworzListy(QString* nieczytelny)
{
    RejestrujTypyPodstawowe();
    std::vector<std::unique_ptr<tQorList>> listy;
    for (int k = 0; k < LiczbaRodzajow; ++k) {
        if (ReferenceKind(k)) continue;
        const QString p = ResolveDataPath(k, QString(), false);
        if (!QFileInfo(p).isFile()) continue;
        // The list class of the kind, so that a save writes the file back byte for byte.
        const QString klasa = KlasaListyRodzaju(k);
        std::unique_ptr<tQorList> l;
        if (klasa == QLatin1String("tQorGenericLIst")) l = std::make_unique<tQorGenericLIst>();
        else if (klasa == QLatin1String("tQorSortedList")) l = std::make_unique<tQorSortedList>();
        else l = std::make_unique<tQorList>();
        // Read here first: an unreadable file is reported and left alone (opening it would copy
        // it aside into the current folder).
        try {
            tQorStream s;
            s.LoadFromFile(p);
            auto proba = std::make_unique<tQorList>();
            if (klasa == QLatin1String("tQorGenericLIst")) proba = std::make_unique<tQorGenericLIst>();
            else if (klasa == QLatin1String("tQorSortedList")) proba = std::make_unique<tQorSortedList>();
            proba->Load(s);
        } catch (const std::exception&) {
            *nieczytelny = p;
            return listy;
        }
        QString n = p;
        l->Open(k, n);
        if (l->FileName.isEmpty()) *nieczytelny = p; // not read: it is never saved over
        listy.push_back(std::move(l));
    }
    return listy;
}

int ZestawPolecenie(Kontekst& k)
{
    QStringList a = k.argumenty;
    const bool inny = a.removeAll(QStringLiteral("--inna-liczba-plikow")) > 0;
    const QString uzycie = QStringLiteral("użycie: qor zestaw zapisz PLIK | otworz PLIK [--inna-liczba-plikow]");
    if (a.size() != 2 || (a[0] != QLatin1String("zapisz") && a[0] != QLatin1String("otworz"))) return k.zleArgumenty(uzycie);
    // Every question of the saving is answered "no" (nothing unexpected is overwritten).
    OdpowiadaczSkryptowy skrypt;
    skrypt.ustawDomyslna(QStringLiteral("uwaga"), 2);
    skrypt.ustawDomyslna(QStringLiteral("wybierzZListy"), -1);
    ustawOdpowiadacz(&skrypt);
    // What a killed open left is finished or rolled back first, as at the program's start.
    DokonczPrzerwaneZamiany();
    QString nieczytelny;
    auto listy = otworzListy(&nieczytelny);
    if (!nieczytelny.isEmpty()) {
        for (auto& l : listy) l->FileName.clear(); // nothing is saved
        ustawOdpowiadacz(nullptr);
        k.bledy << "qor: nie mogę odczytać pliku danych \"" << nieczytelny << "\"" << Qt::endl;
        return 1;
    }
    const QString plik = QFileInfo(a[1]).absoluteFilePath();
    int rc = 0;
    if (a[0] == QLatin1String("zapisz")) {
        // A separate process has nothing unsaved: the files are packed as they are.
        QString blad;
        if (SpakujZestaw(plik, &blad)) {
            k.wyjscie << plik << '\n' << "zapisane: " << listy.size() << '\n';
        } else {
            blad.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
            k.bledy << "qor: nie udało się zapisać zestawu danych " << plik << ": " << blad << Qt::endl;
            rc = 1;
        }
    } else {
        if (!QFileInfo(plik).isFile()) {
            ustawOdpowiadacz(nullptr);
            k.bledy << "qor: nie ma pliku \"" << plik << "\"" << Qt::endl;
            return 1;
        }
        QString blad;
        const WynikOtwarciaZestawu w = OtworzZestaw(plik, false, &blad, inny);
        if (!w.otwarty) {
            blad.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
            if (blad.startsWith(QLatin1Char('%'))) blad.remove(0, 1);
            k.bledy << "qor: " << (blad.isEmpty() ? QStringLiteral("nie udało się otworzyć zestawu danych") : blad) << Qt::endl;
            rc = 1;
        } else {
            k.wyjscie << "odczytane: " << w.odczytane << '\n' << "brakujące: " << w.brakujace << '\n';
        }
    }
    ustawOdpowiadacz(nullptr);
    return rc;
}

Rejestracja r{"zestaw", "zapisz PLIK | otworz PLIK [--inna-liczba-plikow]",
              "zapisuje pliki danych do zestawu danych albo odczytuje zestaw (liczby odczytanych i brakujących plików)", ZestawPolecenie};

} // namespace
} // namespace qor::narzedzie
